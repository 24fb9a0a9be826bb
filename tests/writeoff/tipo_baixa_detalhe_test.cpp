// The write-off type editor driven offscreen on the demo database: what each
// type shows and enables, the locks of an existing type, the grain and
// cooperative boxes by company and configuration, and the debit species
// with its look-up and both refusals.

#include "tipo_baixa_detalhe_fixture.h"

#include "platform/ui/controls/db_background.h"
#include "framework/lookups/word_search_panel.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_radio_group.h"
#include "platform/ui/controls/db_text.h"
#include "platform/ui/controls/db_type_selector.h"
#include "writeoff/type_codes.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace norva;
using test_support::TipoBaixaDetalheFixture;
using writeoff::TF_Tipo_Baixa_Detalhe;

namespace {

const QString kNotFound = QStringLiteral("Espécie de Débito não localizado ou não cadastrado!");

// Builds the refusal text with the code placed in it as given, so "13" yields "... a Espécie 13
// diferente da ...". Tests compare it with the whole prompt, so spelling, accents and spaces all
// count.
QString outsideOperation(const char* code)
{
    return QStringLiteral("Não é possivel selecionar a Espécie ") + QString::fromUtf8(code)
        + QStringLiteral(" diferente da Operacao Permitida Débito");
}

// Picks a type in the selector as the user does.
void pickType(TF_Tipo_Baixa_Detalhe& f, const char* code)
{
    // The selector works with positions, so the code is translated first, and a negative result
    // stops the helper before anything is emitted. A failed ASSERT leaves only this function: the
    // calling test goes on.
    const int position = writeoff::typePosition(QString::fromLatin1(code));
    ASSERT_GE(position, 0);
    // Emitting the signal only runs what is connected to it and does not move the selector by
    // itself. The check after it therefore requires the editor's own handling to have put the
    // selector on the chosen type.
    emit f.typeSelector->activated(position);
    ASSERT_EQ(f.typeSelector->position(), position);
}

// Asks whether the tab is offered in the tab bar, not whether it is the current page.
bool bankTabShown(TF_Tipo_Baixa_Detalhe& f)
{
    return f.PageControl1->isTabVisible(TF_Tipo_Baixa_Detalhe::Banco);
}

// Adds nothing to the fixture. It gives the plain tests a suite name of their own, apart from the
// parameterised suites below.
class Detalhe : public TipoBaixaDetalheFixture {};

// What a type shows once chosen on a new row.
struct TypeCase {
    // Also serves as the test's name suffix, so each code may appear once only and must consist of
    // characters GoogleTest accepts in a name.
    const char* code;
    bool bankTab;
    bool receivables;
    bool chequeCompany;
    // This flag and the next one are about being shown, while the two before them are about being
    // enabled. A control can be hidden and still enabled, and the tests check the two separately.
    bool reversalShown;
    bool conversionShown;
};

class ChosenType : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<TypeCase> {};

// The expectations sit in an action that runs while the editor is open, because openNew queues it
// and then opens the window. They would not see the same state after openNew returns.
TEST_P(ChosenType, ShowsAndEnablesItsControls)
{
    const TypeCase& c = GetParam();
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_FALSE(f.typeSelector->isReadOnly()) << "a new row chooses its type";
        pickType(f, c.code);
        EXPECT_EQ(bankTabShown(f), c.bankTab);
        EXPECT_EQ(f.receivablesCheck->isEnabled(), c.receivables);
        EXPECT_EQ(f.chequeCompanyCheck->isEnabled(), c.chequeCompany);
        // isHidden reports whether the control itself was hidden. isVisible would also be false
        // for a control on a tab page that is not the current one, so it could not tell the two
        // apart.
        EXPECT_EQ(!f.commissionReversalCheck->isHidden(), c.reversalShown);
        EXPECT_EQ(!f.conversionCommissionPanel->isHidden(), c.conversionShown);
        EXPECT_TRUE(f.commissionReversalCheck->isEnabled()) << "a new type sets its commission";
        EXPECT_TRUE(f.conversionCommissionPanel->isEnabled());
        // typeField reads the list's own query, so this shows that the choice is written to the
        // row at once, before a save.
        EXPECT_EQ(typeField("TIPO"), QString::fromLatin1(c.code));
    });
    // Checked after the window has closed, so that an error raised while opening or closing the
    // editor counts as well.
    EXPECT_TRUE(errorsShown.empty());
}

