// The default-account editor of a write-off type, driven offscreen on the
// demo database as the type's editor drives it: the defaults of a new row,
// the save checks and what they leave written, the leave handlers, the
// look-ups F3 opens and what they offer.

#include "writeoff/conta_default.h"
#include "support/test_database.h"
#include "writeoff/tipo_baixa_detalhe_conta_default.h"
#include "writeoff/tipo_baixa_query.h"

#include "framework/forms/detail_grid2_fixture.h"
#include "framework/lookups/lookup_fixture.h"
#include "framework/lookups/pesquisa_global.h"
#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/controls/db_text.h"
#include "platform/ui/grid/data_grid.h"
#include "server/database_server.h"
#include "support/write_probe.h"
#include "session/database_routines.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <set>

using namespace norva;
using norva::db::Value;
using norva::test_support::typeInto;
using norva::writeoff::TF_Tipo_Baixa_Detalhe_Conta_Default;

namespace {

// These texts are compared whole with what the editor shows, so the wording, spelling and trailing
// blank all count. The case table below keeps pointers to them, which is why they are objects at
// namespace scope that last as long as the program.
const QString kNotAllowed = QStringLiteral("Histórico Bancário não permitido! ");
const QString kNotDemonstrative =
    QStringLiteral("ATENÇÃO! O Histórico Bancário deve ser do Tipo Demosntrativo. Por favor verifique. ");
const QString kCompanyTaken = QStringLiteral(
    "ATENÇÃO! Esta Empresa já possui Conta Corrente Default neste Tipo de Baixa. Por favor verifique. ");

// Demo types by code.
constexpr int kTypeCheque = 1; // C, no default rows
constexpr int kTypeBanco = 2;  // B, rows for companies 1 and 2; history 3 is its own
constexpr int kTypeAdvances = 8; // A, a row for company 1
constexpr int kTypeNetting = 11; // CD; history 5 is its own

// Stands in for the type's editor: it holds the type query, the query of default accounts, the
// data source and the editor under test. A test positions the queries first, then hands onShow an
// action, then calls NovoRegistro or AlteraRegistro. The action works on the window while that
// call is still running, so results are carried out in locals and checked after it returns.
class ContaDefaultTest : public test_support::LookupFixture {
protected:
    // The steps follow the dependencies: contaDefault is needed by the data source, and the data
    // source by the editor. The lambdas capture the fixture rather than the pointer, so they read
    // tipoBaixa at the moment they are called. The fixture keeps plain pointers and deletes none
    // of them itself; each object is created with the opener as its first argument.
    ContaDefaultTest()
    {
        opener.setObjectName(QStringLiteral("F_Tipo_Baixa_Detalhe"));
        tipoBaixa = writeoff::createTipoBaixaQuery(&opener);
        contaDefault = writeoff::createContaDefaultQuery(&opener, [this] { return tipoBaixa; });
        DS_Conta_Default = new ui::DataSource(&opener, contaDefault);
        DS_Conta_Default->setAutoEdit(false);
        editor = new TF_Tipo_Baixa_Detalhe_Conta_Default(&opener, *DS_Conta_Default, [this] { return tipoBaixa; });
    }

    // The type's editor on one type, its default accounts listed.
    void openType(int code)
    {
        tipoBaixa->open();
        // The loop stops with the cursor on the wanted type, and that position is its result:
        // listDefaults and the editor both read the current row of tipoBaixa. Running off the end
        // means the code does not exist.
        for (tipoBaixa->first(); !tipoBaixa->eof(); tipoBaixa->next()) {
            if (tipoBaixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger() == code)
                break;
        }
        // A failed ASSERT returns from this helper only. The failure is recorded and the list is
        // not opened, but the calling test carries on with its next statement.
        ASSERT_FALSE(tipoBaixa->eof()) << "no type " << code;
        listDefaults();
    }

    // Reads the list afresh for the current row of tipoBaixa, which must therefore be positioned
    // already. The query is closed before its parameter changes and opened again after, so a
    // second call also shows what the database now gives back for rows saved in between.
    void listDefaults()
    {
        contaDefault->close();
        contaDefault->paramByName(QStringLiteral("codigo_tipo_baixa"))
            .setAsFloat(tipoBaixa->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asFloat());
        contaDefault->open();
    }

