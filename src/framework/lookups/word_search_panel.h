#pragma once

// The search panel of TF_PesquisaGlobal2, 5 and 5Report: the column to
// search, the operator, the letter-case mode, the search text and the
// search button. It writes the condition line of a search; the dialog
// places it in its statement. The operators show in the interface
// language; each keeps the name the search is written with.

#include "search_condition.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace norva::framework {

class WordSearchPanel : public QWidget {
    Q_OBJECT
public:
    // `operators` are the names searchPredicate knows, in list order.
    explicit WordSearchPanel(const QStringList& operators, QWidget* parent = nullptr);

    QComboBox* columnList;
    QComboBox* operatorList;
    QRadioButton* upperCaseOption;
    QRadioButton* lowerCaseOption;
    QRadioButton* identicalOption;
    QLineEdit* searchEdit;
    QPushButton* searchButton;

    // Replaces the column names; `selected` is a 0-based position, or -1
    // (also when outside the list) for none.
    void setColumns(const QStringList& names, int selected);
    // Selects the operator at the 0-based position; none when outside.
    void selectOperator(int position);

    LetterCase letterCase() const;
    // The name of the operator chosen ("Contendo", "=", ...); empty for none.
    QString chosenOperator() const;
    // Whether `widget` is the column or operator list or a case option.
    bool isChoice(const QWidget* widget) const;

    // The condition line for the current choices. With no column or no
    // operator chosen it tells the user and ends the operation silently.
    QString condition() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace norva::framework