// Each special control belongs to few types: the bank tab to C, B, P and A, the cheque-company box
// to B, the reversal to N and the conversion panel to V. Only T loses the receivables box. The
// false for V's cheque-company box depends on the new row starting as C, because V leaves that box
// as it finds it.
INSTANTIATE_TEST_SUITE_P(Types, ChosenType,
                         ::testing::Values(TypeCase{"C", true, true, false, false, false},
                                           TypeCase{"B", true, true, true, false, false},
                                           TypeCase{"N", false, true, false, true, false},
                                           TypeCase{"D", false, true, false, false, false},
                                           TypeCase{"F", false, true, false, false, false},
                                           TypeCase{"V", false, true, false, false, true},
                                           TypeCase{"P", true, true, false, false, false},
                                           TypeCase{"A", true, true, false, false, false},
                                           TypeCase{"R", false, true, false, false, false},
                                           TypeCase{"T", false, false, false, false, false},
                                           TypeCase{"CD", false, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.code); });

// An existing type (demo types 1 to 11, one per code): the selector is
// read-only and the commission controls of N and V are locked.
struct ExistingCase {
    // The key in CODIGO_TIPO_BAIXA to which the fixture moves the list before opening the editor.
    // A key that is not in the demo data fails the test in moveTo.
    int code;
    bool bankTab;
    bool receivables;
    bool reversalShown;
    // Checked even when the box is hidden. Type 1, for example, hides the reversal but must leave
    // it enabled, so the lock is confined to the type it is meant for.
    bool reversalEnabled;
    bool conversionShown;
    bool conversionEnabled;
};

class ExistingType : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<ExistingCase> {};

// The counterpart of the new-row test: the type can no longer be chosen, and the row's stored type
// alone decides what is shown and locked.
TEST_P(ExistingType, KeepsItsTypeAndCommission)
{
    const ExistingCase& c = GetParam();
    openExisting(c.code, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_TRUE(f.typeSelector->isReadOnly());
        EXPECT_EQ(bankTabShown(f), c.bankTab);
        EXPECT_EQ(f.receivablesCheck->isEnabled(), c.receivables);
        EXPECT_EQ(!f.commissionReversalCheck->isHidden(), c.reversalShown);
        EXPECT_EQ(f.commissionReversalCheck->isEnabled(), c.reversalEnabled);
        EXPECT_EQ(!f.conversionCommissionPanel->isHidden(), c.conversionShown);
        EXPECT_EQ(f.conversionCommissionPanel->isEnabled(), c.conversionEnabled);
        // The group is checked as well as its panel because the user acts on the group. In Qt,
        // disabling a parent also disables the widgets inside it.
        EXPECT_EQ(f.cxDBRadioGroup3->isEnabled(), c.conversionEnabled);
        // The editor must open on this tab with the cursor in the description, whichever type is
        // loaded and whether or not it has a bank tab.
        EXPECT_EQ(f.PageControl1->currentIndex(), TF_Tipo_Baixa_Detalhe::Configuracoes);
        EXPECT_EQ(QApplication::focusWidget(), f.descriptionEdit);
    });
    EXPECT_TRUE(errorsShown.empty());
    // questions() picks out only the prompts of the question kind, so a plain message would not
    // fail this line.
    EXPECT_TRUE(questions().isEmpty()) << "showing a type changes nothing in it";
}