    // Leaves the cursor of contaDefault on the row, ready for AlteraRegistro, which edits the
    // current row. As with openType, the FAIL ends only this helper and not the test that called
    // it.
    void moveToId(int id)
    {
        for (contaDefault->first(); !contaDefault->eof(); contaDefault->next()) {
            if (contaDefault->fieldByName(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT")).asInteger() == id)
                return;
        }
        FAIL() << "no default row " << id;
    }

    // Reads the current row of contaDefault. Inside a window's action that is the row being
    // entered or edited, unsaved values included; after the window it is whichever row the cursor
    // was left on.
    Value field(const char* name) const { return contaDefault->fieldByName(QLatin1String(name)).value(); }

    // Rows another session sees: only what was committed.
    int committed(const QString& where)
    {
        // A new connection is opened for each count, so nothing of the editor's own session is
        // seen. The condition is appended to the statement as it stands and must be complete SQL,
        // such as "CODIGO_TIPO_BAIXA = 2".
        const auto other = norva::test_support::openTestDatabase(session.host.dir.path(), QStringLiteral("NORVA"));
        return other
            ->queryValue(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT WHERE ") + where)
            .toInt();
    }

    // Moves the focus out of an edit, as Tab does.
    void leave(ui::DBEdit& edit)
    {
        // The focus goes to DBEdit9 when DBEdit1 is left and to DBEdit1 in every other case, so
        // the target always differs from the edit being left. The check afterwards matters because
        // the leave handlers depend on the focus really moving.
        ui::DBEdit* other = &edit == editor->DBEdit1 ? editor->DBEdit9 : editor->DBEdit1;
        other->setFocus();
        ASSERT_FALSE(edit.hasFocus());
    }

    // Sets the company of the test's own database session. It is the one that counts when the
    // row's company is empty: account 12345 then means key 1 under company 1 and key 3 under
    // company 2.
    void setCurrentCompany(int company)
    {
        execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(%1); END;").arg(company));
    }

    // The messages shown, the one error box of a refusal included.
    QStringList errorMessages() const
    {
        // Questions and inputs are passed over; only messages are collected, in the order shown.
        // Each must carry the error icon, so a test that expects an empty list also rules out
        // messages of another kind. The list covers the whole test, not just the last window.
        QStringList texts;
        for (const auto& shown : prompts.shown) {
            if (shown.kind == ui::ScriptedPrompts::Shown::Kind::Message) {
                EXPECT_EQ(shown.icon, ui::MessageIcon::Error) << shown.text.toStdString();
                texts << shown.text;
            }
        }
        return texts;
    }

    QWidget opener;
    db::Query* tipoBaixa = nullptr;
    db::Query* contaDefault = nullptr;
    ui::DataSource* DS_Conta_Default = nullptr;
    TF_Tipo_Baixa_Detalhe_Conta_Default* editor = nullptr;
};

// Two rows are started in one window: the first is saved by B_Novo, the second given up by B_Sair.
// If the first takes key 100, the second takes 101 and the next number drawn is 102, because
// giving up a row does not return its number.
TEST_F(ContaDefaultTest, NewRowTakesAKeyFromTheSequenceTheTypeAndClearedFlags)
{
    openType(kTypeBanco);
    Value firstId, secondId, type, secondType, flagConta, flagHistorico;
    // Both start as true, the opposite of what is expected, so the checks fail if the action never
    // ran.
    bool boxConta = true, boxHistorico = true;
    QWidget* focus = nullptr;
    onShow([&](QDialog&) {
        firstId = field("ID_TIPO_BAIXA_CONTA_DEFAULT");
        type = field("CODIGO_TIPO_BAIXA");
        flagConta = field("PERMITE_ALTERAR_CONTA");
        flagHistorico = field("PERMITE_ALTERAR_HISTORICO");
        boxConta = editor->DBCheckBox1->isChecked();
        boxHistorico = editor->DBCheckBox2->isChecked();
        focus = editor->focusWidget();
        // "&Novo" saves the row as it is (nothing is required) and starts another.
        editor->DBCheckBox1->click();
        editor->B_Novo->click();
        secondId = field("ID_TIPO_BAIXA_CONTA_DEFAULT");
        secondType = field("CODIGO_TIPO_BAIXA");
        EXPECT_FALSE(editor->DBCheckBox1->isChecked());
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);

    EXPECT_GE(firstId.toDouble(), 100.0) << "the demo sequence starts at 100";
    EXPECT_EQ(secondId.toDouble(), firstId.toDouble() + 1);
    // This call draws a number itself, so it has to come after the window is closed; an earlier
    // draw would shift the keys being compared.
    EXPECT_EQ(session::ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TIPO_BAIXA_CONTA_DEFAULT")),
              secondId.toDouble() + 1)
        << "the abandoned second row spent its number";
    EXPECT_EQ(type.toInt(), kTypeBanco);
    EXPECT_EQ(secondType.toInt(), kTypeBanco);
    // Null is ruled out before the numbers are compared: the flags of a new row must hold an
    // actual 0, not merely read as one.
    ASSERT_FALSE(flagConta.isNull());
    ASSERT_FALSE(flagHistorico.isNull());
    EXPECT_EQ(flagConta.toInt(), 0);
    EXPECT_EQ(flagHistorico.toInt(), 0);
    EXPECT_FALSE(boxConta);
    EXPECT_FALSE(boxHistorico);
    EXPECT_EQ(focus, editor->DBEdit1);

    const QString first = QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT = %1").arg(firstId.toInt());
    EXPECT_EQ(committed(first + QStringLiteral(" AND CODIGO_TIPO_BAIXA = 2 AND CODIGO_EMPRESA IS NULL"
                                               " AND PERMITE_ALTERAR_CONTA = 1 AND PERMITE_ALTERAR_HISTORICO = 0")),
              1);
    EXPECT_EQ(committed(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT = %1").arg(secondId.toInt())), 0);
}

// One save: a type, the company and history typed, and the outcome. The history may not be empty,
// because a case that saves puts it straight into the SQL condition that looks for the new row. An
// empty company is allowed and stands for null.
struct SaveCase {
    const char* name;
    int type;
    const char* company;
    const char* history;
    const QString* message; // nullptr: saved
    const char* description;
};

class ContaDefaultSaveChecks : public ContaDefaultTest, public ::testing::WithParamInterface<SaveCase> {};

// Runs one save from typing to database. The description is checked in both outcomes, then a
// refusal must leave the window open, the row still in insert and the committed count unchanged,
// while a success closes the window and adds exactly one row.
TEST_P(ContaDefaultSaveChecks, RefuseWithTheirMessageAndWriteNothing)
{
    const SaveCase& c = GetParam();
    // Each refusal is shown while other users can write.
    test_support::WriteProbe probe(session.host.dir.path());
    // From here the prompts go through the probe first and then on to the scripted ones, so
    // errorMessages still sees them. It refers to the probe and must be declared after it, so that
    // it is destroyed first.
    test_support::ProbingScope probing(probe, prompts);
    openType(c.type);
    const QString ofType = QStringLiteral("CODIGO_TIPO_BAIXA = %1").arg(c.type);
    // Counted before the window opens, since some types already have rows. Type 2 starts with two,
    // so a saved case must end with three and a refused one with two.
    const int before = committed(ofType);
    bool openAfterSave = false;
    bool stillInserting = false;
    QString description;
    onShow([&](QDialog& window) {
        typeInto(*editor->DBEdit1, QString::fromLatin1(c.company));
        // The history is typed last so that its edit still has the focus when the save button is
        // clicked from code, which does not move the focus by itself.
        typeInto(*editor->DBEdit12, QString::fromLatin1(c.history));
        // Saved straight from the history edit: "&Grava" runs its leave handler.
        editor->B_Grava->click();
        openAfterSave = window.isVisible();
        stillInserting = contaDefault->state() == db::Query::State::Insert;
        description = editor->DBText5->text();
        // A refused save leaves the window up and the action has to end it; after a successful one
        // it is already closed and there is nothing to leave.
        if (openAfterSave)
            editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);

    EXPECT_EQ(description, QString::fromUtf8(c.description)) << "the leave handler ran before the checks";
    if (c.message) {
        EXPECT_EQ(errorMessages(), QStringList{*c.message});
        EXPECT_TRUE(openAfterSave);
        EXPECT_TRUE(stillInserting);
        EXPECT_EQ(committed(ofType), before);
    } else {
        EXPECT_EQ(errorMessages(), QStringList{});
        EXPECT_FALSE(openAfterSave);
        // The new row (keys from the sequence start at 100), as typed.
        const QString company =
            *c.company ? QStringLiteral(" = ") + QLatin1String(c.company) : QStringLiteral(" IS NULL");
        // For CompanyWithoutARow this asks for type 2, a key of at least 100, company 3 and
        // history 1. An empty company becomes IS NULL, because in SQL a comparison with = never
        // matches a null.
        EXPECT_EQ(committed(ofType + QStringLiteral(" AND ID_TIPO_BAIXA_CONTA_DEFAULT >= 100 AND CODIGO_EMPRESA")
                            + company + QStringLiteral(" AND CODIGO_HISTORICO_BANCARIO = ") + QLatin1String(c.history)),
                  1);
        EXPECT_EQ(committed(ofType), before + 1);
    }
    EXPECT_TRUE(nested.empty()) << "no error window";
    // There is one entry for each prompt shown, so a refusal is tested here and a save that shows
    // nothing leaves the loop without a turn. A false entry means the second session could not
    // write within its short lock wait.
    for (std::size_t i = 0; i < probe.tries.size(); ++i)
        EXPECT_TRUE(probe.tries[i]) << "shown " << i << " waited while the database was locked";
}

// The cases set the rules against each other. History 5 belongs to type 11, so it is refused there
// but accepted for type 2. Type 8 refuses the plain histories 1 and 3 and takes 4, and also 6,
// which has no species. The last case breaks two rules at once, company 1 already taken and
// history 3 its own, and so fixes which message comes first.
const SaveCase kSaveCases[] = {
    {"HistoryOfThisType", kTypeBanco, "", "3", &kNotAllowed, "LIQUIDAÇÃO BANCÁRIA"},
    {"HistoryOfThisNettingType", kTypeNetting, "", "5", &kNotAllowed, "ENCONTRO DE CONTAS"},
    {"HistoryOfAnotherType", kTypeBanco, "", "5", nullptr, "ENCONTRO DE CONTAS"},
    {"AdvancesWithAPlainHistory", kTypeAdvances, "", "1", &kNotDemonstrative, "DEPÓSITO EM CONTA"},
    {"AdvancesWithAnotherTypesPlainHistory", kTypeAdvances, "", "3", &kNotDemonstrative, "LIQUIDAÇÃO BANCÁRIA"},
    {"AdvancesWithADemonstrativeHistory", kTypeAdvances, "", "4", nullptr, "COMPENSAÇÃO DE ADIANTAMENTO"},
    {"AdvancesWithAHistoryWithoutSpecies", kTypeAdvances, "", "6", nullptr, "TARIFAS BANCÁRIAS"},
    {"OtherTypesTakePlainHistories", kTypeCheque, "", "1", nullptr, "DEPÓSITO EM CONTA"},
    // One default per company and type.
    {"SecondRowForACompany", kTypeBanco, "1", "1", &kCompanyTaken, "DEPÓSITO EM CONTA"},
    {"SecondRowForTheAdvancesCompany", kTypeAdvances, "1", "4", &kCompanyTaken, "COMPENSAÇÃO DE ADIANTAMENTO"},
    {"CompanyWithoutARow", kTypeBanco, "3", "1", nullptr, "DEPÓSITO EM CONTA"},
    {"CompanyOfAnotherTypesRow", kTypeCheque, "2", "1", nullptr, "DEPÓSITO EM CONTA"},
    // The type's own history is refused first.
    {"OwnHistoryBeforeTheCompany", kTypeBanco, "1", "3", &kNotAllowed, "LIQUIDAÇÃO BANCÁRIA"},
};

// The case name becomes part of the test's name, so names must be unique within the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ContaDefaultSaveChecks, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo rows of type 2 have companies 1 and 2, so the inserted row is the only one without a
// company until the editor adds another, giving two. Its key, 50, lies below the start of the
// sequence and cannot collide with the new row's.
TEST_F(ContaDefaultTest, RowsWithoutCompanyAreNeverTakenForEachOther)
{
    execute(QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (ID_TIPO_BAIXA_CONTA_DEFAULT, "
                           "CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO_BANCARIO, "
                           "PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO) VALUES (50, 2, NULL, 2, 2, 0, 0)"));
    openType(kTypeBanco);
    onShow([&](QDialog&) {
        typeInto(*editor->DBEdit9, QStringLiteral("55501"));
        typeInto(*editor->DBEdit12, QStringLiteral("2"));
        editor->B_Grava->click();
    });
    editor->NovoRegistro(*contaDefault);
    EXPECT_EQ(errorMessages(), QStringList{});
    EXPECT_EQ(committed(QStringLiteral("CODIGO_TIPO_BAIXA = 2 AND CODIGO_EMPRESA IS NULL")), 2);
}

// Both sides of the one-row-per-company check. Row 1 is saved with its company unchanged, so the
// check must leave out the row being edited. Row 2 is then given company 1, which row 1 holds; the
// save is refused and company 2 stays in the database.
TEST_F(ContaDefaultTest, EditingARowKeepsItsCompanyButCannotTakeAnothersCompany)
{
    openType(kTypeBanco);
    moveToId(1);
    onShow([&](QDialog&) {
        editor->DBCheckBox2->click();
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(*contaDefault);
    EXPECT_EQ(errorMessages(), QStringList{}) << "the row itself is not a second row";
    EXPECT_EQ(committed(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT = 1 AND PERMITE_ALTERAR_HISTORICO = 1")), 1);

    // The cursor has to be placed again, as AlteraRegistro works on the current row and the first
    // edit used row 1.
    moveToId(2);
    bool open = false;
    onShow([&](QDialog& window) {
        typeInto(*editor->DBEdit1, QStringLiteral("1"));
        editor->B_Grava->click();
        open = window.isVisible();
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(*contaDefault);
    EXPECT_TRUE(open);
    EXPECT_EQ(errorMessages(), QStringList{kCompanyTaken});
    EXPECT_EQ(committed(QStringLiteral("ID_TIPO_BAIXA_CONTA_DEFAULT = 2 AND CODIGO_EMPRESA = 2")), 1);
}

struct LeaveCase {
    const char* name;
    int currentCompany;
    const char* company;
    const char* account;
    const char* companyName;
    const char* accountName;
    const char* bank;
    const char* agency;
    int accountKey; // 0: none
};

class ContaDefaultLeaveHandlers : public ContaDefaultTest, public ::testing::WithParamInterface<LeaveCase> {};

// Types a company and an account number, leaving each edit so that its handler runs, and compares
// the names shown and the key stored in the row. The company comes first because the account is
// looked up within it. Nothing is saved: the window is left with B_Sair.
TEST_P(ContaDefaultLeaveHandlers, FillTheNamesOfTheTypedCodes)
{
    const LeaveCase& c = GetParam();
    setCurrentCompany(c.currentCompany);
    openType(kTypeBanco);
    QString companyName, accountName, bank, agency;
    // Starts as a text that is neither null nor a key, so a case expecting no account cannot pass
    // unless the value was really read from the row.
    Value accountKey = QStringLiteral("untouched");
    onShow([&](QDialog&) {
        typeInto(*editor->DBEdit1, QString::fromLatin1(c.company));
        leave(*editor->DBEdit1);
        companyName = editor->DBText1->text();
        // A key left from an earlier account must go when the number is not found.
        contaDefault->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setAsInteger(5);
        typeInto(*editor->DBEdit9, QString::fromLatin1(c.account));
        leave(*editor->DBEdit9);
        accountName = editor->DBText2->text();
        bank = editor->DBText3->text();
        agency = editor->DBText4->text();
        accountKey = field("SEQUENCIAL_CONTA_CORRENTE");
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);

    EXPECT_EQ(companyName, QString::fromUtf8(c.companyName));
    EXPECT_EQ(accountName, QString::fromUtf8(c.accountName));
    EXPECT_EQ(bank, QString::fromUtf8(c.bank));
    EXPECT_EQ(agency, QString::fromUtf8(c.agency));
    if (c.accountKey == 0)
        EXPECT_TRUE(accountKey.isNull()) << accountKey.toString().toStdString();
    else
        EXPECT_EQ(accountKey.toInt(), c.accountKey);
    EXPECT_EQ(errorMessages(), QStringList{}) << "no message";
    EXPECT_TRUE(nested.empty());
}

// Number 12345 exists in company 1 as key 1 and in company 2 as key 3, so the key shows which
// company was searched. Number 98765 belongs to company 2 and must not be found from company 1,
// whether that company is typed or taken from the session. Codes not found give empty names and a
// null key, without a message.
const LeaveCase kLeaveCases[] = {
    {"EmptyCompanyIsTheCurrentOne", 1, "", "12345", "", "Bradesco Movimento", "237 - Bradesco",
     "1234 - Bradesco Centro", 1},
    {"EmptyCompanyFollowsTheSession", 2, "", "12345", "", "BB Custeio Agrícola", "1 - Banco do Brasil",
     "3456 - BB Agro Passo Fundo", 3},
    {"TheRowsCompany", 1, "2", "12345", "Agropecuária Sul", "BB Custeio Agrícola", "1 - Banco do Brasil",
     "3456 - BB Agro Passo Fundo", 3},
    {"NumberOnlyInAnotherCompany", 1, "", "98765", "", "", "", "", 0},
    {"NumberOnlyInAnotherCompanyThanTheRows", 1, "1", "98765", "Norva Comércio de Insumos Ltda", "", "", "", 0},
    {"UnknownCompany", 1, "99", "12345", "", "", "", "", 0},
    {"NoNumber", 1, "3", "", "Transportes Serra Azul S.A.", "", "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ContaDefaultLeaveHandlers, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The account is chosen by number within the row's company, so a company
// changed afterwards takes that company's account of the number, or none.
TEST_F(ContaDefaultTest, ChangingTheCompanyKeepsTheAccountInIt)
{
    openType(kTypeBanco);
    std::vector<std::pair<QString, Value>> seen;
    onShow([&](QDialog&) {
        typeInto(*editor->DBEdit9, QStringLiteral("12345"));
        leave(*editor->DBEdit9);
        seen.emplace_back(editor->DBText2->text(), field("SEQUENCIAL_CONTA_CORRENTE"));
        // The number 12345 stays typed throughout. Company 2 gives key 3, company 3 has no such
        // account and clears the key, and the empty company falls back to the session's company 1
        // and finds key 1 again. That recovery works only if the search uses the number typed and
        // not the key, which was lost one step before.
        for (const char* company : {"2", "3", "", "1"}) {
            typeInto(*editor->DBEdit1, QString::fromLatin1(company));
            leave(*editor->DBEdit1);
            seen.emplace_back(editor->DBText2->text(), field("SEQUENCIAL_CONTA_CORRENTE"));
        }
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);
    // Asserted rather than expected, because the lines below index the vector and would read past
    // its end if the action had stopped early.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], std::make_pair(QStringLiteral("Bradesco Movimento"), Value(1)));
    EXPECT_EQ(seen[1], std::make_pair(QStringLiteral("BB Custeio Agrícola"), Value(3)));
    EXPECT_EQ(seen[2].first, QString());
    EXPECT_TRUE(seen[2].second.isNull());
    EXPECT_EQ(seen[3], std::make_pair(QStringLiteral("Bradesco Movimento"), Value(1)));
    EXPECT_EQ(seen[4], std::make_pair(QStringLiteral("Bradesco Movimento"), Value(1)));
}

// Found and not-found codes alternate, so a description left over from the step before would be
// noticed: 77 must clear the text of 4, and the empty code that of 6.
TEST_F(ContaDefaultTest, LeavingTheHistoryShowsItsDescription)
{
    openType(kTypeBanco);
    QStringList shown;
    onShow([&](QDialog&) {
        for (const char* code : {"4", "77", "6", ""}) {
            typeInto(*editor->DBEdit12, QString::fromLatin1(code));
            leave(*editor->DBEdit12);
            shown << editor->DBText5->text();
        }
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("COMPENSAÇÃO DE ADIANTAMENTO"), QString(),
                                  QStringLiteral("TARIFAS BANCÁRIAS"), QString()}));
}

// Type 1 starts without default rows, so every row counted here was saved by this test. B_Novo
// saves the first and B_Grava the second. Number 98765 is not an account of the current company,
// so the second row is stored with a null key, and no message warns of it.
TEST_F(ContaDefaultTest, RowsAreListedAgainOnlyWithTheirAccount)
{
    openType(kTypeCheque);
    // Empty company, an account of the current company: saved and listed
    // with an empty company. Then an account number of another company only:
    // saved, but not listed once the list is read again.
    onShow([&](QDialog&) {
        typeInto(*editor->DBEdit9, QStringLiteral("12345"));
        typeInto(*editor->DBEdit12, QStringLiteral("1"));
        editor->B_Novo->click();
        typeInto(*editor->DBEdit9, QStringLiteral("98765"));
        typeInto(*editor->DBEdit12, QStringLiteral("2"));
        editor->B_Grava->click();
    });
    editor->NovoRegistro(*contaDefault);
    EXPECT_EQ(errorMessages(), QStringList{});
    EXPECT_EQ(committed(QStringLiteral("CODIGO_TIPO_BAIXA = 1")), 2);
    EXPECT_EQ(committed(QStringLiteral("CODIGO_TIPO_BAIXA = 1 AND SEQUENCIAL_CONTA_CORRENTE = 1")), 1);
    EXPECT_EQ(committed(QStringLiteral("CODIGO_TIPO_BAIXA = 1 AND SEQUENCIAL_CONTA_CORRENTE IS NULL "
                                       "AND CODIGO_HISTORICO_BANCARIO = 2")),
              1);

    // The list must be read again to show the difference: two rows are committed, but the query
    // returns only the one that has an account.
    listDefaults();
    ASSERT_EQ(contaDefault->recordCount(), 1);
    // The account was found through the session's company, yet that company is not written into
    // the row: both its code and its name stay null.
    EXPECT_TRUE(field("CODIGO_EMPRESA").isNull());
    EXPECT_TRUE(field("RAZAO_SOCIAL_EMPRESA").isNull());
    EXPECT_EQ(field("NOME_CONTA").toString(), QStringLiteral("Bradesco Movimento"));
    EXPECT_EQ(field("BANCO").toString(), QStringLiteral("237 - Bradesco"));
    EXPECT_EQ(field("AGENCIA").toString(), QStringLiteral("1234 - Bradesco Centro"));
    EXPECT_EQ(field("DESCRICAO_HISTORICO_BANCARIO").toString(), QStringLiteral("DEPÓSITO EM CONTA"));
}

// One look-up by F3. The result column is counted from 1, so the test subtracts 1 to read it by
// index. Offered is a set and says which values appear, not how many rows there are; pick must be
// one of them.
struct LookupCase {
    const char* name;
    int type;
    const char* edit;
    const char* company; // typed first, for the account look-up
    int resultField;
    std::set<int> offered; // the result column of every row offered
    int pick;
    const char* shownAfter; // the name the leave handler shows
};

class ContaDefaultLookupsByF3 : public ContaDefaultTest, public ::testing::WithParamInterface<LookupCase> {};

// Two windows are nested here. The action for the editor hands onShow a second action, for the
// look-up, and then presses F3; the key press returns once the look-up is closed, so the row, the
// name and the focus can be read straight after it.
TEST_P(ContaDefaultLookupsByF3, OpenTheRowsLookupAndTakeThePick)
{
    const LookupCase& c = GetParam();
    openType(c.type);
    ui::DBEdit* edit = editor->findChild<ui::DBEdit*>(QLatin1String(c.edit));
    ASSERT_TRUE(edit);
    // Pairs each edit with the text its leave handler fills, which shows that a picked value is
    // treated like a typed one.
    ui::DBText* name = edit == editor->DBEdit1 ? editor->DBText1
                       : edit == editor->DBEdit9 ? editor->DBText2
                                                 : editor->DBText5;
    std::set<int> offered;
    QDialog* lookup = nullptr;
    int resultField = 0;
    bool wordSearch = false;
    Value taken;
    QString shownAfter;
    bool focusBack = false;
    onShow([&](QDialog&) {
        typeInto(*editor->DBEdit1, QString::fromLatin1(c.company));
        leave(*editor->DBEdit1);
        onShow([&](QDialog& window) {
            lookup = &window;
            framework::TF_PesquisaGlobal& dialog = *module::F_PesquisaGlobal;
            resultField = dialog.ResultField;
            wordSearch = dialog.WordSearch;
            db::Query& rows = *dialog.Query;
            int pickRow = -1;
            int row = 0;
            // Walks all rows to collect the values and remembers the position of the pick, counted
            // from 0, which is then used as the grid row to click. If values 1, 2, 3 come in that
            // order, picking 3 clicks row 2.
            for (rows.first(); !rows.eof(); rows.next(), ++row) {
                const int value = rows.field(c.resultField - 1).value().toInt();
                offered.insert(value);
                if (value == c.pick)
                    pickRow = row;
            }
            // Returns from the look-up's action only, so no cell is clicked when the wanted value
            // was not offered; the rest of the test still runs.
            ASSERT_GE(pickRow, 0);
            clickCell(*dialog.grid, pickRow, 0);
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        });
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
        taken = contaDefault->fieldByName(edit->dataField()).value();
        shownAfter = name->text();
        focusBack = editor->focusWidget() == edit;
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);

    EXPECT_EQ(lookup, module::F_PesquisaGlobal) << "the shared look-up dialog";
    EXPECT_EQ(resultField, c.resultField);
    EXPECT_TRUE(wordSearch);
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(taken.toInt(), c.pick);
    EXPECT_EQ(shownAfter, QString::fromUtf8(c.shownAfter));
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(nested, std::vector<QString>{});
}

// The account look-up returns the account number, not the key, and is limited to the row's company
// or else the current one. The history look-up leaves out the type's own history: 3 for type 2, 5
// for type 11. For type 8 it offers only 4 and 5, so history 6 is not listed there although it is
// accepted when typed.
const LookupCase kLookupCases[] = {
    {"Company", kTypeBanco, "DBEdit1", "", 1, {1, 2, 3}, 3, "Transportes Serra Azul S.A."},
    {"AccountOfTheRowsCompany", kTypeBanco, "DBEdit9", "2", 1, {12345, 98765}, 98765, "Bradesco Custódia Sul"},
    {"AccountOfTheCurrentCompany", kTypeBanco, "DBEdit9", "", 1, {12345, 55501}, 55501, "Itaú Cobrança"},
    {"HistoryLeavesOutTheTypesOwn", kTypeBanco, "DBEdit12", "", 2, {1, 2, 4, 5, 6}, 6, "TARIFAS BANCÁRIAS"},
    {"HistoryOfNettingLeavesOutItsOwn", kTypeNetting, "DBEdit12", "", 2, {1, 2, 3, 4, 6}, 3, "LIQUIDAÇÃO BANCÁRIA"},
    {"HistoryForAdvancesOnlyDemonstrative", kTypeAdvances, "DBEdit12", "", 2, {4, 5}, 5, "ENCONTRO DE CONTAS"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ContaDefaultLookupsByF3, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Searches twice and then cancels. The first word contains quotes and an OR that would match rows
// if it became part of the statement; as a plain value it matches none. The second, "sul" in lower
// case, finds one company, so the zero before it is not just a search that finds nothing.
TEST_F(ContaDefaultTest, CancelledLookupChangesNothingAndTheSearchWordIsOnlyAValue)
{
    openType(kTypeBanco);
    Value company;
    QString companyName;
    int rowsForQuote = -1;
    int rowsForWord = -1;
    onShow([&](QDialog&) {
        typeInto(*editor->DBEdit1, QStringLiteral("1"));
        leave(*editor->DBEdit1);
        onShow([&](QDialog&) {
            framework::TF_PesquisaGlobal& dialog = *module::F_PesquisaGlobal;
            dialog.searchEdit->setText(QStringLiteral("SUL' OR 'A' LIKE '%"));
            QTest::keyClick(dialog.searchEdit, Qt::Key_Return);
            rowsForQuote = dialog.Query->recordCount();
            dialog.searchEdit->setFocus();
            dialog.searchEdit->setText(QStringLiteral("sul"));
            QTest::keyClick(dialog.searchEdit, Qt::Key_Return);
            rowsForWord = dialog.Query->recordCount();
            QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        });
        editor->DBEdit1->setFocus();
        QTest::keyClick(editor->DBEdit1, Qt::Key_F3);
        company = field("CODIGO_EMPRESA");
        companyName = editor->DBText1->text();
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);
    EXPECT_EQ(rowsForQuote, 0);
    EXPECT_EQ(rowsForWord, 1);
    // Cancelling must leave both the code and the name as they were before F3, although the
    // look-up's query was moved and searched.
    EXPECT_EQ(company.toInt(), 1);
    EXPECT_EQ(companyName, QStringLiteral("Norva Comércio de Insumos Ltda"));
    EXPECT_EQ(nested, std::vector<QString>{});
}

TEST_F(ContaDefaultTest, OtherKeysReachTheEdits)
{
    openType(kTypeBanco);
    QString typed;
    onShow([&](QDialog&) {
        // This action is a tripwire: it fails the test if F4 or Shift+F3 opens a window. Only F3
        // without a modifier may do so.
        onShow([](QDialog&) { ADD_FAILURE() << "a look-up opened"; });
        editor->DBEdit9->setFocus();
        QTest::keyClicks(editor->DBEdit9, QStringLiteral("123"));
        QTest::keyClick(editor->DBEdit9, Qt::Key_F4);
        QTest::keyClick(editor->DBEdit9, Qt::Key_F3, Qt::ShiftModifier);
        typed = editor->DBEdit9->text();
        // Takes the unused tripwire away before the editor is left, so that it cannot run for a
        // window shown later.
        pending = nullptr;
        editor->B_Sair->click();
    });
    editor->NovoRegistro(*contaDefault);
    EXPECT_EQ(typed, QStringLiteral("123"));
}

// Only updating is forbidden here, so the test edits an existing row. The restriction is inserted
// before the editor is opened. Both ways to the look-up are tried, the button's state and the F3
// key, and the row must keep company 1.
TEST_F(ContaDefaultTest, ViewOnlyUserGetsNoLookup)
{
    execute(QStringLiteral("INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                           "VALUES ('NORVA', 0, 1, 0)"));
    openType(kTypeBanco);
    moveToId(1);
    bool buttonEnabled = true;
    onShow([&](QDialog&) {
        onShow([](QDialog&) { ADD_FAILURE() << "a look-up opened"; });
        buttonEnabled = editor->SpeedButton1->isEnabled();
        editor->DBEdit1->setFocus();
        QTest::keyClick(editor->DBEdit1, Qt::Key_F3);
        pending = nullptr;
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(*contaDefault);
    EXPECT_FALSE(buttonEnabled);
    EXPECT_EQ(field("CODIGO_EMPRESA").toInt(), 1);
}

// Every row of the editor sits in the client area under the tool bar, on
// one line, with nothing cut; NORVA_SHOT_DIR keeps a picture of it.
TEST_F(ContaDefaultTest, RowsFitTheClientArea)
{
    openType(kTypeBanco);
    moveToId(1);
    onShow([&](QDialog&) {
        QWidget* area = editor->clientArea();
        // The rectangle is in the area's own coordinates. Comparing it with a widget's geometry
        // makes sense only for direct children, hence the check of the parent in the loop.
        const QRect inside = area->rect();
        const std::vector<std::vector<QWidget*>> rows = {
            {editor->Label1, editor->DBEdit1, editor->SpeedButton1, editor->DBText1},
            {editor->Label2, editor->DBEdit9, editor->b_conta_corrente, editor->DBText2, editor->DBCheckBox1},
            {editor->Label3, editor->DBText3},
            {editor->Label4, editor->DBText4},
            {editor->Label5, editor->DBEdit12, editor->b_historico_bancario, editor->DBText5, editor->DBCheckBox2},
        };
        // Each widget's top must be at or below the bottom of the previous row's first widget. If
        // that label ends at 40, a top of 40 passes and 39 fails. Centres within a row may differ
        // by 2 pixels from the first widget's, which leaves room for rounding between controls of
        // different heights.
        int previousBottom = 0;
        for (const auto& row : rows) {
            const int centre = row.front()->geometry().center().y();
            for (QWidget* widget : row) {
                EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
                EXPECT_EQ(widget->parentWidget(), area) << widget->objectName().toStdString();
                EXPECT_TRUE(inside.contains(widget->geometry())) << widget->objectName().toStdString();
                EXPECT_LE(std::abs(widget->geometry().center().y() - centre), 2) << widget->objectName().toStdString();
                EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << widget->objectName().toStdString();
                EXPECT_GT(widget->geometry().top(), previousBottom - 1) << widget->objectName().toStdString();
            }
            previousBottom = row.front()->geometry().bottom();
        }
        EXPECT_EQ(editor->DBText1->text(), QStringLiteral("Norva Comércio de Insumos Ltda"));
        EXPECT_EQ(editor->DBCheckBox1->text(), QStringLiteral("Permite alteração"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Tipo Baixa Detalhe Conta Corrente Default"));
        const QString dir = qEnvironmentVariable("NORVA_SHOT_DIR");
        // The picture is written only when the variable is set; an ordinary run leaves no file
        // behind.
        if (!dir.isEmpty())
            editor->grab().save(QDir(dir).filePath(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default.png")));
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(*contaDefault);
}

} // namespace
