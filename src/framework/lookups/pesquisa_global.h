#pragma once

// TF_PesquisaGlobal (window F_PesquisaGlobal): the lookup over a statement
// the caller writes whole into Query, with a parameter :WordSearch that the
// dialog fills from its search box by the search mode (contents, start or
// end). It returns one column of the row confirmed and keeps every column
// of that row for GetResults. A click on a column title orders the list by
// that column, ascending and then descending (OrdenaGridPorTitulo). One
// instance serves every caller; the search mode and the last confirmed row
// stay from one use to the next, the search box is emptied on every show.

#include "lookup_dialog.h"

#include "platform/db/value.h"

#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace norva::ui {
class DataGrid;
}

namespace norva::framework {

class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    // The caller's statement, parameters and choices, set before Open.
    db::Query* Query;
    int ResultField = 1;
    bool WordSearch = false;

    QWidget* searchPanel;
    QLineEdit* searchEdit;
    QPushButton* searchButton;
    QGroupBox* searchModes;
    QRadioButton* containsOption;
    QRadioButton* startsOption;
    QRadioButton* endsOption;

    // The column at 1-based position ResultField of the row confirmed; null
    // on cancel, or when that row or column does not exist.
    db::Value Open();
    // Column `index` (1-based) of the last confirmed row; null outside the
    // columns or before any row was confirmed.
    db::Value GetResults(int index) const;

    // "&Pesquisar", F3 and Enter in the search area.
    void search();
    // A click on a column title.
    void OrdenaGridPorTitulo(ui::DataGrid& grid, int column);

    bool searchCommandEnabled() const { return WordSearch; }

protected:
    bool FormKeyPress(QKeyEvent& event) override;
    void FormShow() override;
    void titleClicked(int column) override { OrdenaGridPorTitulo(*grid, column); }
    void retranslateUi() override;

private:
    // Sets :WordSearch from the text by the search mode.
    void setWordSearch(const QString& text);
    void openQuery();

    std::vector<db::Value> Results;
};

} // namespace norva::framework