// Type 3 is the one row with a shown but locked reversal, and type 6 the one with a shown but
// locked conversion panel. Type 10 is the one with receivables disabled. The other rows prove that
// those locks do not spread.
INSTANTIATE_TEST_SUITE_P(DemoTypes, ExistingType,
                         ::testing::Values(ExistingCase{1, true, true, false, true, false, true},
                                           ExistingCase{2, true, true, false, true, false, true},
                                           ExistingCase{3, false, true, true, false, false, true},
                                           ExistingCase{4, false, true, false, true, false, true},
                                           ExistingCase{6, false, true, false, true, true, false},
                                           ExistingCase{8, true, true, false, true, false, true},
                                           ExistingCase{10, false, false, false, true, false, true},
                                           ExistingCase{11, false, true, false, true, false, true}),
                         [](const auto& info) { return std::to_string(info.param.code); });

// Three radio groups share the single field GERAR_ESTORNO_COMISSAO, each standing for some of its
// values. An index of -1 means that the stored value belongs to another group, so at most one
// group may show a selection.
TEST_F(Detalhe, ConversionOptionsShowTheStoredHandlingOnly)
{
    openExisting(6, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_EQ(f.cxDBRadioGroup1->selectedIndex(), -1);
        EXPECT_EQ(f.cxDBRadioGroup2->selectedIndex(), -1);
        EXPECT_EQ(f.cxDBRadioGroup3->selectedIndex(), 0) << "type 6 transfers the commission (2)";
    });
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        pickType(f, "V");
        // This option stores 1. The group that shows 2 for type 6 must stay unselected, and so
        // must the first group, though neither was clicked.
        f.cxDBRadioGroup2->option(0)->click();
        EXPECT_EQ(typeField("GERAR_ESTORNO_COMISSAO"), QStringLiteral("1"));
        EXPECT_EQ(f.cxDBRadioGroup1->selectedIndex(), -1);
        EXPECT_EQ(f.cxDBRadioGroup2->selectedIndex(), 0);
        EXPECT_EQ(f.cxDBRadioGroup3->selectedIndex(), -1);
    });
}

// V neither enables nor disables the cheque-company box, so the result depends on the type picked
// before it. B enables the box and V keeps it enabled; C disables it and V keeps it disabled. Code
// that set the box for V either way would fail one of the two halves.
TEST_F(Detalhe, ChequeCompanyIsLeftAsItWasForConversion)
{
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        pickType(f, "B");
        pickType(f, "V");
        EXPECT_TRUE(f.chequeCompanyCheck->isEnabled()) << "after B";
        pickType(f, "C");
        pickType(f, "V");
        EXPECT_FALSE(f.chequeCompanyCheck->isEnabled()) << "after C";
    });
}

// Picking another type must not carry a commission choice over to a type that does not show the
// control for it.
TEST_F(Detalhe, LeavingCancellationClearsTheCommissionReversal)
{
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        pickType(f, "N");
        f.commissionReversalCheck->click();
        EXPECT_EQ(typeField("GERAR_ESTORNO_COMISSAO"), QStringLiteral("1"));
        // The click under N stored 1, so the 0 expected after this pick can only come from the
        // change of type.
        pickType(f, "B");
        EXPECT_EQ(typeField("GERAR_ESTORNO_COMISSAO"), QStringLiteral("0"));
        // Conversion keeps the value; a transfer chosen there goes on B.
        pickType(f, "V");
        f.cxDBRadioGroup3->option(0)->click();
        // The reset is not tied to leaving N: a choice made in the conversion panel under V is
        // also back to 0 once D is picked.
        pickType(f, "D");
        EXPECT_EQ(typeField("GERAR_ESTORNO_COMISSAO"), QStringLiteral("0"));
    });
}

TEST_F(Detalhe, ThirdPartyChequeClearsAndLocksReceivables)
{
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        // The starting 1 is asserted because the 0 expected after T would otherwise prove nothing.
        EXPECT_EQ(typeField("RECEBER"), QStringLiteral("1")) << "new-row default";
        pickType(f, "T");
        EXPECT_EQ(typeField("RECEBER"), QStringLiteral("0"));
        EXPECT_FALSE(f.receivablesCheck->isChecked());
        EXPECT_FALSE(f.receivablesCheck->isEnabled());
        // Leaving T must unlock the box again. Only the lock is checked here, not which value the
        // field then holds.
        pickType(f, "C");
        EXPECT_TRUE(f.receivablesCheck->isEnabled());
    });
}

