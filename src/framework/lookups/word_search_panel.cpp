#include "word_search_panel.h"

#include "platform/db/errors.h"
#include "platform/ui/seams/prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace norva::framework {

namespace {

QRadioButton* makeOption(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* option = new QRadioButton(caption, parent);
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
    operatorList->addItems(operators);
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchButton = new QPushButton(this);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setAutoDefault(false);
    searchButton->setMinimumWidth(90);

    upperCaseOption = makeOption(this, QStringLiteral("upperCaseOption"), QStringLiteral("&Maiúsculas"));
    lowerCaseOption = makeOption(this, QStringLiteral("lowerCaseOption"), QStringLiteral("Mi&núsculas"));
    identicalOption = makeOption(this, QStringLiteral("identicalOption"), QStringLiteral("&Idêntico"));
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
}

void WordSearchPanel::setColumns(const QStringList& names, int selected)
{
    columnList->clear();
    columnList->addItems(names);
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
        ui::showMessage(QStringLiteral("Selecione um campo disponível!"), ui::MessageIcon::Error);
        throw db::Abort();
    }
    if (operatorList->currentIndex() < 0) {
        ui::showMessage(QStringLiteral("Selecione um operador!"), ui::MessageIcon::Error);
        throw db::Abort();
    }
    return searchCondition(columnList->currentText(), operatorList->currentText(), searchEdit->text(), letterCase());
}

} // namespace norva::framework
