#pragma once

// TF_PesquisaGlobal2 (window F_PesquisaGlobal2): the lookup that wraps the
// caller's SELECT and lets the user search it by column, operator and
// letter case; it returns one column of the row picked. Unlike
// TF_PesquisaGlobal5 it has no initial order, offers and shows every
// column (ROWID too) and never picks a row by itself. One instance serves
// every caller; the letter-case mode and the search text stay from one
// use to the next.

#include "pg_style.h"
#include "word_search_lookup.h"

namespace norva::framework {

class TF_PesquisaGlobal2 : public WordSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // The column at 1-based position ResultField of the row the user
    // confirms; null on cancel, or when that row or column does not exist.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    // "&Pesquisar", F3 and Enter in the search area.
    void search() override;
    // A click on a column title: ascending order by that column.
    using WordSearchLookup::reorder;

    bool searchCommandEnabled() const { return wordSearch_; }

protected:
    bool FormKeyPress(QKeyEvent& event) override;
    void FormShow() override;
    void titleClicked(int column) override { reorder(column); }

private:
    bool wordSearch_ = false;
};

} // namespace norva::framework