// "Contas a Pagar" and the customer debit: the species edit follows "Contas a Pagar"
// when the form is shown, and the debit box when it is clicked.
TEST_F(Detalhe, PayablesAndCustomerDebitDriveTheSpeciesEdit)
{
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        // These two starting states are what the clicks below count from, so a change in the
        // new-row defaults stops the action here. The ASSERT leaves only the lambda, not the whole
        // test.
        ASSERT_TRUE(f.DBCheckBox6->isChecked());
        ASSERT_FALSE(f.DBCHK_GerarDebitoConta->isChecked());
        EXPECT_TRUE(f.DBEDT_Especie->isEnabled()) << "payables checked at show";
        EXPECT_EQ(ui::backgroundOf(*f.DBEDT_Especie), ui::Background::Window);
        // The first click checks the debit box, and the edit, already enabled, stays so. The
        // second unchecks it and must disable the edit, its button and its label although payables
        // is still checked: the last box clicked decides.
        f.DBCHK_GerarDebitoConta->click();
        EXPECT_TRUE(f.DBEDT_Especie->isEnabled());
        f.DBCHK_GerarDebitoConta->click();
        EXPECT_FALSE(f.DBEDT_Especie->isEnabled());
        EXPECT_FALSE(f.BTN_Especie->isEnabled());
        EXPECT_FALSE(f.debitSpeciesLabel->isEnabled());
        // The background is set along with the enabled state: Window while the edit can be used,
        // ButtonFace while it cannot.
        EXPECT_EQ(ui::backgroundOf(*f.DBEDT_Especie), ui::Background::ButtonFace);

        // Unchecking payables writes 0 to the row and disables the boxes that depend on it, the
        // customer debit among them.
        f.DBCheckBox6->click();
        EXPECT_EQ(typeField("PAGAR"), QStringLiteral("0"));
        EXPECT_FALSE(f.printChequeCheck->isEnabled());
        EXPECT_FALSE(f.receiptNumberCheck->isEnabled());
        EXPECT_FALSE(f.DBCHK_GerarDebitoConta->isEnabled());
        // The debit box is still unchecked after its two clicks, so the edit is enabled here by
        // payables alone.
        f.DBCheckBox6->click();
        EXPECT_TRUE(f.printChequeCheck->isEnabled());
        EXPECT_TRUE(f.DBEDT_Especie->isEnabled()) << "payables checked again";
    });
}

// Pairs a company with an existing type, because the grain box depends on both.
struct GrainCase {
    int company;
    int type;
    bool shown;
};

class GrainReceipt : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<GrainCase> {};

// The fixture has already built the form when the company is set, so the editor must find out the
// company's line of business later than in its constructor.
TEST_P(GrainReceipt, OnlyForCashInAnAgribusinessCompany)
{
    const GrainCase& c = GetParam();
    setCompany(c.company);
    openExisting(c.type, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_EQ(!f.grainReceiptCheck->isHidden(), c.shown);
        // Checks the editor's own reading of the company apart from the box, so a failure shows
        // which of the two conditions went wrong.
        EXPECT_EQ(f.ramoAtividade() == QLatin1String("AGRI"), c.company == 2);
    });
}

// Only company 2 with type 4 shows the box. Companies 1 and 3 fail on the company with the same
// type, and type 1 fails on the type within company 2.
INSTANTIATE_TEST_SUITE_P(Companies, GrainReceipt,
                         ::testing::Values(GrainCase{1, 4, false}, GrainCase{2, 4, true}, GrainCase{2, 1, false},
                                           GrainCase{3, 4, false}),
                         [](const auto& info) {
                             // The suffix joins both numbers, as in Company2Type4, because neither
                             // is unique in the list on its own.
                             return "Company" + std::to_string(info.param.company) + "Type"
                                 + std::to_string(info.param.type);
                         });

