/*
 * Builds the editor of one write-off type and keeps its controls in step with the row being
 * edited. The constructor creates the pages and binds their controls to the type query behind the
 * list's data source, sets the captions, then connects the handlers. FormShow reruns those
 * handlers for the current row and adds the locks that depend on whether the row is new. From then
 * on a pick, a tick or a move to another row shows, enables or clears what the type allows. A
 * debit species typed or picked goes through one exit check, which fills its name and key or
 * refuses it.
 */
#include "tipo_baixa_detalhe.h"

#include "tipo_baixa_detalhe_conta_default.h"
#include "type_codes.h"

#include "framework/forms/record_description.h"
#include "framework/lookups/shared_lookups.h"
#include "framework/lookups/pesquisa_global5.h"
#include "framework/lookups/search_condition.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/field_type.h"
#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_background.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/controls/db_radio_group.h"
#include "platform/ui/controls/db_text.h"
#include "platform/ui/controls/db_type_selector.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "session/database_routines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <stdexcept>

namespace norva::writeoff {

namespace {

// Compared with the current company's ramo_atividade. The grain receipt box is shown when this
// matches and the type is kAVista.
const QString kAgri = QStringLiteral("AGRI");

// These three fields of the type row describe one species: the code the user enters, the key taken
// from the species table, and the name displayed beside the code.
const QString kCodigoEspecieDebito = QStringLiteral("CODIGO_ESPECIE_DEBITO");
const QString kEspecieComissaoDebito = QStringLiteral("ESPECIE_COMISSAO_DEBITO");
const QString kNomeEspecieDebito = QStringLiteral("NOME_ESPECIE_DEBITO");

// The debit species a type may name: debits users may select. The look-up
// shows its columns by these titles, in the interface language.
QString debitSpeciesLookup()
{
    // Both titles go through a single arg call, which substitutes them in one pass, so a percent
    // sign and digit inside the first title could not be replaced by the second. The WHERE
    // conditions match those of EspecieForaDaOperacao for operation D, so a species offered here
    // also passes that check.
    return QStringLiteral("SELECT CODIGO_ESPECIE %1, NOME %2\n"
                          "  FROM NORVA_FIN.ESPECIE_COMISSAO\n"
                          " WHERE OPERACAO = 'D'\n"
                          "   AND VISIBILIDADE_ACORDO = 1")
        .arg(framework::quotedName(TF_Tipo_Baixa_Detalhe::tr("Código")),
             framework::quotedName(TF_Tipo_Baixa_Detalhe::tr("Nome")));
}

// A species code as users read it and as the species table holds it: a
// number in its shortest decimal form (12, not 12.0), a text as it stands.
QString speciesCodeText(const db::Value& code)
{
    // Trimming lets a code with stray blanks still match CODIGO_ESPECIE. The statements and the
    // refusal message take the code from here, so they agree on its form.
    return code.toString().trimmed();
}

// The caption stays empty until retranslateUi sets it. The box is bound to the list's data source,
// which therefore has to outlive this form.
ui::DBCheckBox* makeCheck(QWidget* parent, const char* objectName, ui::DataSource& source, const char* fieldName)
{
    auto* check = new ui::DBCheckBox(QString(), parent);
    check->setObjectName(QLatin1String(objectName));
    check->setDataSource(&source);
    check->setDataField(QLatin1String(fieldName));
    return check;
}

// Makes a group holding a single option. Three such groups share the field GERAR_ESTORNO_COMISSAO,
// each with its own value, so together they act as one choice that can be laid out freely in a
// row.
ui::DBRadioGroup* makeCommissionOption(QWidget* parent, const char* objectName, CommissionHandling value,
                                       ui::DataSource& source)
{
    auto* group = new ui::DBRadioGroup(parent);
    group->setObjectName(QLatin1String(objectName));
    group->setOrientation(Qt::Horizontal);
    // The enumerator's integer is what the field stores, so renumbering CommissionHandling would
    // change the meaning of rows already saved.
    group->addOption(QString(), db::Value(static_cast<int>(value)));
    group->setDataSource(&source);
    group->setDataField(QStringLiteral("GERAR_ESTORNO_COMISSAO"));
    return group;
}

} // namespace

// The order of the steps matters: the builders need the layout and the tab control, retranslateUi
// touches controls from the pages, and bindHandlers connects them. The data source is kept by
// address and belongs to the list.
TF_Tipo_Baixa_Detalhe::TF_Tipo_Baixa_Detalhe(QWidget* parent, ui::DataSource& DS_Tipo_Baixa)
    : framework::TF_DetailGrid2(parent), DS_Tipo_Baixa_(&DS_Tipo_Baixa)
{
    setObjectName(QStringLiteral("F_Tipo_Baixa_Detalhe"));
    setClientSize(720, 500);

    // Installed before buildHeader runs, because that method fetches this layout from the client
    // area and casts it to QVBoxLayout.
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    buildHeader();
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    buildConfiguracoes();
    buildUsuarios();
    buildBanco();
    buildEspeciesCobranca();
    retranslateUi();
    bindHandlers();

    // DS_Conta_Default is dereferenced here, so it must exist by now. The lambda asks typeQuery()
    // at each call instead of holding a query, so the child editor follows a MainTable that is set
    // or changed later.
    F_Tipo_Baixa_Detalhe_Conta_Default
        = new TF_Tipo_Baixa_Detalhe_Conta_Default(this, *DS_Conta_Default, [this] { return typeQuery(); });
    F_Tipo_Baixa_Detalhe_Conta_Default->setObjectName(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"));

    // The species controls start closed; FormShow opens them through DBCheckBox6Click when the row
    // shown is a payables type.
    HabilitaEspecieDebito(0);
    FirstTabField = descriptionEdit;
    recordDescription = [](db::Query& table) {
        return framework::describeRecord(table, {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("DESCRICAO")});
    };
}

// The default-account editor is a child window: it goes with this form.
TF_Tipo_Baixa_Detalhe::~TF_Tipo_Baixa_Detalhe() = default;

void TF_Tipo_Baixa_Detalhe::buildHeader()
{
    auto* header = new QWidget(clientArea());
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    codeLabel = new QLabel(header);
    codeEdit = new ui::DBEdit(header);
    codeEdit->setObjectName(QStringLiteral("codeEdit"));
    codeEdit->setDataSource(DS_Tipo_Baixa_);
    codeEdit->setDataField(QStringLiteral("CODIGO_TIPO_BAIXA"));
    // The code is shown but not typed. Being read-only, without focus and on the button colour, it
    // leaves the description as the first field to enter.
    codeEdit->setReadOnly(true);
    codeEdit->setFocusPolicy(Qt::NoFocus);
    codeEdit->setFixedWidth(70);
    ui::setBackground(*codeEdit, ui::Background::ButtonFace);

    descriptionLabel = new QLabel(header);
    descriptionEdit = new ui::DBEdit(header);
    descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    descriptionEdit->setDataSource(DS_Tipo_Baixa_);
    descriptionEdit->setDataField(QStringLiteral("DESCRICAO"));
    descriptionEdit->setCharCase(ui::DBEdit::CharCase::Upper);
    codeLabel->setBuddy(codeEdit);
    descriptionLabel->setBuddy(descriptionEdit);

    row->addWidget(codeLabel);
    row->addWidget(codeEdit);
    row->addSpacing(12);
    row->addWidget(descriptionLabel);
    row->addWidget(descriptionEdit, 1);
    // The constructor adds the tab control after this method returns, which is what puts the
    // header above it.
    static_cast<QVBoxLayout*>(clientArea()->layout())->addWidget(header);
}

void TF_Tipo_Baixa_Detalhe::buildConfiguracoes()
{
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // Added before the other pages because showTab, setTabText and setTabVisible use the Tab
    // enumerators as page indexes. A page inserted ahead of this one would shift them all.
    PageControl1->addTab(TabSheet1, QString());
    auto* page = new QGridLayout(TabSheet1);
    page->setContentsMargins(8, 8, 8, 8);
    page->setHorizontalSpacing(8);
    page->setVerticalSpacing(6);
    ui::DataSource& ds = *DS_Tipo_Baixa_;

    typeGroup = new QGroupBox(TabSheet1);
    typeSelector = new ui::DBTypeSelector(typeGroup);
    typeSelector->setObjectName(QStringLiteral("typeSelector"));
    // Entries follow the order of typeCodes(). Later a position is turned back into a code by
    // typeCodeAt, so the selector must not be sorted or filtered on its own. The value stored in
    // TIPO is the code's text, not its position.
    for (const TypeCode& code : typeCodes())
        typeSelector->addType(QString(), db::Value(QString::fromLatin1(code.code)));
    // The field is named here, but the data source waits for bindHandlers, so the first value
    // shown already reaches typeSelectorChange.
    typeSelector->setDataField(QStringLiteral("TIPO"));
    (new QVBoxLayout(typeGroup))->addWidget(typeSelector);

    operationGroup = new QGroupBox(TabSheet1);
    DBCheckBox6 = makeCheck(operationGroup, "DBCheckBox6", ds, "PAGAR");
    receivablesCheck = makeCheck(operationGroup, "receivablesCheck", ds, "RECEBER");
    auto* operations = new QHBoxLayout(operationGroup);
    operations->addWidget(DBCheckBox6);
    operations->addWidget(receivablesCheck);
    operations->addStretch(1);

    payablesGroup = new QGroupBox(TabSheet1);
    printChequeCheck = makeCheck(payablesGroup, "printChequeCheck", ds, "IMPRIME_CHEQUE_AVULSO");
    receiptNumberCheck = makeCheck(payablesGroup, "receiptNumberCheck", ds, "INFORMAR_NUMERO_RECIBO");
    DBCHK_GerarDebitoConta = makeCheck(payablesGroup, "DBCHK_GerarDebitoConta", ds, "GERA_CONTA_CORRENTE_ENTIDADE");
    debitSpeciesLabel = new QLabel(payablesGroup);
    DBEDT_Especie = new ui::DBEdit(payablesGroup);
    DBEDT_Especie->setObjectName(QStringLiteral("DBEDT_Especie"));
    DBEDT_Especie->setDataSource(&ds);
    DBEDT_Especie->setDataField(kCodigoEspecieDebito);
    DBEDT_Especie->setCharCase(ui::DBEdit::CharCase::Upper);
    DBEDT_Especie->setFixedWidth(70);
    debitSpeciesLabel->setBuddy(DBEDT_Especie);
    BTN_Especie = new QToolButton(payablesGroup);
    BTN_Especie->setObjectName(QStringLiteral("BTN_Especie"));
    BTN_Especie->setText(QStringLiteral("..."));
    BTN_Especie->setFocusPolicy(Qt::NoFocus);
    debitSpeciesName = new ui::DBText(payablesGroup);
    debitSpeciesName->setObjectName(QStringLiteral("debitSpeciesName"));
    debitSpeciesName->setDataSource(&ds);
    // The name is display text in the type row, written by DBEDT_EspecieExit once the code has
    // been found.
    debitSpeciesName->setDataField(kNomeEspecieDebito);
    debitSpeciesName->setFrameShape(QFrame::StyledPanel);
    debitSpeciesName->setMinimumWidth(240);
    auto* payables = new QGridLayout(payablesGroup);
    payables->addWidget(printChequeCheck, 0, 0, 1, 5);
    payables->addWidget(receiptNumberCheck, 1, 0, 1, 5);
    payables->addWidget(DBCHK_GerarDebitoConta, 2, 0, 1, 5);
    payables->addWidget(debitSpeciesLabel, 3, 0);
    payables->addWidget(DBEDT_Especie, 3, 1);
    payables->addWidget(BTN_Especie, 3, 2);
    payables->addWidget(debitSpeciesName, 3, 3);
    payables->setColumnStretch(4, 1);

    chequesGroup = new QGroupBox(TabSheet1);
    interestCheck = makeCheck(chequesGroup, "interestCheck", ds, "CALCULAR_JURO");
    chequeCompanyCheck = makeCheck(chequesGroup, "chequeCompanyCheck", ds, "ALTERA_EMPRESA_CHEQUE");
    depositCheck = makeCheck(chequesGroup, "depositCheck", ds, "DEPOSITO_CHEQUE");
    auto* cheques = new QVBoxLayout(chequesGroup);
    cheques->addWidget(interestCheck);
    cheques->addWidget(chequeCompanyCheck);
    cheques->addWidget(depositCheck);
    cheques->addStretch(1);

    auto* others = new QWidget(TabSheet1);
    auto* otherChecks = new QVBoxLayout(others);
    otherChecks->setContentsMargins(4, 0, 0, 0);
    advanceAlertCheck = makeCheck(others, "advanceAlertCheck", ds, "EXIBIR_ALERTA_ADIANTAMENTO");
    cooperativeCheck = makeCheck(others, "cooperativeCheck", ds, "GERAR_CONTA_CORRENTE_COOPERADO");
    grainReceiptCheck = makeCheck(others, "grainReceiptCheck", ds, "RECEBIMENTO_GRAOS");
    // Bound to the same field as the three commission groups below. typeSelectorChange shows this
    // box for kCancelamento and the groups for kConversao, so the two forms of the field are not
    // on screen together.
    commissionReversalCheck = makeCheck(others, "commissionReversalCheck", ds, "GERAR_ESTORNO_COMISSAO");
    otherChecks->addWidget(advanceAlertCheck);
    otherChecks->addWidget(cooperativeCheck);
    otherChecks->addWidget(grainReceiptCheck);
    otherChecks->addWidget(commissionReversalCheck);
    otherChecks->addStretch(1);

    conversionCommissionPanel = new QFrame(TabSheet1);
    conversionCommissionPanel->setObjectName(QStringLiteral("conversionCommissionPanel"));
    static_cast<QFrame*>(conversionCommissionPanel)->setFrameShape(QFrame::StyledPanel);
    cxDBRadioGroup1 = makeCommissionOption(conversionCommissionPanel, "cxDBRadioGroup1", CommissionHandling::Nenhum, ds);
    cxDBRadioGroup2
        = makeCommissionOption(conversionCommissionPanel, "cxDBRadioGroup2", CommissionHandling::GeraEstorno, ds);
    cxDBRadioGroup3 = makeCommissionOption(conversionCommissionPanel, "cxDBRadioGroup3",
                                           CommissionHandling::TransfereParaDestino, ds);
    auto* conversion = new QHBoxLayout(conversionCommissionPanel);
    conversion->setContentsMargins(6, 2, 6, 2);
    conversion->addWidget(cxDBRadioGroup1);
    conversion->addWidget(cxDBRadioGroup2);
    conversion->addWidget(cxDBRadioGroup3);
    conversion->addStretch(1);

    page->addWidget(typeGroup, 0, 0);
    page->addWidget(operationGroup, 0, 1);
    page->addWidget(payablesGroup, 1, 0, 1, 2);
    page->addWidget(chequesGroup, 2, 0);
    page->addWidget(others, 2, 1);
    page->addWidget(conversionCommissionPanel, 3, 0, 1, 2);
    page->setRowStretch(4, 1);
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);
}

// Called from the constructor, where the virtual call resolves to this class, so the controls it
// names must all be built by then. New captions belong here rather than in the builders.
void TF_Tipo_Baixa_Detalhe::retranslateUi()
{
    framework::TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhes Tipo Baixa"));
    codeLabel->setText(tr("Código"));
    descriptionLabel->setText(tr("Descrição"));

    PageControl1->setTabText(Configuracoes, tr("Configurações"));
    typeGroup->setTitle(tr("Tipo"));
    // The path is position to code to label: the text is looked up by code, so labels stay right
    // even if entries of the code table are reordered.
    for (int position = 0; position < typeSelector->typeCount(); ++position)
        typeSelector->setItemText(position, typeLabel(typeCodeAt(position)));
    operationGroup->setTitle(tr("Operação"));
    DBCheckBox6->setText(tr("Contas a Pagar"));
    receivablesCheck->setText(tr("Contas a Receber"));
    payablesGroup->setTitle(tr("Títulos a Pagar"));
    printChequeCheck->setText(tr("Imprime Cheque Avulso"));
    receiptNumberCheck->setText(tr("Informar Número Recibo"));
    DBCHK_GerarDebitoConta->setText(tr("Gerar Débito Conta Corrente Entidade (Cliente) "));
    debitSpeciesLabel->setText(tr("Espécie Débito"));
    BTN_Especie->setToolTip(tr("Pesquisa a espécie de débito (F3)"));
    chequesGroup->setTitle(tr("Liquidação Cheques"));
    interestCheck->setText(tr("Calcular Juros"));
    chequeCompanyCheck->setText(tr("Altera Empresa Cheque"));
    depositCheck->setText(tr("Depósito"));
    advanceAlertCheck->setText(tr("Exibir Alerta Adiantamento"));
    cooperativeCheck->setText(tr("Atualizar Conta Corrente Cooperado"));
    grainReceiptCheck->setText(tr("Recebimento de Grãos"));
    commissionReversalCheck->setText(tr("Gerar Estorno Comissão"));
    // The pairs repeat the values given to makeCommissionOption. If one side changes alone, an
    // option would carry the label of another value. Option 0 is the single option of its group.
    const std::pair<ui::DBRadioGroup*, CommissionHandling> commission[] = {
        {cxDBRadioGroup1, CommissionHandling::Nenhum},
        {cxDBRadioGroup2, CommissionHandling::GeraEstorno},
        {cxDBRadioGroup3, CommissionHandling::TransfereParaDestino},
    };
    for (const auto& [group, value] : commission)
        group->option(0)->setText(commissionLabel(value));

    retranslateLists();
}

void TF_Tipo_Baixa_Detalhe::bindHandlers()
{
    // The selector is bound last, once its handlers are connected, so the
    // rules already match the type it first shows.
    ui::connectGuarded(typeSelector, &ui::DBTypeSelector::clicked, this, [this] { typeSelectorClick(); });
    ui::connectGuarded(typeSelector, &ui::DBTypeSelector::valueChanged, this, [this] { typeSelectorChange(); });
    typeSelector->setDataSource(DS_Tipo_Baixa_);

    // A check box emits clicked for the user's own action, not when its state is set from the row.
    // That is why FormShow calls these click handlers itself.
    ui::connectGuarded(DBCheckBox6, &QCheckBox::clicked, this, [this] { DBCheckBox6Click(); });
    ui::connectGuarded(DBCHK_GerarDebitoConta, &QCheckBox::clicked, this, [this] { DBCHK_GerarDebitoContaClick(); });
    ui::connectGuarded(BTN_Especie, &QToolButton::clicked, this, [this] { BTN_EspecieClick(); });
    setExitHandler(*DBEDT_Especie, [this](QObject* sender) { DBEDT_EspecieExit(sender); });
    DBEDT_Especie->installEventFilter(this);

    ui::connectGuarded(DBCheckBox2, &QCheckBox::clicked, this, [this] { DBCheckBox2Click(); });
    ui::connectGuarded(DBCheckBox3, &QCheckBox::clicked, this, [this] { DBCheckBox3Click(); });
}

bool TF_Tipo_Baixa_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    // F3 in the species edit looks the species up, as in every other
    // look-up edit of the suite.
    if (watched == DBEDT_Especie && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 && BTN_Especie->isEnabled()) {
        // The lookup can throw, for example db::Abort from the species check, and an exception
        // must not travel through Qt's event dispatch. The guard catches it here. With BTN_Especie
        // disabled, F3 falls through to the base class.
        ui::runGuarded(this, [this] { BTN_EspecieClick(); });
        return true;
    }
    return framework::TF_DetailGrid2::eventFilter(watched, event);
}

