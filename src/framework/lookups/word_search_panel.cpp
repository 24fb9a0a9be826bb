/*
 * Builds the search row and the letter-case row and turns their current state into one condition
 * line through searchCondition. Each operator entry holds a fixed name as item data and a
 * translated caption as text, so a language change rewrites captions without touching what a
 * search is written with. Index -1 means that nothing is chosen in either list: setColumns and
 * selectOperator produce it, and condition() refuses it.
 */
#include "word_search_panel.h"

#include "platform/db/errors.h"
#include "platform/ui/seams/prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace norva::framework {

namespace {

QRadioButton* makeOption(QWidget* parent, const QString& objectName)
{
    auto* option = new QRadioButton(parent);
    option->setObjectName(objectName);
    return option;
}

} // namespace

WordSearchPanel::WordSearchPanel(const QStringList& operators, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("searchPanel"));
    columnList = new QComboBox(this);
    columnList->setObjectName(QStringLiteral("columnList"));
    columnList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    columnList->setMinimumContentsLength(14);
    operatorList = new QComboBox(this);
    operatorList->setObjectName(QStringLiteral("operatorList"));
    // The name goes in as text and as data; retranslateUi() replaces the text, while
    // chosenOperator() reads the data.
    for (const QString& name : operators)
        operatorList->addItem(name, name);
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchButton = new QPushButton(this);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    // In a dialog a push button is auto-default and would take Enter for itself; switched off,
    // Enter stays with the dialog's own key handling.
    searchButton->setAutoDefault(false);
    searchButton->setMinimumWidth(90);

    upperCaseOption = makeOption(this, QStringLiteral("upperCaseOption"));
    lowerCaseOption = makeOption(this, QStringLiteral("lowerCaseOption"));
    identicalOption = makeOption(this, QStringLiteral("identicalOption"));
    // Radio buttons with the same parent exclude each other, so checking this one gives the group
    // its start value and a later choice clears it.
    upperCaseOption->setChecked(true);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(columnList);
    searchRow->addWidget(operatorList);
    searchRow->addWidget(searchEdit, 1);
    searchRow->addWidget(searchButton);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(upperCaseOption);
    caseRow->addWidget(lowerCaseOption);
    caseRow->addWidget(identicalOption);
    caseRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(searchRow);
    layout->addLayout(caseRow);
    // Runs last because it writes to the options and the operator list, which must exist by now.
    retranslateUi();
}

void WordSearchPanel::retranslateUi()
{
    upperCaseOption->setText(tr("&Maiúsculas"));
    lowerCaseOption->setText(tr("Mi&núsculas"));
    identicalOption->setText(tr("&Idêntico"));
    // Captions are made from the item data, not from the shown text, so a second language change
    // does not start from an already translated caption.
    for (int i = 0; i < operatorList->count(); ++i)
        operatorList->setItemText(i, operatorCaption(operatorList->itemData(i).toString()));
}

void WordSearchPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

QString WordSearchPanel::chosenOperator() const
{
    return operatorList->currentData().toString();
}

void WordSearchPanel::setColumns(const QStringList& names, int selected)
{
    columnList->clear();
    columnList->addItems(names);
    // Filling an empty combo box selects its first entry, so "none" has to be set explicitly: with
    // 3 names, 2 selects the last one, while 3 or -1 leaves nothing selected.
    columnList->setCurrentIndex(selected >= 0 && selected < names.size() ? selected : -1);
}

void WordSearchPanel::selectOperator(int position)
{
    operatorList->setCurrentIndex(position >= 0 && position < operatorList->count() ? position : -1);
}

LetterCase WordSearchPanel::letterCase() const
{
    if (lowerCaseOption->isChecked())
        return LetterCase::Lower;
    if (identicalOption->isChecked())
        return LetterCase::Identical;
    // Upper is the fallback, so it also covers a group with no option checked.
    return LetterCase::Upper;
}

bool WordSearchPanel::isChoice(const QWidget* widget) const
{
    return widget && (widget == columnList || widget == operatorList || widget == upperCaseOption
                      || widget == lowerCaseOption || widget == identicalOption);
}

QString WordSearchPanel::condition() const
{
    // An empty name would only bring the server's complaint about it.
    if (columnList->currentIndex() < 0) {
        ui::showMessage(tr("Selecione um campo disponível!"), ui::MessageIcon::Error);
        throw db::Abort();
    }
    if (operatorList->currentIndex() < 0) {
        ui::showMessage(tr("Selecione um operador!"), ui::MessageIcon::Error);
        throw db::Abort();
    }
    return searchCondition(columnList->currentText(), chosenOperator(), searchEdit->text(), letterCase());
}

} // namespace norva::framework
