#pragma once

// TF_Tipo_Baixa_Detalhe (window F_Tipo_Baixa_Detalhe, "Detalhes Tipo Baixa"):
// the editor of one write-off type. It has no dataset of its own for the
// type: every control is bound to the list's DS_Tipo_Baixa, so the new-type
// defaults and the save checks are the list query's events wherever the edit
// starts. It shows and enables controls by type and flag, looks up the
// customer-debit species, and holds the type's dependent lists (users,
// restricted accounts, default accounts, charge species not allowed) on the
// tabs after "Configurações". It owns the default-account editor.

#include "framework/forms/detail_grid2.h"

#include "platform/db/value.h"

#include <QPointer>
#include <QString>

#include <initializer_list>

class QAction;
class QGroupBox;
class QMenu;
class QLabel;
class QTabWidget;
class QToolButton;

namespace norva::db {
class Query;
}

namespace norva::ui {
class DataGrid;
class DataSource;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class DBTypeSelector;
}

namespace norva::writeoff {

class TF_Tipo_Baixa_Detalhe_Conta_Default;

class TF_Tipo_Baixa_Detalhe : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Tipo_Baixa_Detalhe(QWidget* parent, ui::DataSource& DS_Tipo_Baixa);
    ~TF_Tipo_Baixa_Detalhe() override;

    // The tabs, in this order.
    enum Tab { Configuracoes = 0, Usuarios = 1, Banco = 2, EspeciesCobranca = 3 };

    // Header.
    QLabel* codeLabel;
    ui::DBEdit* codeEdit;
    QLabel* descriptionLabel;
    ui::DBEdit* descriptionEdit;

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Configurações"
    QWidget* TabSheet2; // "Usuários"
    QWidget* TabSheet3; // "Banco"
    QWidget* TabSheet4; // "Espécies Cobrança"

    // "Configurações".
    QGroupBox* typeGroup;
    ui::DBTypeSelector* typeSelector;
    QGroupBox* operationGroup;
    ui::DBCheckBox* DBCheckBox6; // "Contas a Pagar"
    ui::DBCheckBox* receivablesCheck;
    QGroupBox* payablesGroup;
    ui::DBCheckBox* printChequeCheck;
    ui::DBCheckBox* receiptNumberCheck;
    ui::DBCheckBox* DBCHK_GerarDebitoConta;
    QLabel* debitSpeciesLabel;
    ui::DBEdit* DBEDT_Especie;
    QToolButton* BTN_Especie;
    ui::DBText* debitSpeciesName;
    QGroupBox* chequesGroup;
    ui::DBCheckBox* interestCheck;
    ui::DBCheckBox* chequeCompanyCheck;
    ui::DBCheckBox* depositCheck;
    ui::DBCheckBox* advanceAlertCheck;
    ui::DBCheckBox* cooperativeCheck;
    ui::DBCheckBox* grainReceiptCheck;
    ui::DBCheckBox* commissionReversalCheck;
    QWidget* conversionCommissionPanel;
    ui::DBRadioGroup* cxDBRadioGroup1; // "Nenhum"
    ui::DBRadioGroup* cxDBRadioGroup2; // "Gera Estorno Comissão"
    ui::DBRadioGroup* cxDBRadioGroup3; // "Transfere Comissão para o Título Destino"

    // "Usuários".
    ui::DBCheckBox* DBCheckBox2; // "Utiliza Permissão Usuário"
    db::Query* Q_Tipo_Baixa_Usuario;
    ui::DataSource* DS_Tipo_Baixa_Usuario;
    ui::DataGrid* usersGrid;
    QToolButton* b_adiciona;
    QToolButton* b_exclui;
    // The grid's context menu is the inherited PopupMenu2: Adiciona1 and
    // Exclui1; Modifica1 is hidden and disabled (a user is never changed).

    // "Banco": restricted accounts.
    ui::DBCheckBox* DBCheckBox3; // "Utiliza restrição de conta corrente"
    db::Query* Q_Tipo_Baixa_Conta_Corrente;
    ui::DataSource* DS_Tipo_Baixa_Conta_Corrente;
    ui::DataGrid* accountsGrid;
    QToolButton* b_adiciona1;
    QToolButton* b_exclui1;
    QMenu* accountsMenu;
    QAction* accountsAdd1;
    QAction* accountsRemove1;

