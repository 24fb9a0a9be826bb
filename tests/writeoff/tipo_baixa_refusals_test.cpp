// The write-off type editor when it refuses: a view-only user saves nothing
// through any path (the editor's buttons, the dependent lists' adds and
// removes with their save-first step), and every refusal is shown while
// other users can still write: the checks come before the write
// transaction, the database's refusals after its rollback.

#include "tipo_baixa_detalhe_fixture.h"
#include "support/test_database.h"

#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/controls/db_type_selector.h"
#include "platform/ui/seams/exception_route.h"
#include "support/refusal_trigger.h"
#include "support/write_probe.h"
#include "writeoff/tipo_baixa_detalhe_conta_default.h"

#include <QAction>
#include <QToolButton>

using namespace norva;
using test_support::TipoBaixaDetalheFixture;
using test_support::typeInto;
using writeoff::TF_Tipo_Baixa_Detalhe;

namespace {

// Compared in full, and as the only message shown, for each way of saving that the first test
// tries.
const QString kViewOnly = QStringLiteral("Este registro está aberto somente para visualização: nada foi gravado.");

// Base of the plain tests and of the parameterised write-lock tests below. Users may alter types
// unless a test calls viewOnlyUser() first.
class TipoBaixaRefusals : public TipoBaixaDetalheFixture {
protected:
    void viewOnlyUser()
    {
        // Forbids updates only; inserts and deletes stay allowed. It has to run before the editor
        // opens, as the tests expect the editor to be view-only from the start.
        execute(QStringLiteral("INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                               "VALUES ('NORVA', 0, 1, 0)"));
    }
    // What the type and its lists hold, as another session sees it.
    QString stored(int code)
    {
        // The result is one line that can be compared as a whole: description, the two check box
        // values, then the four row counts, all separated by "|". A change in any of these parts
        // makes two results differ.
        const QString of = QStringLiteral(" WHERE CODIGO_TIPO_BAIXA = ") + QString::number(code);
        QStringList counts;
        // The counts appear in the result in this order, which helps when reading a failed
        // comparison.
        for (const char* table : {"TIPO_BAIXA_USUARIO", "TIPO_BAIXA_CONTA_CORRENTE", "TIPO_BAIXA_CONTA_DEFAULT",
                                  "TIPO_BAIXA_ESPECIE_COBRANCA"}) {
            counts << QString::number(
                committedCount(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.") + QLatin1String(table) + of));
        }
        // Opened as a separate session so that the editor's pending changes stay out of the
        // result. The description typed in the test would otherwise look like a stored one.
        const auto other = norva::test_support::openTestDatabase(session.host.dir.path(), QStringLiteral("NORVA"));
        return other
                   ->queryValue(QStringLiteral("SELECT DESCRICAO || '|' || UTILIZA_PERMISSAO_USUARIO || '|' || "
                                               "UTILIZA_RESTRICAO_CONTA FROM NORVA_FIN.TIPO_BAIXA")
                                + of)
                   .toString()
               + u'|' + counts.join(u'|');
    }
};

// Type 2 ("BANCO") has a user, a restricted account, default accounts and a
// species listed: every list has a row to remove.
TEST_F(TipoBaixaRefusals, AViewOnlyUserSavesNothingByAnyPath)
{
    viewOnlyUser();
    // With a row in each list, a remove that got through would lower a count. On an empty list the
    // unchanged result would prove nothing.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA_USUARIO VALUES (90, 'JOSE', 2)"));
    execute(QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE VALUES (90, 1, 2)"));
    execute(QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA VALUES (90, 2, 1)"));
    // Taken after the inserts, so the added rows are part of what must stay unchanged.
    const QString before = stored(2);
    // Handlers are listed instead of buttons because the buttons are disabled for this user, and a
    // click on a disabled button never reaches its handler. The refusal has to come from the
    // handlers themselves.
    const struct {
        const char* name;
        std::function<void(TF_Tipo_Baixa_Detalhe&)> run;
    } paths[] = {
        {"Grava", [](TF_Tipo_Baixa_Detalhe& f) { f.Grava(); }},
        {"AddUser", [](TF_Tipo_Baixa_Detalhe& f) { f.b_adicionaClick(); }},
        {"RemoveUser", [](TF_Tipo_Baixa_Detalhe& f) { f.b_excluiClick(); }},
        {"AddAccount", [](TF_Tipo_Baixa_Detalhe& f) { f.b_adiciona1Click(); }},
        {"RemoveAccount", [](TF_Tipo_Baixa_Detalhe& f) { f.b_exclui1Click(); }},
        {"AddDefaultAccount", [](TF_Tipo_Baixa_Detalhe& f) { f.SpeedButton1Click(); }},
        {"ModifyDefaultAccount", [](TF_Tipo_Baixa_Detalhe& f) { f.b_modificaClick(); }},
        {"RemoveDefaultAccount", [](TF_Tipo_Baixa_Detalhe& f) { f.SpeedButton2Click(); }},
        {"AddSpecies", [](TF_Tipo_Baixa_Detalhe& f) { f.SpeedButton3Click(); }},
        {"RemoveSpecies", [](TF_Tipo_Baixa_Detalhe& f) { f.SpeedButton4Click(); }},
    };
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_TRUE(f.viewOnly());
        // The user may type; ticking a list's box is what enabled its
        // commands before.
        typeInto(*f.descriptionEdit, QStringLiteral("VISTO E ALTERADO"));
        f.showTab(TF_Tipo_Baixa_Detalhe::Usuarios);
        // Clicking a disabled check box has no effect in Qt, so the lists' commands checked below
        // must still be off after this click and the one on the accounts box.
        f.DBCheckBox2->click();
        f.showTab(TF_Tipo_Baixa_Detalhe::Banco);
        f.DBCheckBox3->click();
        EXPECT_FALSE(f.DBCheckBox2->isEnabled());
        EXPECT_FALSE(f.DBCheckBox3->isEnabled());
        for (QToolButton* button : {f.b_adiciona, f.b_exclui, f.b_adiciona1, f.b_exclui1, f.SpeedButton1,
                                    f.b_modifica, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.B_Grava, f.B_Novo})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        for (QAction* entry : {f.Adiciona1, f.Exclui1, f.accountsAdd1, f.accountsRemove1, f.defaultAdd1,
                               f.defaultModify1, f.defaultRemove1, f.Grava1, f.Novo1})
            EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();

        // Belt and braces: each path run as if its button could be pressed.
        for (const auto& path : paths) {
            SCOPED_TRACE(path.name);
            // Cleared for each path, so that messages() holds only what this path showed and a
            // refusal left from the previous one can't stand in for it.
            prompts.shown.clear();
            // A remove that did ask its question would get a Yes and go on to delete, so an
            // unchanged database can't be put down to a declined question.
            prompts.answers = {ui::Answer::Yes};
            ui::runGuarded(&f, [&] { path.run(f); });
            EXPECT_EQ(messages(), QStringList{kViewOnly});
            // Compared after each path and not only at the end, so a failure is reported under the
            // name of the path that wrote.
            EXPECT_EQ(stored(2), before);
        }
        EXPECT_TRUE(unattended.empty()) << "no picker nor editor opened";
    });
    EXPECT_EQ(stored(2), before);
    EXPECT_TRUE(errorsShown.empty());
}

// The user with the right to alter gets the lists' commands as the boxes say.
TEST_F(TipoBaixaRefusals, AUserWhoMayAlterGetsTheListsCommands)
{
    // The buttons are compared with their boxes and not with fixed values, so the rule is tested
    // whatever the demo type holds. The click then checks it in the opposite state as well.
    openExisting(2, [&](TF_Tipo_Baixa_Detalhe& f) {
        EXPECT_FALSE(f.viewOnly());
        EXPECT_TRUE(f.DBCheckBox2->isEnabled());
        EXPECT_TRUE(f.DBCheckBox3->isEnabled());
        EXPECT_EQ(f.b_adiciona->isEnabled(), f.DBCheckBox2->isChecked());
        EXPECT_EQ(f.b_adiciona1->isEnabled(), f.DBCheckBox3->isChecked());
        f.DBCheckBox2->click();
        EXPECT_EQ(f.b_adiciona->isEnabled(), f.DBCheckBox2->isChecked());
        f.close();
    });
}

// ---- Nothing waits for the user while the write lock is held ----------------------------------

struct RefusalCase {
    const char* name;
    // The demo type to open. Several refusals depend on which type it is, so changing the code can
    // change the message expected.
    int code;
    // Ends with a refusal shown; gets the type's query and the host's session.
    std::function<void(db::Query&, db::Connection&, TF_Tipo_Baixa_Detalhe&)> refuse;
    // Matched against the start of the first text shown, so a long message needs only its opening
    // words here.
    const char* shownStart;                                                   // the message or the error text
};

// GoogleTest calls this to describe a parameter. Without it the case would be printed as raw
// bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Writes to the query directly, without the editor's controls, so the checks made on saving meet
// the value even where the controls would not let a user enter it.
void setField(db::Query& q, const char* field, const db::Value& value)
{
    q.fieldByName(QLatin1String(field)).setValue(value);
}

// Saves with a real click on the button, so the refusal takes the same way to the screen as it
// does for a user.
void save(TF_Tipo_Baixa_Detalhe& f)
{
    QTest::mouseClick(f.B_Grava, Qt::LeftButton);
}

class TipoBaixaWriteLock : public TipoBaixaRefusals, public ::testing::WithParamInterface<RefusalCase> {};

// Whenever a message or an error window is shown, a second session tries to write. If the editor
// still held the write lock at that moment, the attempt would fail and be recorded.
TEST_P(TipoBaixaWriteLock, EveryRefusalIsShownWhileOthersCanWrite)
{
    const RefusalCase& c = GetParam();
    test_support::WriteProbe probe(session.host.dir.path());
    // Covers what goes through the prompts; the hook below covers error windows. A case may end in
    // either, so both are needed.
    test_support::ProbingScope probing(probe, prompts);
    onErrorWindow = [&] { probe.tryWrite(); };
    openExisting(c.code, [&](TF_Tipo_Baixa_Detalhe& f) {
        c.refuse(*Q_Tipo_Baixa, *session.host.connection, f);
        EXPECT_TRUE(f.isVisible()) << "a refusal keeps the editor open";
        // Queued only after the refusal, so it can't answer anything asked during the save. It is
        // there for a question on closing with changes still pending.
        prompts.answers = {ui::Answer::No};
        f.close();
    });

    // Messages are put before errors, so the first entry is the message if there was one and
    // otherwise the first error.
    QStringList shown = messages();
    for (const QString& error : errorsShown)
        shown << error;
    // Must stop the test here, because first() may not be called on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith(QString::fromUtf8(c.shownStart))) << shown.first().toStdString();
    // With no attempts recorded, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(probe.tries.empty());
    for (std::size_t i = 0; i < probe.tries.size(); ++i)
        EXPECT_TRUE(probe.tries[i]) << "shown " << i << " waited while the database was locked";
}

// Each case opens its type, makes one change that leads to a refusal, and starts a save. Most are
// stopped by the editor's own checks; the last one is stopped by the database, after the write has
// begun.
const RefusalCase kRefusals[] = {
    {"BlankDescription", 1,
     [](db::Query&, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         typeInto(*f.descriptionEdit, QString());
         save(f);
     },
     "A Descrição não pode estar vazia"},
    {"AdvancesAreForPayables", 8,
     [](db::Query& type, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         // Type 8 is refused once it is marked for receivables; the next case is its mirror, with
         // type 9 marked for payables.
         setField(type, "RECEBER", db::Value(1));
         save(f);
     },
     "ATENÇÃO! O Tipo de Baixa \"Compensação de Adiantamentos\""},
    {"WithholdingIsForReceivables", 9,
     [](db::Query& type, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         setField(type, "PAGAR", db::Value(1));
         save(f);
     },
     "ATENÇÃO! O Tipo de Baixa \"Compensação com Comprovante de Retenção\""},
    {"CustomerDebitOnAnotherType", 1,
     [](db::Query& type, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         setField(type, "GERA_CONTA_CORRENTE_ENTIDADE", db::Value(1));
         save(f);
     },
     "Está marcado para Gerar Débito"},
    {"CustomerDebitWithoutSpecies", 2,
     [](db::Query& type, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         // A default-built Value empties the field, which leaves the customer debit of type 2
         // without its species.
         setField(type, "CODIGO_ESPECIE_DEBITO", db::Value());
         save(f);
     },
     "Informe a Espécie de Débito"},
    {"NettingWithBothOperations", 11,
     [](db::Query& type, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         // Both flags are set, whichever one the demo type already has, so the case does not
         // depend on the stored row.
         setField(type, "PAGAR", db::Value(1));
         setField(type, "RECEBER", db::Value(1));
         save(f);
     },
     "Por favor selecione apenas uma Operação"},
    {"FullReturnType", 12, [](db::Query&, db::Connection&, TF_Tipo_Baixa_Detalhe& f) { save(f); },
     "Este Código de Baixa não pode ser alterado"},
    {"UnknownSpeciesTypedThenSaved", 2,
     [](db::Query&, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         // The code is saved straight after typing, with no separate look-up step, so the refusal
         // must come up in the course of the save. This code is not found, while CCV in the next
         // case is known but not allowed.
         typeInto(*f.DBEDT_Especie, QStringLiteral("XYZ"));
         save(f);
     },
     "Espécie de Débito não localizado"},
    {"CreditSpeciesTypedThenSaved", 2,
     [](db::Query&, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         typeInto(*f.DBEDT_Especie, QStringLiteral("CCV"));
         save(f);
     },
     "Não é possivel selecionar a Espécie CCV"},
    {"SaveFirstOfAnAddRefused", 1,
     [](db::Query&, db::Connection&, TF_Tipo_Baixa_Detalhe& f) {
         typeInto(*f.descriptionEdit, QString());
         f.showTab(TF_Tipo_Baixa_Detalhe::Usuarios);
         // Clicked only when clear, because a click on a ticked box would switch the list off and
         // disable the add button needed below.
         if (!f.DBCheckBox2->isChecked())
             f.DBCheckBox2->click();
         EXPECT_TRUE(f.DBCheckBox2->isChecked());
         EXPECT_TRUE(f.b_adiciona->isEnabled());
         // The blank description is met here through the save that comes before an add, not
         // through the save button, and must give the same message.
         QTest::mouseClick(f.b_adiciona, Qt::LeftButton);
     },
     "A Descrição não pode estar vazia"},
    {"DatabaseRefusesTheSave", 1,
     [](db::Query&, db::Connection& host, TF_Tipo_Baixa_Detalhe& f) {
         // The typed description is valid, so the editor's checks pass and the UPDATE itself
         // fails. The text expected on screen has lost the "ORA-20001: " prefix.
         test_support::refuseStatements(host, "UPDATE", "NORVA_FIN.TIPO_BAIXA",
                                        "ORA-20001: Tipo bloqueado para alteração.");
         typeInto(*f.descriptionEdit, QStringLiteral("OUTRO NOME"));
         save(f);
     },
     "Tipo bloqueado para alteração."},
};

INSTANTIATE_TEST_SUITE_P(Refusals, TipoBaixaWriteLock, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Esc closes an open drop-down alone; the next Esc closes the editor.
TEST_F(TipoBaixaRefusals, EscClosingTheTypeDropDownLeavesTheEditorOpen)
{
    bool openAfterFirstEsc = false;
    bool closedAfterSecondEsc = false;
    openNew([&](TF_Tipo_Baixa_Detalhe& f) {
        f.typeSelector->setFocus();
        f.typeSelector->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // A drop-down may give the focus to a widget inside it, and the key must go where a user's
        // key would. If nothing inside has the focus, the popup itself gets it.
        QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the drop-down closed";
        openAfterFirstEsc = f.isVisible();
        // Set before the second Esc, because closing the editor may ask about the unsaved new
        // type.
        prompts.answers = {ui::Answer::No};
        QTest::keyClick(f.typeSelector, Qt::Key_Escape);
        // Recorded before the fallback close below, so that close can't hide an Esc that failed to
        // work. Without the fallback the editor would stay open and openNew would not return.
        closedAfterSecondEsc = !f.isVisible();
        if (f.isVisible())
            f.close();
    });
    EXPECT_TRUE(openAfterFirstEsc);
    EXPECT_TRUE(closedAfterSecondEsc);
}

} // namespace
