#include "lookup_parts.h"

#include "lookup_row_delegate.h"

#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/captions.h"
#include "platform/ui/window/form.h"
#include "platform/ui/window/display_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>

#include <algorithm>

namespace norva::framework {

namespace {

// Rows measured for a column's width; the rest rarely differ much.
constexpr int kMeasuredRows = 200;
constexpr int kMinimumWidth = 40;
constexpr int kMaximumWidth = 360;
constexpr int kCellPadding = 14;

} // namespace

int contentWidth(const db::Query& query, int field, const QString& title, const QFontMetrics& metrics)
{
    int width = metrics.horizontalAdvance(title);
    const int rows = std::min(query.recordCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row) {
        const db::Value value = query.valueAt(row, field);
        if (!value.isBlob())
            width = std::max(width, metrics.horizontalAdvance(ui::displayText(value)));
    }
    return std::clamp(width + kCellPadding, kMinimumWidth, kMaximumWidth);
}

ui::GridColumn columnForField(db::Query& query, int field, const QFontMetrics& metrics)
{
    const db::Field& f = query.field(field);
    ui::GridColumn column;
    column.fieldName = f.fieldName();
    column.title = f.fieldName();
    column.width = contentWidth(query, field, column.title, metrics);
    if (f.isNumeric())
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

std::vector<ui::GridColumn> columnsForFields(db::Query& query, const QFontMetrics& metrics, bool hideRowId)
{
    std::vector<ui::GridColumn> columns;
    for (int i = 0; i < query.fieldCount(); ++i) {
        ui::GridColumn column = columnForField(query, i, metrics);
        if (hideRowId && column.fieldName.toUpper() == QLatin1String("ROWID"))
            column.visible = false;
        columns.push_back(column);
    }
    return columns;
}

void setUpLookupGrid(ui::DataGrid& grid)
{
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setItemDelegate(new LookupRowDelegate(&grid));
    grid.horizontalHeader()->setStretchLastSection(true);
}

QPushButton* makeDialogButton(QWidget* parent, const QString& objectName, const QString& caption, ui::Glyph glyph)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Enter is the window's to handle, never a default button's.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (glyph != ui::Glyph::None)
        button->setIcon(ui::glyphIcon(glyph));
    button->setMinimumWidth(90);
    return button;
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel, QLabel* note)
{
    auto* row = new QHBoxLayout;
    if (note)
        row->addWidget(note);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

int currentLanguage()
{
    const ui::LanguageDispatcher* dispatcher = ui::languageDispatcher();
    return dispatcher ? dispatcher->activeLanguage() : 1;
}

void focusAfterSearch(QWidget& list, QLineEdit& searchBox, const db::Query& query)
{
    if (query.active() && !query.isEmpty()) {
        list.setFocus();
        return;
    }
    searchBox.setFocus();
    searchBox.selectAll();
}

bool pressFocusedButton(QWidget* focused)
{
    auto* button = qobject_cast<QPushButton*>(focused);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

QueryCloser::~QueryCloser()
{
    // A destructor must not throw; a close that fails leaves nothing to do.
    try {
        query_.close();
    } catch (...) {
    }
}

LookupBody makeLookupBody(ui::Form& dialog, db::Query& query, std::function<void(int column)> titleClicked)
{
    LookupBody body;
    body.dataSource = new ui::DataSource(&dialog, &query);
    body.dataSource->setObjectName(QStringLiteral("dataSource"));
    body.dataSource->setAutoEdit(false);
    body.grid = new ui::DataGrid(ui::GridFlavour::TableView, &dialog);
    body.grid->setObjectName(QStringLiteral("grid"));
    setUpLookupGrid(*body.grid);
    body.grid->setDataSource(body.dataSource);
    body.emptyNote = new QLabel(QStringLiteral("Nenhum registro encontrado."), &dialog);
    body.emptyNote->setObjectName(QStringLiteral("emptyNote"));
    body.emptyNote->setVisible(false);
    QLabel* note = body.emptyNote;
    QObject::connect(&query, &db::Query::changed, note,
                     [note, &query] { note->setVisible(query.active() && query.isEmpty()); });
    body.okButton = makeDialogButton(&dialog, QStringLiteral("okButton"), QStringLiteral("&OK"), ui::Glyph::Ok);
    body.cancelButton =
        makeDialogButton(&dialog, QStringLiteral("cancelButton"), QStringLiteral("&Cancela"), ui::Glyph::Cancel);

    ui::Form* owner = &dialog;
    ui::connectGuarded(body.okButton, &QPushButton::clicked, owner, [owner] { owner->accept(); });
    ui::connectGuarded(body.cancelButton, &QPushButton::clicked, owner, [owner] { owner->reject(); });
    QObject::connect(body.grid, &ui::DataGrid::titleClicked, owner,
                     [owner, titleClicked = std::move(titleClicked)](int column) {
                         ui::runGuarded(owner, [&] { titleClicked(column); });
                     });
    return body;
}

void addLookupCaptions(ui::CaptionTable& table)
{
    table.add({QString(), QStringLiteral("Pesquisa "), QStringLiteral("Búsqueda "), QStringLiteral("Search ")});
    table.add({QStringLiteral("okButton"), QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")});
    table.add({QStringLiteral("cancelButton"), QStringLiteral("&Cancela"), QStringLiteral("&Cancelar"),
               QStringLiteral("&Cancel")});
    table.add({QStringLiteral("emptyNote"), QStringLiteral("Nenhum registro encontrado."),
               QStringLiteral("Ningún registro encontrado."), QStringLiteral("No record found.")});
}

void addCaseOptionCaptions(ui::CaptionTable& table)
{
    table.add({QStringLiteral("upperCaseOption"), QStringLiteral("&Maiúsculas"), QStringLiteral("&Mayúsculas"),
               QStringLiteral("&Upper case")});
    table.add({QStringLiteral("lowerCaseOption"), QStringLiteral("Mi&núsculas"), QStringLiteral("Mi&núsculas"),
               QStringLiteral("&Lower case")});
    table.add({QStringLiteral("identicalOption"), QStringLiteral("&Idêntico"), QStringLiteral("&Idéntico"),
               QStringLiteral("&Exact")});
}

} // namespace norva::framework