void TF_Tipo_Baixa_Detalhe::showTab(Tab tab)
{
    PageControl1->setCurrentIndex(tab);
}

// Prefers MainTable, the query the form was given to edit, and falls back on the data set of the
// list's source. The result can be null, so callers either test it or go through tipoBaixa().
db::Query* TF_Tipo_Baixa_Detalhe::typeQuery() const
{
    if (MainTable)
        return MainTable.data();
    return DS_Tipo_Baixa_ ? DS_Tipo_Baixa_->dataSet() : nullptr;
}

// For code that cannot work without a query: it throws instead of returning null. It does not
// check that the query is open or being edited.
db::Query& TF_Tipo_Baixa_Detalhe::tipoBaixa() const
{
    db::Query* query = typeQuery();
    if (!query)
        throw std::logic_error("The write-off type editor has no type to work on");
    return *query;
}

// A null value means there is no open query, no current record or no code yet. Otherwise the code
// comes back as a floating-point number, so 12 is returned as 12.0.
db::Value TF_Tipo_Baixa_Detalhe::typeCode() const
{
    db::Query* query = typeQuery();
    if (!query || !query->active() || !query->hasCurrentRecord())
        return {};
    const db::Field& code = query->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"));
    return code.isNull() ? db::Value() : db::Value(code.asFloat());
}

