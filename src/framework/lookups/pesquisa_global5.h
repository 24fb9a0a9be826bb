#pragma once

// TF_PesquisaGlobal5 (window F_PesquisaGlobal5): the lookup that wraps the
// caller's SELECT, lets the user search it by column, operator and letter
// case, and returns one column of the row picked. A search that finds
// exactly one row picks it at once. A ROWID column is never offered for
// searching and never shown. One instance, made at module start-up, serves
// every caller; the letter-case mode and the search text stay from one use
// to the next, everything else is written anew by Open.

#include "pg_style.h"
#include "word_search_lookup.h"

namespace norva::framework {

class TF_PesquisaGlobal5 : public WordSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // Shows the rows of SQL (ordered by OrderField when given) and returns
    // the column at 1-based position ResultField of the row the user
    // confirms; null on cancel, or when that row or column does not exist.
    // A statement the server rejects throws its error.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const QString& OrderField);

    // "&Localizar", F3 and Enter in the search box. Two rows or more: the
    // first becomes current and the operation ends silently (Abort).
    void search() override;
    // A click on a column title: ascending order by that column.
    using WordSearchLookup::reorder;

    bool searchCommandEnabled() const { return wordSearch_; }

protected:
    bool FormKeyPress(QKeyEvent& event) override;
    void FormShow() override;
    void titleClicked(int column) override { reorder(column); }

private:
    void showSearchColumns(int defaultField);

    bool wordSearch_ = false;
};

} // namespace norva::framework
