#pragma once

// TF_FiltroGlobal (window "Filtro"): the filter builder of the browse
// lists. The user writes a criterion (free SQL, helped by buttons that
// append comparisons, patterns, periods and connectives for a chosen
// column) and a sort order; "&OK" composes the new statement for the
// list's query and first runs a copy of it that finds no row, so the
// database judges the criterion before it is used. A fresh instance
// serves one use: the caller sets the inputs, calls Filtro, reads the
// outputs and frees it.

#include "platform/db/value.h"
#include "platform/ui/window/form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace norva::db {
class Query;
}

namespace norva::framework {

class TF_FiltroGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    // One parameter of the caller's query: its value, name and data type
    // (the ordinal of db::FieldType).
    struct ParameterValue {
        db::Value value;
        QString name;
        int dataType = 0;
    };

    // Inputs: the list's initial statement (lines ended by CR LF) and a
    // condition always added to the criterion.
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    // Outputs of Filtro.
    QString ResultCommand;
    std::vector<ParameterValue> ParametersValues;
    int ParametersCount = 0;

    QTabWidget* pages;
    QListWidget* ListFieldWhere;
    QPlainTextEdit* MemoWhere;
    QToolButton* SpeedButton1;  // "&Limpar"
    QToolButton* SpeedButton2;  // "&Restaurar"
    QToolButton* SpeedButton3;  // "="
    QToolButton* SpeedButton4;  // "("
    QToolButton* SpeedButton5;  // ")"
    QToolButton* SpeedButton6;  // "<>"
    QToolButton* SpeedButton7;  // "Iniciado por"
    QToolButton* SpeedButton8;  // "OU"
    QToolButton* SpeedButton9;  // "E"
    QToolButton* SpeedButton10; // "Finalizado por"
    QToolButton* SpeedButton11; // "Contendo"
    QToolButton* SpeedButton12; // "Período"
    QToolButton* SpeedButton13; // "<="
    QToolButton* SpeedButton14; // "<"
    QToolButton* SpeedButton15; // ">="
    QToolButton* SpeedButton16; // ">"
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QCheckBox* ckDesc;
    QPushButton* addOrderButton;
    QPushButton* removeOrderButton;
    QPushButton* B_OK;
    QPushButton* cancelButton;
    QLabel* whereFieldsLabel;
    QLabel* orderFieldsLabel;
    QLabel* orderSelectLabel;
    db::Query* Query1;

    // The sort order as comma text, in and out.
    QString orderCommaText() const;
    void setOrderCommaText(const QString& text);
    QStringList order() const;

    // Runs the builder on the caller's query: shown (Oculto false) it
    // returns the new statement, or the query's text unchanged on cancel;
    // hidden it checks and returns the statement at once, and a criterion
    // the database rejects ends the caller's operation silently after the
    // message.
    QString Filtro(db::Query& MainTable, bool Oculto);

    QString Expressao(const QString& titulo, const QString& operador);
    QString ExpressaoLike(int opcao);
    QString FormataValor(const QString& value);
    // The "Período" button's piece; empty when no column is chosen.
    QString periodo();

    void B_OKClick();
    void addOrderClick();
    void removeOrderClick();

protected:
    void retranslateUi() override;

private:
    void buildCriterionPage(QWidget* page);
    void buildOrderPage(QWidget* page);
    QToolButton* makeButton(QWidget* parent, const QString& objectName);
    // Appends a piece to the end of the criterion; an empty one changes nothing.
    void append(const QString& piece);
    void appendBy(QToolButton* button, std::function<QString()> piece);
    QString selectedColumn() const;

    db::Query* MTable = nullptr;
    QString StrWhere;
};

} // namespace norva::framework