// Writes 0 into a flag of the row, but just while the row is being edited, so moving through the
// list changes nothing.
void TF_Tipo_Baixa_Detalhe::clearFlag(const QString& fieldName)
{
    db::Query* query = typeQuery();
    if (!query || !query->editing())
        return;
    db::Field& flag = query->fieldByName(fieldName);
    // A flag that is already 0 is left alone, which spares the row a needless write. Thus 1 and
    // null both become 0, while 0 stays untouched.
    if (!flag.isNull() && flag.asFloat() == 0)
        return;
    flag.setAsFloat(0);
}

// Set-up each time the form is shown, and after "&Novo" inside it.
void TF_Tipo_Baixa_Detalhe::FormShow()
{
    // Control states left from the previous showing are recomputed here, since the form is reused
    // from one type to the next.
    FirstTabField = descriptionEdit;
    reopenLists();
    showTab(Configuracoes);
    // Run by hand because showing a row emits no click. Without these calls the tabs and boxes
    // would still reflect the type shown before.
    typeSelectorClick();
    DBCheckBox6Click();
    // A view-only showing writes nothing, not even through the lists.
    DBCheckBox2->setEnabled(!viewOnly());
    DBCheckBox3->setEnabled(!viewOnly());
    DBCheckBox2Click();
    DBCheckBox3Click();
    applyNewRowLocks();

    // A setting that is null counts as off, so the cooperative box appears for a non-zero value
    // alone.
    const db::Value cooperative = session::ValorConfiguracao(QStringLiteral("utiliza_cooperado"));
    cooperativeCheck->setVisible(!cooperative.isNull() && cooperative.toDouble() != 0);

    // The unique_ptr frees the query even when opening it throws.
    auto company = std::make_unique<db::Query>(nullptr, session::kDatabaseName);
    company->setSql(QStringLiteral("Select ramo_atividade From norva_fis.empresa Where codigo_empresa = :empresa"));
    db::Param& empresa = company->paramByName(QStringLiteral("empresa"));
    empresa.setDataType(db::FieldType::Float);
    empresa.setValue(session::EmpresaAtual());
    company->open();
    // A company that is not found gives an empty activity, which does not equal kAgri and so keeps
    // the grain receipt box hidden.
    ramoAtividade_ = company->isEmpty() ? QString() : company->field(0).asString();
    company->close();
    // typeSelectorClick set this visibility above, but with the activity from before this read. It
    // is worked out again now that ramoAtividade_ is current.
    grainReceiptCheck->setVisible(ramoAtividade_ == kAgri && selectedType() == QLatin1String(kAVista));

    framework::TF_DetailGrid2::FormShow();
}

