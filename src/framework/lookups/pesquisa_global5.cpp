/*
 * Runs a lookup over a caller's SELECT, from opening it to returning one value. Open loads the
 * statement, fills or hides the search panel and ends in confirmedValue, which yields the column
 * asked for. A search reopens the same query with a condition, and its row count decides whether
 * the dialog closes. wordSearch_, written by Open, tells the focus and key handling which of the
 * two layouts is in use.
 */
#include "pesquisa_global5.h"

#include "lookup_parts.h"
#include "search_condition.h"
#include "word_search_panel.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"

#include <QLineEdit>

namespace norva::framework {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : WordSearchLookup(parent, QStringLiteral("F_PesquisaGlobal5"), 600, 420, operatorsStartingWithIniciado(),
                       SearchButton::Localizar)
{
    setUpBody(*query, searchPanel);
    retranslateUi();
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField)
{
    // Destroyed only after the return expression has been evaluated, so confirmedValue still works
    // on the open query; an exception destroys it too.
    QueryCloser closer(*query);
    openStatement(SQL, OrderField, true);
    wordSearch_ = Style == pgWordSearch;
    searchPanel->setVisible(wordSearch_);
    if (wordSearch_) {
        showSearchColumns(DefaultField);
        // Operators are counted from 1 by the caller and from 0 in the list: 3 selects index 2,
        // "Contendo".
        searchPanel->selectOperator(DefaultOperator - 1);
    }
    return confirmedValue(ResultField);
}

// The entry at DefaultField is chosen among all columns, ROWID included;
// ROWID then leaves the list, so it is never offered. When DefaultField
// points at ROWID itself, no column is chosen.
void TF_PesquisaGlobal5::showSearchColumns(int defaultField)
{
    QStringList names;
    int rowId = -1;
    for (int i = 0; i < query->fieldCount(); ++i) {
        names << query->field(i).fieldName();
        if (rowId < 0 && names.last().toUpper() == QLatin1String("ROWID"))
            rowId = i;
    }
    int selected = defaultField >= 1 && defaultField <= names.size() ? defaultField - 1 : -1;
    if (rowId >= 0) {
        // With ID, ROWID, NAME and defaultField 3, selected is 2; removing index 1 moves it to 1,
        // still NAME.
        names.removeAt(rowId);
        if (selected == rowId)
            selected = -1;
        else if (selected > rowId)
            --selected;
    }
    searchPanel->setColumns(names, selected);
}

void TF_PesquisaGlobal5::search()
{
    openWithCondition();
    // No rows: the dialog stays open for another try.
    if (query->isEmpty())
        return;
    query->first();
    if (query->recordCount() > 1)
        throw db::Abort();
    accept();
}

void TF_PesquisaGlobal5::FormShow()
{
    if (!wordSearch_) {
        grid->setFocus();
        return;
    }
    searchPanel->searchEdit->setFocus();
    searchPanel->searchEdit->selectAll();
}

bool TF_PesquisaGlobal5::FormKeyPress(QKeyEvent& event)
{
    return searchKey(event, wordSearch_, false);
}

} // namespace norva::framework
