/*
 * Runs the search cycle the lookup dialogs share: the caller's SELECT is wrapped and opened, and
 * each later search or reordering rewrites the lines of that same query and opens it again. The
 * statement text held by the query is the state these methods share, so openStatement has to come
 * before openWithCondition and reorder. The panel supplies the condition, the derived class
 * decides in search() what a search does, and confirmedValue reads the current row once the dialog
 * is accepted.
 */
#include "word_search_lookup.h"

#include "lookup_parts.h"
#include "lookup_statement.h"
#include "search_condition.h"
#include "word_search_panel.h"

#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "session/database_name.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace norva::framework {

WordSearchLookup::WordSearchLookup(QWidget* parent, const QString& objectName, int clientWidth, int clientHeight,
                                   const QStringList& operators, SearchButton button)
    : LookupDialog(parent, objectName, clientWidth, clientHeight), button_(button)
{
    query = new db::Query(this, session::kDatabaseName);
    query->setObjectName(QStringLiteral("query"));
    searchPanel = new WordSearchPanel(operators, this);
    searchPanel->searchButton->setIcon(ui::glyphIcon(ui::Glyph::Search));
    if (button_ == SearchButton::Localizar) {
        // textChanged fires only on a change, so the state for the still empty box is set by hand
        // here.
        searchPanel->searchButton->setEnabled(false);
        connect(searchPanel->searchEdit, &QLineEdit::textChanged, this,
                [this](const QString& text) { searchPanel->searchButton->setEnabled(!text.isEmpty()); });
    }
    // The lambda reaches the pure virtual search() at click time, when the derived object is
    // complete; a direct call from this constructor could not.
    ui::connectGuarded(searchPanel->searchButton, &QPushButton::clicked, this, [this] { search(); });
}

QString WordSearchLookup::Predicado(const QString& operador, const QString& valor) const
{
    return searchPredicate(operador, valor);
}

void WordSearchLookup::openStatement(const QString& sql, const QString& orderField, bool hideRowId)
{
    ui::BusyCursor busy;
    query->close();
    QStringList lines = lookupLayout(QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"));
    // The ORDER BY stands outside the parentheses, so it names a column of the caller's result and
    // leaves any ordering inside the SELECT alone.
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(orderField.trimmed());
    query->sql().setLines(lines);
    query->open();
    // The columns are built from the fields of the opened query, so this has to follow open().
    grid->setColumns(columnsForFields(*query, grid->fontMetrics(), hideRowId));
}

void WordSearchLookup::openWithCondition()
{
    ui::BusyCursor busy;
    // Taken before the statement is touched: condition() throws when no column or operator is
    // chosen, and the query then keeps its text.
    const QString condition = searchPanel->condition();
    query->sql().setLines(withCondition(query->sql().lines(), condition));
    query->open();
}

db::Value WordSearchLookup::confirmedValue(int resultField)
{
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    // The position is 1-based and field() is 0-based: with 3 fields, 1 reads field(0), 3 reads
    // field(2), and 0 or 4 gives null.
    if (!query->active() || !query->hasCurrentRecord() || resultField < 1 || resultField > query->fieldCount())
        return {};
    return query->field(resultField - 1).value();
}

void WordSearchLookup::reorder(int column)
{
    if (column < 0 || column >= grid->columnCount())
        return;
    ui::BusyCursor busy;
    query->sql().setLines(withTitleOrder(query->sql().lines(), grid->column(column).fieldName));
    query->open();
}

bool WordSearchLookup::searchKey(QKeyEvent& event, bool searchable, bool choicesSearch,
                                 std::initializer_list<const QWidget*> confirming)
{
    if (event.key() == Qt::Key_F3) {
        if (searchable)
            ui::runGuarded(this, [this] { search(); });
        return searchable;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QWidget* focused = focusWidget();
    // The focus may be on no widget at all; isChoice() answers false for null.
    const bool choice = searchPanel->isChoice(focused);
    if (focused == searchPanel->searchEdit || (choice && choicesSearch)) {
        // Two rows or more may end a search silently: the focus stays. None
        // are said in the dialog, and the focus stays too.
        ui::runGuarded(this, [this] {
            search();
            focusAfterSearch(*grid, *searchPanel->searchEdit, *query);
        });
        return true;
    }
    // A choice gets this far only when choicesSearch is false, since the search test above takes
    // it otherwise.
    if (focused == grid || choice || std::find(confirming.begin(), confirming.end(), focused) != confirming.end()) {
        accept();
        return true;
    }
    return pressFocusedButton(focused);
}

void WordSearchLookup::retranslateUi()
{
    LookupDialog::retranslateUi();
    if (button_ == SearchButton::Pesquisar) {
        searchPanel->searchButton->setText(tr("&Pesquisar"));
        return;
    }
    searchPanel->searchButton->setText(tr("&Localizar"));
    searchPanel->searchButton->setToolTip(tr("Localiza um registro"));
}

} // namespace norva::framework