// The box must follow each pick while the editor is open, not just the type found at opening:
// hidden for C, shown for D and hidden again for B.
TEST_F(Detalhe, GrainReceiptFollowsTheChosenTypeInAnAgribusinessCompany)
{
    setCompany(2);
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_TRUE(f.grainReceiptCheck->isHidden()) << "a new type starts as C";
        pickType(f, "D");
        EXPECT_FALSE(f.grainReceiptCheck->isHidden());
        pickType(f, "B");
        EXPECT_TRUE(f.grainReceiptCheck->isHidden());
    });
}

struct CooperativeCase {
    const char* name;
    // SQL run before the editor opens to bring the configuration into the state under test. An
    // empty string runs nothing and keeps the demo configuration.
    const char* setUp;
    bool shown;
};

class Cooperative : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<CooperativeCase> {};

TEST_P(Cooperative, ShownOnlyWhenTheConfigurationSaysSo)
{
    const CooperativeCase& c = GetParam();
    // Looks at the first character, which is the terminating zero for an empty string, so no empty
    // statement is sent to the database.
    if (*c.setUp)
        execute(QString::fromLatin1(c.setUp));
    openExisting(1, [&](TF_Tipo_Baixa_Detalhe& f) { EXPECT_EQ(!f.cooperativeCheck->isHidden(), c.shown); });
    // Matters most for NoRow: a configuration table without a row must simply hide the box and not
    // open the error window.
    EXPECT_TRUE(errorsShown.empty());
}

// Off and NoRow reach the same result by different ways, a stored 0 and no row to read.
INSTANTIATE_TEST_SUITE_P(
    Configuration, Cooperative,
    ::testing::Values(CooperativeCase{"InUse", "", true},
                      CooperativeCase{"Off", "UPDATE NORVA.CONFIG_NORVA SET UTILIZA_COOPERADO = 0", false},
                      CooperativeCase{"NoRow", "DELETE FROM NORVA.CONFIG_NORVA", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The species check when the focus leaves the edit. Type 2 is a bank type
// with the customer debit and species DCV (key 1).
struct SpeciesCase {
    const char* name;
    // What the user types. The code, name and key fields below are what the row must hold once the
    // focus has tried to leave.
    const char* typed;
    const char* message; // empty: none
    // Compared only when a message is expected, so its value in the rows without one has no
    // effect.
    ui::MessageIcon icon;
    const char* code;
    const char* speciesName;
    // The key as text, because typeField returns text. An empty string means that the check must
    // clear it.
    const char* key;
    bool focusKept;
};

class SpeciesCheck : public TipoBaixaDetalheFixture, public ::testing::WithParamInterface<SpeciesCase> {};

// Moving the focus away triggers the check, so the test types, leaves the edit and then looks at
// the row, the label beside it and where the focus ended up.
TEST_P(SpeciesCheck, NamesOrRefusesTheTypedCode)
{
    const SpeciesCase& c = GetParam();
    // A numeric code, as older species have: the message shows it as typed
    // by the table, never as 12.0.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, "
                           "NOME, OPERACAO, VISIBILIDADE_ACORDO) VALUES (12, '12', 'Crédito Doze', 'C', 1)"));
    QWidget* focus = nullptr;
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        typeInto(*f.DBEDT_Especie, QString::fromUtf8(c.typed));
        f.descriptionEdit->setFocus();
        // Read after setFocus has returned: a refusal has by then put the focus back in the
        // species edit, while an accepted code leaves it in the description.
        focus = QApplication::focusWidget();
        EXPECT_EQ(focus == f.DBEDT_Especie, c.focusKept);
        EXPECT_EQ(typeField("CODIGO_ESPECIE_DEBITO"), QString::fromUtf8(c.code));
        EXPECT_EQ(typeField("NOME_ESPECIE_DEBITO"), QString::fromUtf8(c.speciesName));
        EXPECT_EQ(typeField("ESPECIE_COMISSAO_DEBITO"), QString::fromUtf8(c.key));
        // The label must show the same name as the row, including the empty name after a refusal.
        EXPECT_EQ(f.debitSpeciesName->text(), QString::fromUtf8(c.speciesName));
        f.Cancela();
    });
    if (*c.message) {
        // Exactly one prompt is required, so the focus returning to the edit must not start the
        // check a second time. The ASSERT also guards the index on the next lines.
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompts.shown[0].icon, c.icon);
    } else {
        EXPECT_TRUE(messages().isEmpty());
    }
    EXPECT_TRUE(errorsShown.empty());
}