// The type can be chosen while the row is being inserted and is read-only in any other state,
// including when there is no query.
void TF_Tipo_Baixa_Detalhe::applyNewRowLocks()
{
    db::Query* query = typeQuery();
    const bool inserting = query && query->state() == db::Query::State::Insert;
    const bool existing = query && query->state() == db::Query::State::Edit;
    typeSelector->setReadOnly(!inserting);

    const QString type = selectedType();
    // The commission choice is fixed once the type exists. A kCancelamento row in Edit state has
    // this box disabled, while the same type in Insert state leaves it open; kConversao follows
    // the same rule for its panel.
    commissionReversalCheck->setEnabled(!(existing && type == QLatin1String(kCancelamento)));
    const bool conversionOpen = !(existing && type == QLatin1String(kConversao));
    conversionCommissionPanel->setEnabled(conversionOpen);
    cxDBRadioGroup1->setEnabled(conversionOpen);
    cxDBRadioGroup2->setEnabled(conversionOpen);
    cxDBRadioGroup3->setEnabled(conversionOpen);
}

// The code of the type the selector shows, by the code table's own
// position look-up: the rules name codes, so a code added to the table
// cannot shift them.
QString TF_Tipo_Baixa_Detalhe::selectedType() const
{
    return typeCodeAt(typeSelector->position());
}

