/*
 * Ties a table view to a data source's query. Column settings go into the model, whose
 * columnSettingsChanged signal comes back here to set widths and visibility. The current row runs
 * both ways: syncFromDataSet() copies the query's record into the view, currentChanged() sends the
 * view's row to the query, and syncing_ keeps one from setting off the other. updateGeometries()
 * widens the viewport's margins for the band strip and the footer.
 */
#include "data_grid.h"

#include "platform/ui/seams/exception_route.h"
#include "query_table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>

namespace norva::ui {

namespace {

// "Total:,0" → "Total:" followed by the count, with thousands separators
// when the number part asks for them (the ',' of the format).
QString formatCount(const QString& format, int count)
{
    // The first ',', '0' or '#' ends the caption: "Total:,0" splits at position 6. A format with
    // none of them gets the bare count appended.
    const qsizetype numberStart = format.indexOf(QRegularExpression(QStringLiteral("[,0#]")));
    if (numberStart < 0)
        return format + QString::number(count);
    const QString prefix = format.left(numberStart);
    const bool grouped = format.mid(numberStart).contains(QLatin1Char(','));
    QString digits = QString::number(count < 0 ? -count : count);
    if (grouped) {
        // Goes from right to left so that the positions still to come stay valid: 1234567 gets a
        // dot at 4, then at 1, and becomes 1.234.567. The sign was taken off above, so only digits
        // are counted.
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char('.'));
    }
    return prefix + (count < 0 ? QStringLiteral("-") : QString()) + digits;
}

// The strip above the titles of a banded view: one caption per band,
// spanning the band's visible columns.
class BandStrip : public QWidget {
public:
    explicit BandStrip(DataGrid* grid)
        : QWidget(grid), grid_(grid)
    {
        setObjectName(QStringLiteral("BandStrip"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        QHeaderView* header = grid_->horizontalHeader();
        for (int band = 0; band < grid_->bands().size(); ++band) {
            int left = -1;
            int right = -1;
            for (int column = 0; column < grid_->columnCount(); ++column) {
                if (grid_->column(column).band != band || header->isSectionHidden(column))
                    continue;
                const int x = header->sectionViewportPosition(column);
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x + header->sectionSize(column));
            }
            if (left < 0)
                continue;
            // The outline is drawn one pixel beyond the rectangle's height, so the cell is a pixel
            // short to keep its bottom line inside the strip.
            const QRect cell(left, 0, right - left, height() - 1);
            painter.setPen(palette().mid().color());
            painter.drawRect(cell);
            painter.setPen(palette().buttonText().color());
            painter.drawText(cell, Qt::AlignCenter, grid_->bands().at(band));
        }
    }

private:
    DataGrid* grid_;
};

} // namespace

DataGrid::DataGrid(GridFlavour flavour, QWidget* parent)
    : QTableView(parent), flavour_(flavour), model_(new QueryTableModel(this))
{
    // Must come before the connections below: slots run in the order they were connected, so on a
    // reset the view has dealt with its own sections before applyColumns() sets widths and
    // visibility.
    setModel(model_);
    connect(model_, &QueryTableModel::columnSettingsChanged, this, [this](int column) {
        if (column < 0)
            applyColumns();
        else
            applyColumn(column);
    });
    // A reset lays the header's sections out anew.
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    // While rows come and go the view moves its current index by itself;
    // the query has already chosen its record, so the view follows it.
    connect(model_, &QueryTableModel::rowsSettled, this, &DataGrid::syncFromDataSet);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of stepping through the cells.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
    if (flavour_ == GridFlavour::BandedTableView) {
        bandStrip_ = new BandStrip(this);
        // The strip reads the column positions only while painting, so a resized column or a
        // horizontal scroll has to ask for a repaint, or the captions would stand over the wrong
        // columns.
        connect(horizontalHeader(), &QHeaderView::sectionResized, bandStrip_, qOverload<>(&QWidget::update));
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, bandStrip_, qOverload<>(&QWidget::update));
    }
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(DataSource* source)
{
    if (dataSource_ == source)
        return;
    // The former source's connections go first, so its later signals no longer reach this grid. On
    // the first call the handles are empty and disconnecting them does nothing.
    disconnect(dataChanged_);
    disconnect(dataSetChanged_);
    dataSource_ = source;
    model_->setDataSet(source ? source->dataSet() : nullptr);
    if (source) {
        dataChanged_ = connect(source, &DataSource::dataChanged, this, &DataGrid::syncFromDataSet);
        // Looks the query up when the signal arrives, so the model gets the one the source holds
        // by then.
        dataSetChanged_ = connect(source, &DataSource::dataSetChanged, this,
                                  [this] { model_->setDataSet(dataSource_ ? dataSource_->dataSet() : nullptr); });
    }
    applyColumns();
    // The model's reset cleared the current index, so the query's record has to be made current
    // again.
    syncFromDataSet();
}

db::Query* DataGrid::dataSet() const
{
    return dataSource_ ? dataSource_->dataSet() : nullptr;
}

const std::vector<GridColumn>& DataGrid::columns() const
{
    return model_->columns();
}

const GridColumn& DataGrid::column(int index) const
{
    return model_->column(index);
}

int DataGrid::columnCount() const
{
    return static_cast<int>(model_->columns().size());
}

int DataGrid::addColumn(const GridColumn& column)
{
    return model_->addColumn(column);
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    model_->setColumns(std::move(columns));
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    model_->setColumnVisible(index, visible);
}

void DataGrid::setColumnTitles(const QStringList& titles)
{
    // Surplus titles are ignored, and columns beyond the list keep the titles they have.
    for (int i = 0; i < titles.size() && i < columnCount(); ++i)
        model_->setColumnTitle(i, titles.at(i));
}

void DataGrid::setBands(const QStringList& captions)
{
    bands_ = captions;
    // Whether there are captions decides the strip's height, so the layout must be redone.
    updateGeometries();
}

void DataGrid::applyColumn(int index)
{
    const GridColumn& settings = column(index);
    // Set for a hidden column too: the header keeps the width for when the section is shown again.
    setColumnWidth(index, settings.width);
    setColumnHidden(index, !settings.visible);
}

void DataGrid::applyColumns()
{
    for (int i = 0; i < columnCount(); ++i)
        applyColumn(i);
    updateGeometries();
}

int DataGrid::selectedColumn() const
{
    // With no current cell the answer is 0, the same as for a cursor in the first column.
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void DataGrid::setSelectedColumn(int index)
{
    if (index < 0 || index >= columnCount())
        return;
    // Keeps the row and changes only the column. With no current cell it takes row 0, and
    // currentChanged() then moves the query there if it stands elsewhere.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (model_->rowCount() == 0)
        return;
    setCurrentIndex(model_->index(row, index));
}

void DataGrid::setFooterCountFormat(const QString& format)
{
    footerFormat_ = format;
    if (format.isEmpty()) {
        delete footer_;
        // A null footer_ means there is no footer for updateFooter(), footerHeight() and
        // footerText(), so the pointer must not outlive the label.
        footer_ = nullptr;
    } else if (!footer_) {
        footer_ = new QLabel(this);
        footer_->setObjectName(QStringLiteral("Footer"));
        footer_->setAutoFillBackground(true);
        footer_->setBackgroundRole(QPalette::Button);
        footer_->setContentsMargins(4, 0, 4, 0);
        // A child added to a parent already on screen stays hidden until it is shown.
        footer_->show();
    }
    updateFooter();
    updateGeometries();
}

QString DataGrid::footerText() const
{
    return footer_ ? footer_->text() : QString();
}

void DataGrid::updateFooter()
{
    if (!footer_)
        return;
    db::Query* query = dataSet();
    const int count = query && query->active() ? query->recordCount() : 0;
    footer_->setText(formatCount(footerFormat_, count));
}

void DataGrid::syncFromDataSet()
{
    if (syncing_)
        return;
    // setCurrentIndex() runs currentChanged() before it returns; the flag keeps that from sending
    // the row back to the query.
    syncing_ = true;
    db::Query* query = dataSet();
    const int row = query && query->active() ? query->recNo() : -1;
    // A record number outside the model's rows, such as the -1 set above for a closed query,
    // leaves the current cell alone.
    if (row >= 0 && row < model_->rowCount()) {
        const int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
        setCurrentIndex(model_->index(row, column));
    }
    updateFooter();
    syncing_ = false;
}

int DataGrid::firstVisibleColumn() const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (!isColumnHidden(i))
            return i;
    }
    return 0;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Passes over moves that are not the user's: those copied from the query and those the view
    // makes while a row comes or goes. The index is invalid when no cell is current, as after a
    // reset.
    if (syncing_ || model_->changingRows() || !current.isValid())
        return;
    db::Query* query = dataSet();
    if (!query || !query->active() || query->recNo() == current.row())
        return;
    // Moving may run the query's scroll events, which may throw.
    syncing_ = true;
    // runGuarded() catches what the move throws, so the line that clears syncing_ is still
    // reached; left set, it would stop the grid from following the query.
    runGuarded(this, [&] { query->setRecNo(current.row()); });
    syncing_ = false;
    updateFooter();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the grid: it must not reach a dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int DataGrid::bandHeight() const
{
    // Zero unless the view is banded and has captions; otherwise as tall as the titles want to be.
    return bandStrip_ && !bands_.isEmpty() ? horizontalHeader()->sizeHint().height() : 0;
}

int DataGrid::footerHeight() const
{
    return footer_ ? fontMetrics().height() + 6 : 0;
}

void DataGrid::updateGeometries()
{
    // The base class sets the margins for the headers alone, and the code below adds to them.
    QTableView::updateGeometries();
    // Setting the margins resizes the viewport, which can lead back here; the nested call ends
    // after the base class's part.
    if (laying_)
        return;
    const int band = bandHeight();
    const int footer = footerHeight();
    if (band == 0 && footer == 0) {
        if (bandStrip_)
            bandStrip_->hide();
        return;
    }
    // The table places its titles above the viewport; make room for the
    // band strip above them and the footer below the rows.
    laying_ = true;
    const QMargins margins = viewportMargins();
    const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    setViewportMargins(margins.left(), titles + band, margins.right(), footer);
    // Read only after the margins are set, since everything is placed outwards from the rows'
    // final area. With titles and band 24 high each and the area's top at 48, the titles start at
    // 24 and the band at 0.
    const QRect area = viewport()->geometry();
    if (!horizontalHeader()->isHidden())
        horizontalHeader()->setGeometry(area.left(), area.top() - titles, area.width(), titles);
    if (bandStrip_) {
        bandStrip_->setVisible(band > 0);
        bandStrip_->setGeometry(area.left(), area.top() - titles - band, area.width(), band);
    }
    if (footer_)
        footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), footer);
    laying_ = false;
}

} // namespace norva::ui
