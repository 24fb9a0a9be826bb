#pragma once

// TF_PesquisaGlobal2 (window F_PesquisaGlobal2): the lookup that wraps the
// caller's SELECT and lets the user search it by column, operator and
// letter case; it returns one column of the row picked. Unlike
// TF_PesquisaGlobal5 it has no initial order, offers and shows every
// column (ROWID too) and never picks a row by itself. One instance serves
// every caller; the letter-case mode and the search text stay from one
// use to the next.

#include "pg_style.h"

#include "platform/db/value.h"
#include "platform/ui/window/form.h"

class QPushButton;

namespace norva::db {
class Query;
}
namespace norva::ui {
class DataGrid;
class DataSource;
}

namespace norva::framework {

class WordSearchPanel;

class TF_PesquisaGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    db::Query* query;
    ui::DataSource* dataSource;
    ui::DataGrid* grid;
    WordSearchPanel* searchPanel;
    QPushButton* okButton;
    QPushButton* cancelButton;

    // The column at 1-based position ResultField of the row the user
    // confirms; null on cancel, or when that row or column does not exist.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    QString Predicado(const QString& operador, const QString& valor) const;

    // "&Pesquisar", F3 and Enter in the search area.
    void search();
    // A click on a column title: ascending order by that column.
    void reorder(int column);

    bool searchCommandEnabled() const { return wordSearch_; }

protected:
    bool FormKeyPress(QKeyEvent& event) override;
    void FormShow() override;

private:
    bool wordSearch_ = false;
};

} // namespace norva::framework