// What the picked type shows.
void TF_Tipo_Baixa_Detalhe::typeSelectorClick()
{
    // Adjusts what is shown without writing to the row. Clearing fields is left to
    // typeSelectorChange, so FormShow can call this method on a row opened for viewing.
    const QString type = selectedType();
    const bool bank = type == QLatin1String(kChequePreDatado) || type == QLatin1String(kBanco)
        || type == QLatin1String(kNotaPromissoria) || type == QLatin1String(kCompensacaoAdiantamentos);
    // Hiding a tab keeps its index, so the Tab enumerators stay valid; removing it would shift the
    // tabs behind it. Picking kBanco, for instance, shows the page, and picking kAVista hides it
    // again.
    PageControl1->setTabVisible(Banco, bank);
    grainReceiptCheck->setVisible(type == QLatin1String(kAVista) && ramoAtividade_ == kAgri);
    receivablesCheck->setEnabled(true);
    if (type == QLatin1String(kChequeTerceiro))
        receivablesCheck->setEnabled(false);
}

// The controls of the type shown, whether picked or moved to; a box that
// does not apply to the type is cleared.
void TF_Tipo_Baixa_Detalhe::typeSelectorChange()
{
    // Hidden first and shown again in the kConversao branch alone, so no other type can leave the
    // panel visible.
    conversionCommissionPanel->setVisible(false);
    const QString type = selectedType();
    if (type == QLatin1String(kBanco)) {
        chequeCompanyCheck->setEnabled(true);
        commissionReversalCheck->setVisible(false);
        // The box is hidden for this type, so a value left from an earlier choice would be saved
        // unseen. Going from kConversao to kBanco while editing therefore resets the field to 0.
        clearFlag(QStringLiteral("GERAR_ESTORNO_COMISSAO"));
    } else if (type == QLatin1String(kCancelamento)) {
        commissionReversalCheck->setVisible(true);
        chequeCompanyCheck->setEnabled(false);
    } else if (type == QLatin1String(kConversao)) {
        commissionReversalCheck->setVisible(false);
        // The field is not cleared here, because the groups on this panel edit it.
        conversionCommissionPanel->setVisible(true);
    } else {
        chequeCompanyCheck->setEnabled(false);
        commissionReversalCheck->setVisible(false);
        clearFlag(QStringLiteral("GERAR_ESTORNO_COMISSAO"));
    }
    if (type == QLatin1String(kChequeTerceiro)) {
        // Cleared as well as disabled: a box left ticked could not be unticked by the user.
        clearFlag(QStringLiteral("RECEBER"));
        receivablesCheck->setEnabled(false);
    } else {
        receivablesCheck->setEnabled(true);
    }
}

