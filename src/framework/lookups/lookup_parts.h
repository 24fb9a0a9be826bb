#pragma once

// The pieces the lookup dialogs and the filter builder are built from: grid
// columns made from the fields of the query in view, the dialogs' buttons,
// and the guard that closes the query when Open ends, whatever the way out.

#include "platform/ui/grid/grid_column.h"
#include "platform/ui/window/tool_buttons.h"

#include <QString>

#include <vector>

class QFontMetrics;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace norva::db {
class Query;
}

namespace norva::ui {
class DataGrid;
}

namespace norva::framework {

// Width that shows the title and the values of the first rows of a field,
// within sensible bounds.
int contentWidth(const db::Query& query, int field, const QString& title, const QFontMetrics& metrics);

// A column for a field of the open query, titled by its name, as wide as
// its contents, numbers to the right.
ui::GridColumn columnForField(db::Query& query, int field, const QFontMetrics& metrics);

// Columns for every field of the open query; ROWID hidden when asked.
std::vector<ui::GridColumn> columnsForFields(db::Query& query, const QFontMetrics& metrics, bool hideRowId);

// The grid as the lookups show it: whole rows selected, read-only.
void setUpLookupGrid(ui::DataGrid& grid);

// A button that never takes Enter as a default button; its caption is put
// on by the window's retranslateUi.
QPushButton* makeDialogButton(QWidget* parent, const QString& objectName, ui::Glyph glyph = ui::Glyph::None);

// The "&OK" and "&Cancela" buttons at the right of a row, a note (the one
// that says nothing was found) at its left when given.
QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel, QLabel* note = nullptr);

// Where the focus goes after a search from the search box: to the list
// when it found rows; otherwise it stays in the search box, its text
// selected, so the next word typed replaces it instead of being lost on an
// empty list.
void focusAfterSearch(QWidget& list, QLineEdit& searchBox, const db::Query& query);

// Enter on a focused push button presses it (the buttons are never a
// dialog's default button). Returns whether there was one.
bool pressFocusedButton(QWidget* focused);

// Closes the query when it goes out of scope.
class QueryCloser {
public:
    explicit QueryCloser(db::Query& query) : query_(query) {}
    ~QueryCloser();
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    db::Query& query_;
};

} // namespace norva::framework