// The outcomes differ in what they leave in the row, which starts with key 1. An accepted DEC
// replaces all three values. An unknown code clears code and name but keeps key 1, a refused
// species clears all three, and an emptied edit keeps both name and key. The numeric case relies
// on the species 12 that the test inserts.
INSTANTIATE_TEST_SUITE_P(
    Codes, SpeciesCheck,
    ::testing::Values(
        SpeciesCase{"SelectableDebit", "DEC", "", ui::MessageIcon::Information, "DEC",
                    "Débito de Estorno de Comissão", "4", false},
        SpeciesCase{"Unknown", "XYZ", "Espécie de Débito não localizado ou não cadastrado!", ui::MessageIcon::Warning,
                    "", "", "1", true},
        SpeciesCase{"Credit", "CCV", "Não é possivel selecionar a Espécie CCV diferente da Operacao Permitida Débito",
                    ui::MessageIcon::Error, "", "", "", true},
        SpeciesCase{"HiddenDebit", "DCI",
                    "Não é possivel selecionar a Espécie DCI diferente da Operacao Permitida Débito",
                    ui::MessageIcon::Error, "", "", "", true},
        SpeciesCase{"NumericCredit", "12",
                    "Não é possivel selecionar a Espécie 12 diferente da Operacao Permitida Débito",
                    ui::MessageIcon::Error, "", "", "", true},
        SpeciesCase{"Empty", "", "", ui::MessageIcon::Information, "", "Débito de Comissão de Venda", "1", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the form's two routines directly, without opening the editor. A double such as 12.0 has to
// match the stored text '12'; turned into "12.0" it would find no species.
TEST_F(Detalhe, SpeciesRoutinesTakeANumericCodeInItsShortestForm)
{
    execute(QStringLiteral("INSERT INTO NORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, "
                           "NOME, OPERACAO, VISIBILIDADE_ACORDO) VALUES (12, '12', 'Débito Doze', 'D', 1)"));
    execute(QStringLiteral("INSERT INTO NORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, "
                           "NOME, OPERACAO, VISIBILIDADE_ACORDO) VALUES (13, '13', 'Crédito Treze', 'C', 1)"));
    // False means that the species is allowed, and the routine must then stay silent. True comes
    // with the message already shown, as species 13 proves below with its credit operation.
    EXPECT_FALSE(form->EspecieForaDaOperacao(QStringLiteral("D"), QStringLiteral("Débito"), db::Value(12.0)));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(form->SequencialEspecieComissao(db::Value(12.0)), db::Value(12));

    EXPECT_TRUE(form->EspecieForaDaOperacao(QStringLiteral("D"), QStringLiteral("Débito"), db::Value(13.0)));
    EXPECT_EQ(messages(), QStringList{outsideOperation("13")});
    EXPECT_EQ(prompts.shown.back().icon, ui::MessageIcon::Error);
}

// A Brazilian user never types the accents of a search word: "deb" in
// capitals finds both "Débito" species by their names.
TEST_F(Detalhe, SpeciesLookUpFindsAccentedNamesWithoutAccents)
{
    // Declared outside the actions because it is filled while the look-up is open and compared
    // after both windows have closed.
    QStringList found;
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        // The action has to be queued before the click on the button, since the look-up is modal
        // and the click does not return until it has closed.
        onShow(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog&) {
            speciesLookup().searchPanel->upperCaseOption->setChecked(true);
            speciesLookup().searchPanel->searchEdit->setText(QStringLiteral("deb"));
            QTest::keyClick(speciesLookup().searchPanel->searchEdit, Qt::Key_Return);
            // The rows are read after Return has run the search and before the look-up is
            // cancelled.
            found = firstColumn(*speciesLookup().query);
            QTest::mouseClick(speciesLookup().cancelButton, Qt::LeftButton);
        });
        f.BTN_Especie->click();
        f.Cancela();
    });
    // Sorted so that the test depends on which species are found and not on the order in which the
    // look-up lists them.
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("DCV"), QStringLiteral("DEC")}));
}