// The payables group follows "Contas a Pagar"; nothing is cleared.
void TF_Tipo_Baixa_Detalhe::DBCheckBox6Click()
{
    // Takes the state from the box itself, so the same code serves a user's click and the call
    // from FormShow.
    const bool payables = DBCheckBox6->isChecked();
    printChequeCheck->setEnabled(payables);
    receiptNumberCheck->setEnabled(payables);
    DBCHK_GerarDebitoConta->setEnabled(payables);
    if (payables)
        HabilitaEspecieDebito(1);
    else if (DBEDT_Especie->isEnabled())
        HabilitaEspecieDebito(0);
}

void TF_Tipo_Baixa_Detalhe::DBCHK_GerarDebitoContaClick()
{
    HabilitaEspecieDebito(DBCHK_GerarDebitoConta->isChecked() ? 1 : 0);
}

// A flag of 1 opens the species controls and any other value closes them. The row keeps its
// species either way; emptying it is the work of LimpaEspecieDebito. Disabling the button also
// turns off F3, since eventFilter tests it.
void TF_Tipo_Baixa_Detalhe::HabilitaEspecieDebito(int flag)
{
    const bool on = flag == 1;
    DBEDT_Especie->setEnabled(on);
    ui::setBackground(*DBEDT_Especie, on ? ui::Background::Window : ui::Background::ButtonFace);
    debitSpeciesLabel->setEnabled(on);
    BTN_Especie->setEnabled(on);
}

