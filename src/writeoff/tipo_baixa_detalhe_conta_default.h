#pragma once

// TF_Tipo_Baixa_Detalhe_Conta_Default (window F_Tipo_Baixa_Detalhe_Conta_Default):
// the editor of one default account of a write-off type: company, account
// and bank history, each with its look-up (F3 in the edit opens it) and a
// leave handler that shows the names of the typed code. The type's editor
// creates it once, owns it and opens it with Q_Conta_Default; every control
// is bound to that editor's DS_Conta_Default.

#include "writeoff/conta_default.h"

#include "framework/forms/detail_grid2.h"

class QLabel;
class QToolButton;

namespace norva::ui {
class DataSource;
class DBCheckBox;
class DBEdit;
class DBText;
}

namespace norva::writeoff {

class TF_Tipo_Baixa_Detalhe_Conta_Default : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Tipo_Baixa_Detalhe_Conta_Default(QWidget* parent, ui::DataSource& DS_Conta_Default,
                                        std::function<db::Query*()> tipoBaixa);

    // Empresa
    QLabel* Label1;
    ui::DBEdit* DBEdit1;
    QToolButton* SpeedButton1;
    ui::DBText* DBText1;
    // Conta Corrente
    QLabel* Label2;
    ui::DBEdit* DBEdit9;
    QToolButton* b_conta_corrente;
    ui::DBText* DBText2;
    ui::DBCheckBox* DBCheckBox1;
    // Banco, Agência
    QLabel* Label3;
    ui::DBText* DBText3;
    QLabel* Label4;
    ui::DBText* DBText4;
    // Histórico
    QLabel* Label5;
    ui::DBEdit* DBEdit12;
    QToolButton* b_historico_bancario;
    ui::DBText* DBText5;
    ui::DBCheckBox* DBCheckBox2;

    // The look-up buttons.
    void SpeedButton1Click();
    void b_conta_correnteClick();
    void b_historico_bancarioClick();
    // The leave handlers, bound with setExitHandler.
    void DBEdit1Exit(QObject* sender);
    void DBEdit9Exit(QObject* sender);
    void DBEdit12Exit(QObject* sender);

protected:
    void FormShow() override;
    // F3 in the company, account or history edit clicks that row's button
    // (DBEdit1KeyDown, DBEdit9KeyDown, DBEdit12KeyDown); other keys pass.
    bool FormKeyPress(QKeyEvent& event) override;
    void retranslateUi() override;

private:
    void buildRows(ui::DataSource& source);
    // The row being edited (MainTable); throws when there is none.
    db::Query& row() const;
    // Fills F_PesquisaGlobal with the statement and opens it; the pick, or
    // null when the user cancelled.
    db::Value lookUp(const QString& sql, int resultField, const std::function<void(db::Query&)>& setParams);
    // Puts a pick into the edit's field and runs the edit's leave handler.
    void takePick(ui::DBEdit& edit, const db::Value& pick,
                  void (TF_Tipo_Baixa_Detalhe_Conta_Default::*leave)(QObject*));

    std::function<db::Query*()> tipoBaixa_;
};

} // namespace norva::writeoff