// Each choice differs from what the row held before, from DCV with key 1 to DEC with key 4 and
// back, so a look-up that filled nothing in would be noticed.
TEST_F(Detalhe, SpeciesLookUpOffersSelectableDebitsAndFillsTheRow)
{
    QStringList offered;
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        onShow(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog&) {
            // Reading the offered codes runs the query to its end. pick starts again from the
            // first row, so it can follow directly.
            offered = firstColumn(*speciesLookup().query);
            pick(*speciesLookup().grid, *speciesLookup().okButton, QStringLiteral("DEC"));
        });
        f.BTN_Especie->click();
        EXPECT_EQ(typeField("CODIGO_ESPECIE_DEBITO"), QStringLiteral("DEC"));
        EXPECT_EQ(typeField("NOME_ESPECIE_DEBITO"), QStringLiteral("Débito de Estorno de Comissão"));
        EXPECT_EQ(typeField("ESPECIE_COMISSAO_DEBITO"), QStringLiteral("4"));

        // F3 in the species edit opens the same look-up.
        onShow(QStringLiteral("F_PesquisaGlobal5"),
               [&](QDialog&) { pick(*speciesLookup().grid, *speciesLookup().okButton, QStringLiteral("DCV")); });
        // The key is sent to the edit itself, and like the click it returns only when the look-up
        // has closed, so the row can be read on the next line.
        QTest::keyClick(f.DBEDT_Especie, Qt::Key_F3);
        EXPECT_EQ(typeField("CODIGO_ESPECIE_DEBITO"), QStringLiteral("DCV"));
        EXPECT_EQ(typeField("ESPECIE_COMISSAO_DEBITO"), QStringLiteral("1"));

        // A cancelled look-up changes nothing.
        onShow(QStringLiteral("F_PesquisaGlobal5"),
               [&](QDialog&) { QTest::mouseClick(speciesLookup().cancelButton, Qt::LeftButton); });
        f.BTN_Especie->click();
        EXPECT_EQ(typeField("CODIGO_ESPECIE_DEBITO"), QStringLiteral("DCV"));
        EXPECT_EQ(typeField("ESPECIE_COMISSAO_DEBITO"), QStringLiteral("1"));
        f.Cancela();
    });
    offered.sort();
    // Exact equality also proves what is left out: the credit CCV and the debit DCI, which the
    // typed check refuses, must not be offered.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("DCV"), QStringLiteral("DEC")}));
    EXPECT_TRUE(messages().isEmpty());
}

// A save started while the species edit holds a refused code runs the check
// once and is abandoned: nothing reaches the database.
TEST_F(Detalhe, SaveFromTheSpeciesEditRunsTheCheckAndStops)
{
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        typeInto(*f.DBEDT_Especie, QStringLiteral("CCV"));
        // The click comes while the edit still holds the unchecked code, so the check has to run
        // on the way to the save and stop it.
        QTest::mouseClick(f.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible()) << "the editor stays open";
        EXPECT_TRUE(Q_Tipo_Baixa->editing());
        f.Cancela();
    });
    // A list of one message also rules out a second refusal, once for leaving the edit and once
    // for saving.
    EXPECT_EQ(messages(), QStringList{outsideOperation("CCV")});
    // The helper returns the first value of the query as a number, here the stored species key and
    // not a count. It reads through another session, so 1 means that the committed row still has
    // its old species.
    EXPECT_EQ(committedCount(QStringLiteral(
                  "SELECT ESPECIE_COMISSAO_DEBITO FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 2")),
              1);
    EXPECT_TRUE(errorsShown.empty());
}