// Code, key and name describe the same species, so they are emptied together. The row must be in
// editing state when this is called.
void TF_Tipo_Baixa_Detalhe::LimpaEspecieDebito()
{
    db::Query& type = tipoBaixa();
    type.fieldByName(kCodigoEspecieDebito).clear();
    type.fieldByName(kEspecieComissaoDebito).clear();
    type.fieldByName(kNomeEspecieDebito).clear();
}

// Returns true when the species is refused, and the user has then already been told, so the caller
// shows no message of its own. For code 12 and operation D, a visible row with OPERACAO D gives
// false; a row 12 with another operation, or one that is not visible, gives true.
bool TF_Tipo_Baixa_Detalhe::EspecieForaDaOperacao(const QString& operacao, const QString& descricaoOperacao,
                                                   const db::Value& codigoEspecie)
{
    auto species = std::make_unique<db::Query>(nullptr, session::kDatabaseName);
    species->setSql(QStringLiteral("SELECT 1 FROM NORVA_FIN.ESPECIE_COMISSAO \n"
                                   " WHERE CODIGO_ESPECIE = :CODIGO_ESPECIE\n"
                                   "   AND OPERACAO = :OPERACAO\n"
                                   "   AND VISIBILIDADE_ACORDO = 1"));
    // Bound as text in the form given by speciesCodeText, so a numeric 12.0 is searched as 12.
    species->paramByName(QStringLiteral("CODIGO_ESPECIE")).setAsString(speciesCodeText(codigoEspecie));
    species->paramByName(QStringLiteral("OPERACAO")).setAsString(operacao);
    species->open();
    const bool found = !species->isEmpty();
    species->close();
    if (found)
        return false;
    ui::showMessage(tr("Não é possivel selecionar a Espécie %1 diferente da Operacao Permitida %2")
                        .arg(speciesCodeText(codigoEspecie), descricaoOperacao),
                    ui::MessageIcon::Error);
    return true;
}

