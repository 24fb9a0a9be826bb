/*
 * Opens the wrapped statement before asking for the confirmed row, because the panel's column
 * choices come from the fields of the open query. wordSearch_, set from the style on each Open,
 * decides whether the panel is filled and shown, whether it gets the focus and what the key
 * handling is told.
 */
#include "pesquisa_global2.h"

#include "lookup_parts.h"
#include "search_condition.h"
#include "word_search_panel.h"

#include "platform/db/query.h"

#include <QLineEdit>

namespace norva::framework {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : WordSearchLookup(parent, QStringLiteral("F_PesquisaGlobal2"), 600, 420, operatorsStartingWithContendo(),
                       SearchButton::Pesquisar)
{
    setUpBody(*query, searchPanel);
    retranslateUi();
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style)
{
    QueryCloser closer(*query);
    openStatement(SQL, QString(), false);
    wordSearch_ = Style == pgWordSearch;
    searchPanel->setVisible(wordSearch_);
    if (wordSearch_) {
        QStringList names;
        for (int i = 0; i < query->fieldCount(); ++i)
            names << query->field(i).fieldName();
        // Callers count columns and operators from 1, the panel from 0: DefaultField 2 is passed
        // on as index 1.
        searchPanel->setColumns(names, DefaultField - 1);
        searchPanel->selectOperator(DefaultOperator - 1);
    }
    return confirmedValue(ResultField);
}

void TF_PesquisaGlobal2::search()
{
    openWithCondition();
}

void TF_PesquisaGlobal2::FormShow()
{
    if (wordSearch_)
        searchPanel->searchEdit->setFocus();
}

bool TF_PesquisaGlobal2::FormKeyPress(QKeyEvent& event)
{
    return searchKey(event, wordSearch_, true);
}

} // namespace norva::framework