// A description longer than its column (VARCHAR2(60)) is refused by the
// database when the edit is saved, as Oracle refuses it, and the error
// window says so in the user's words; the record stays in edit and nothing
// is stored.
TEST_F(Detalhe, ADescriptionLongerThanItsColumnIsRefusedWithTheTranslatedMessage)
{
    // One character over the limit, the shortest text that must be refused. A plain D takes one
    // byte, so the length is 61 whether characters or bytes are counted.
    const QString description = QString(61, u'D');
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        typeInto(*f.descriptionEdit, description);
        QTest::mouseClick(f.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible()) << "the editor stays open";
        EXPECT_TRUE(Q_Tipo_Baixa->editing());
        // The refusal must not cut or reset the text, so that the user can shorten it and save
        // again.
        EXPECT_EQ(typeField("DESCRICAO"), description) << "what the user typed is kept";
        f.Cancela();
    });
    // The ASSERT keeps front() from being called on an empty list if no error window was opened.
    ASSERT_EQ(errorsShown.size(), 1u);
    EXPECT_EQ(errorsShown.front(), QStringLiteral("O valor informado para DESCRICAO tem 61 caracteres; o máximo é 60."));
    // Counts over the whole table, so the long text must not have reached another row either.
    EXPECT_EQ(committedCount(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA WHERE LENGTH(DESCRICAO) > 60")),
              0);
}

// Renders the editor on each tab for a person to look at, when asked:
// EDITOR_RENDER_DIR names the folder of the pictures.
TEST_F(Detalhe, RendersEachTab)
{
    // An unset variable and an empty one both give an empty string, and either skips the test.
    const QString folder = qEnvironmentVariable("EDITOR_RENDER_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "EDITOR_RENDER_DIR not set";
    // Creates missing parent folders too, and an existing folder is no error.
    QDir().mkpath(folder);
    // Each tab on a demo type whose list on it has rows.
    const struct {
        // Becomes part of the file name, as in F_Tipo_Baixa_Detalhe_Banco.png, so it must be
        // unique or one picture overwrites another. That is why the two extra views of the
        // Configuracoes tab, for types 3 and 6, have names of their own.
        const char* name;
        TF_Tipo_Baixa_Detalhe::Tab tab;
        int type;
    } pictures[] = {{"Configuracoes", TF_Tipo_Baixa_Detalhe::Configuracoes, 2},
                    {"Usuarios", TF_Tipo_Baixa_Detalhe::Usuarios, 4},
                    {"Banco", TF_Tipo_Baixa_Detalhe::Banco, 2},
                    {"EspeciesCobranca", TF_Tipo_Baixa_Detalhe::EspeciesCobranca, 1},
                    {"Configuracoes_Cancelamento", TF_Tipo_Baixa_Detalhe::Configuracoes, 3},
                    {"Configuracoes_Conversao", TF_Tipo_Baixa_Detalhe::Configuracoes, 6}};
    for (const auto& picture : pictures) {
        openExisting(picture.type, [&](TF_Tipo_Baixa_Detalhe& f) {
            f.showTab(picture.tab);
            // Lets the pending layout and paint events of the newly shown tab run before the
            // picture is taken.
            QApplication::processEvents();
            const QImage image = f.grab().toImage();
            // The .png suffix selects the image format, and save returns false when the file
            // cannot be written, so a bad folder fails the test.
            EXPECT_TRUE(image.save(folder + QStringLiteral("/F_Tipo_Baixa_Detalhe_") + QLatin1String(picture.name)
                                   + QStringLiteral(".png")));
        });
    }
}

} // namespace
