#pragma once

// TF_PesquisaGlobal5Report (window F_PesquisaGlobal5Report): the lookup of
// the reports. The caller fills parametrosPesquisa and calls Open, which
// returns a list of values as text: one value in single-select mode, the
// values of every ticked row in multi-select mode (the statement's first
// column SEL carries the marks). With an active-flag column the dialog
// shows the "Ativos" and "Inativos" boxes, filters by them and draws
// inactive rows in red. A statement that finds exactly one row returns it
// without waiting for the user.
//
// The marks live only in the query's change cache (an update object with no
// statements): nothing is written to the database, and every search starts
// again from the values the statement returns. A click on a column title
// orders the list by that column, ascending and then descending, keeping
// the marks. The grid has fixed places: the check column (0), nine data
// columns (1 to 9) and the hidden flag column (10); further columns of the
// statement are not shown.

#include "parametros_pesquisa.h"
#include "word_search_lookup.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QPushButton;

namespace norva::db {
class UpdateSql;
}

namespace norva::framework {

class LookupRowDelegate;

class TF_PesquisaGlobal5Report : public WordSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    static constexpr int kCheckColumn = 0;
    static constexpr int kDataColumns = 9;
    static constexpr int kFlagColumn = 10;

    TParametrosPesquisa parametrosPesquisa;

    db::UpdateSql* updateObject;
    QWidget* selectionBar;
    QPushButton* selectAllButton;
    QPushButton* clearAllButton;
    QPushButton* invertButton;
    QWidget* situationPanel;
    QCheckBox* activeBox;
    QCheckBox* inactiveBox;

    // The values picked, or nothing on cancel. A failure (a bad Sql among
    // them) shows nothing and gives nothing, or the list as far as it was
    // filled. The parameters are back at their defaults afterwards.
    std::optional<QStringList> Open();

    void LimpaParametros();
    // The statement without condition, opened.
    void PreparaConsulta();

    // "&Localizar", F3, Enter in the search box and the two boxes.
    void search() override;
    void selectAll();
    void clearAll();
    void invertSelection();
    // The check column of a row: ticked 1, unticked 0.
    void toggleMark(int row);
    // A click on a column title.
    void sortByTitle(int column);

    bool multiSelect() const { return multiSelect_; }

protected:
    bool FormKeyPress(QKeyEvent& event) override;
    void FormShow() override;
    void titleClicked(int column) override { sortByTitle(column); }
    void rowDoubleClicked() override;
    void retranslateUi() override;

private:
    bool prepareAndShow();
    void layOutColumns();
    QStringList statementLines() const;
    QString situationLine() const;
    QString sortLine() const;
    // Writes the search into the statement and opens it; the row count.
    int runSearch(bool initial);
    void fillResult(QStringList& list);
    void setMark(int row, const db::Value& value);
    int markField() const;
    template <typename Rule>
    void changeMarks(Rule rule);
    void situationClicked();

    LookupRowDelegate* delegate_;
    bool multiSelect_ = false;
    bool situationOn_ = false;
    QString flagField_;
    QString markField_;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
};

} // namespace norva::framework