// Finds the species' key from its code. DBEDT_EspecieExit calls it after its checks, when the code
// is known to exist.
db::Value TF_Tipo_Baixa_Detalhe::SequencialEspecieComissao(const db::Value& codigoEspecie)
{
    return session::BuscaValor(QStringLiteral("NORVA_FIN.ESPECIE_COMISSAO"), QStringLiteral("SEQUENCIAL_ESPECIE_COMISSAO"),
                               QStringLiteral("CODIGO_ESPECIE"), QString(), db::Value(speciesCodeText(codigoEspecie)));
}

void TF_Tipo_Baixa_Detalhe::BTN_EspecieClick()
{
    // The button accepts no focus, so the edit receives it whether the lookup was started by a
    // click or by F3.
    DBEDT_Especie->setFocus();
    db::Query& type = tipoBaixa();
    // A row shown for viewing only is not written into.
    if (!type.editing())
        return;
    framework::TF_PesquisaGlobal5* lookup = framework::F_PesquisaGlobal5;
    if (!lookup)
        throw std::logic_error("The module's lookup dialog is not there");
    const db::Value picked = lookup->Open(debitSpeciesLookup(), 1, 2, 1, framework::pgWordSearch, QString());
    // A null result means nothing was picked, and the row keeps the species it had.
    if (picked.isNull())
        return;
    type.fieldByName(kCodigoEspecieDebito).setValue(picked);
    // The picked code was written by the program, so the exit check is called directly to fill the
    // name and key. If it refuses the species, its Abort leaves this method too.
    DBEDT_EspecieExit(BTN_Especie);
}

// The species check: the name of the code typed or picked, and the refusal
// of a species that is not a selectable debit.
void TF_Tipo_Baixa_Detalhe::DBEDT_EspecieExit(QObject*)
{
    db::Query& type = tipoBaixa();
    const db::Field& codeField = type.fieldByName(kCodigoEspecieDebito);
    if (codeField.isNull() || codeField.asString().trimmed().isEmpty())
        return;
    const db::Value code = codeField.value();
    // The search is by code alone, without the debit condition. A species that exists but is not a
    // selectable debit is therefore found here and gets the more exact message of
    // EspecieForaDaOperacao below.
    const db::Value name = session::BuscaValor(QStringLiteral("NORVA_FIN.ESPECIE_COMISSAO"), QStringLiteral("NOME"),
                                               QStringLiteral("CODIGO_ESPECIE"), QString(),
                                               db::Value(speciesCodeText(code)));
    if (name.isNull()) {
        ui::showMessage(tr("Espécie de Débito não localizado ou não cadastrado!"), ui::MessageIcon::Warning);
        type.fieldByName(kCodigoEspecieDebito).clear();
        type.fieldByName(kNomeEspecieDebito).clear();
        DBEDT_Especie->setFocus();
        return;
    }
    type.fieldByName(kNomeEspecieDebito).setValue(name);
    // The name is already in the row at this point, so a refusal has to empty it along with the
    // code.
    if (EspecieForaDaOperacao(QStringLiteral("D"), tr("Débito"), code)) {
        LimpaEspecieDebito();
        DBEDT_Especie->setFocus();
        // Stops the action that led here without a further message, as the refusal has been shown.
        // The fields are cleared and the focus returned first, because nothing after the throw
        // runs.
        throw db::Abort();
    }
    // The key is stored last, once the code has passed both checks, so a refused species never
    // gets its key into the row.
    type.fieldByName(kEspecieComissaoDebito).setValue(SequencialEspecieComissao(code));
}

} // namespace norva::writeoff
