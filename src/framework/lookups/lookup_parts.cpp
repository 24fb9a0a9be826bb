/*
 * Turns an open query into grid columns and supplies the small widgets and rules the lookups
 * share. columnsForFields walks the fields, columnForField titles and aligns one, and contentWidth
 * measures it from the rows, so the query has to be open first. The rest covers the buttons, the
 * focus and closing the query.
 */
#include "lookup_parts.h"

#include "lookup_row_delegate.h"

#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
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

// Takes the widest of the title and the measured values, adds the padding and then clamps. Text
// 100 pixels wide gives 114; 10 gives 24, raised to 40; 400 gives 414, cut to 360.
int contentWidth(const db::Query& query, int field, const QString& title, const QFontMetrics& metrics)
{
    int width = metrics.horizontalAdvance(title);
    const int rows = std::min(query.recordCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row) {
        const db::Value value = query.valueAt(row, field);
        // Blobs are not measured, so a column of nothing but blobs is sized by its title.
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
        // A ROWID column is hidden but still added, so a column's index equals its field's index
        // in the query. The comparison ignores case.
        if (hideRowId && column.fieldName.toUpper() == QLatin1String("ROWID"))
            column.visible = false;
        columns.push_back(column);
    }
    return columns;
}

void setUpLookupGrid(ui::DataGrid& grid)
{
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not take ownership of its delegate; with the grid as parent it is deleted along
    // with the grid.
    grid.setItemDelegate(new LookupRowDelegate(&grid));
    grid.horizontalHeader()->setStretchLastSection(true);
}

QPushButton* makeDialogButton(QWidget* parent, const QString& objectName, ui::Glyph glyph)
{
    auto* button = new QPushButton(parent);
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
    // The stretch keeps the buttons at the right with or without a note.
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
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
    // A null focus or a widget of another kind also ends here, because qobject_cast gives null for
    // both.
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

} // namespace norva::framework