    // "Banco": default account per company.
    QGroupBox* defaultAccountsGroup;
    db::Query* Q_Conta_Default;
    ui::DataSource* DS_Conta_Default;
    ui::DataGrid* defaultAccountsGrid;
    QToolButton* SpeedButton1; // "Adiciona"
    QToolButton* b_modifica;   // "Modifica"
    QToolButton* SpeedButton2; // "Exclui"
    QMenu* defaultAccountsMenu;
    QAction* defaultAdd1;
    QAction* defaultModify1;
    QAction* defaultRemove1;
    TF_Tipo_Baixa_Detalhe_Conta_Default* F_Tipo_Baixa_Detalhe_Conta_Default;

    // "Espécies Cobrança".
    QGroupBox* speciesGroup; // " Não Permitidas "
    db::Query* qryTipoBaixaEspecieCobranca;
    ui::DataSource* dsTipoBaixaEspecieCobranca;
    ui::DataGrid* speciesGrid;
    QToolButton* SpeedButton3; // "&Adiciona"
    QToolButton* SpeedButton4; // "&Exclui"

    // Shows a tab (the page control's current page).
    void showTab(Tab tab);

    // What is shown and enabled by type and flag.
    // The type picked: the "Banco" tab, the grain box, "Contas a Receber".
    void typeSelectorClick();
    // The type shown changed: cheque company, commission controls, receivables.
    void typeSelectorChange();
    // "Contas a Pagar": the payables group and the species edit.
    void DBCheckBox6Click();
    void DBCHK_GerarDebitoContaClick();
    // The users' and the accounts' check boxes switch their lists.
    void DBCheckBox2Click();
    void DBCheckBox3Click();

    // The customer-debit species.
    void HabilitaEspecieDebito(int flag);
    void LimpaEspecieDebito();
    bool EspecieForaDaOperacao(const QString& operacao, const QString& descricaoOperacao,
                               const db::Value& codigoEspecie);
    db::Value SequencialEspecieComissao(const db::Value& codigoEspecie);
    void BTN_EspecieClick();
    void DBEDT_EspecieExit(QObject* sender);

    // The dependent lists.
    void b_adicionaClick();
    void b_excluiClick();
    void b_adiciona1Click();
    void b_exclui1Click();
    void SpeedButton1Click();
    void b_modificaClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // The current company's line of business, read when the form is shown.
    const QString& ramoAtividade() const { return ramoAtividade_; }

protected:
    void FormShow() override;
    void retranslateUi() override;
    // F3 in the species edit opens its look-up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildConfiguracoes();
    void buildUsuarios();
    void buildBanco();
    void buildEspeciesCobranca();
    // The texts of the list tabs.
    void retranslateLists();
    void bindHandlers();

    // The type row: MainTable once an entry operation set it, the list's
    // query before that; tipoBaixa() throws when there is neither.
    db::Query& tipoBaixa() const;
    db::Query* typeQuery() const;
    // Sets a flag of the type to 0 while the row is being edited, leaving an
    // unchanged 0 alone so the row does not look altered.
    void clearFlag(const QString& fieldName);
    // Saves the type before a dependent row refers to it, and edits it again.
    void saveFirst();
    // The type's code, for the lists' parameter.
    db::Value typeCode() const;
    void reopenLists();
    // Enables or greys a list's grid, buttons and menu entries.
    void applyListRule(ui::DataGrid& grid, bool on, std::initializer_list<QToolButton*> buttons,
                       std::initializer_list<QAction*> entries);
    // The code of the type shown; empty when none is.
    QString selectedType() const;
    // Set-up steps that depend on whether the row is new: the type is
    // chosen, and the commission handling set, only while it is.
    void applyNewRowLocks();

    // The list's data source; it may go before this window does.
    QPointer<ui::DataSource> DS_Tipo_Baixa_;
    QString ramoAtividade_;
};

} // namespace norva::writeoff
