// The record editor driven offscreen over the demo banks: the save and the
// delete in one transaction and what a refusal leaves, the close question,
// the focused edit's exit handler, "&Novo" inside the editor, the window's
// strip, menus and languages.

#include "detail_grid2_fixture.h"

#include "platform/ui/window/interface_language.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace norva;
using test_support::BancoEditor;
using test_support::DetailGrid2Fixture;
using test_support::typeInto;
using State = db::Query::State;

namespace {

const QString kCloseQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kDeleteQuestion = QStringLiteral("Deseja excluir registro?");

using DetailGrid2Save = DetailGrid2Fixture;

// Looks at the save from inside OnCommit over two connections. The one that saves must already see
// the new bank, while a second one, which sees committed rows alone, must not: 1 and 0 for code
// 77.
TEST_F(DetailGrid2Save, NewRecordIsCommittedInOneTransactionWithOnCommitInside)
{
    // A snapshot taken at the moment OnCommit runs; checked after the window has closed, when the
    // same queries would give other answers.
    struct Seen {
        bool deleting;
        bool inTransaction;
        int rowsOnTheConnection;
        int rowsCommitted;
    };
    std::vector<Seen> seen;
    editor->OnCommit = [&](bool deleting) {
        seen.push_back({deleting, database().inTransaction(),
                        session.host.count(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = 77")),
                        committedCount(QStringLiteral("CODIGO_BANCO = 77"))});
    };
    // Has to be set before NovoRegistro, which shows the window modally and returns after it has
    // closed. The action is used up by one showing.
    onShow([&](BancoEditor& window) {
        EXPECT_EQ(banks->state(), State::Insert);
        typeInto(*window.DBEdit1, QStringLiteral("77"));
        typeInto(*window.DBEdit2, QStringLiteral("Banco Teste"));
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible()) << "a save closes the window";
    });
    editor->NovoRegistro(*banks);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].deleting);
    EXPECT_TRUE(seen[0].inTransaction);
    EXPECT_EQ(seen[0].rowsOnTheConnection, 1) << "OnCommit runs after the insert was applied";
    EXPECT_EQ(seen[0].rowsCommitted, 0) << "and before the commit";
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 77 AND NOME = 'Banco Teste'")), 1);
    // The list works with cached updates, so a save must also clear the cached change; if it
    // stayed pending it could be applied again by the next save.
    EXPECT_FALSE(banks->updatesPending());
    EXPECT_EQ(banks->state(), State::Browse);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_TRUE(errorsShown.empty());
}

// A save refused on the way: the transaction is rolled back, nothing is
// written, and the record is in edit again with what the user typed; the
// user corrects it and saves once.
struct RefusedSave {
    // Names the generated test and is also compared in the test body to pick out the
    // OnCommitRefuses case, so renaming that case means changing both places.
    const char* name;
    bool newRecord;         // NovoRegistro, else AlteraRegistro of bank 1
    const char* code;       // typed into the code (new records)
    const char* typedName;  // typed into the name
    // Each case fills exactly one of this and `errorStart`. The other is an empty string, not
    // null, because the test dereferences both to see whether they are empty.
    const char* message;    // a validation message, or
    const char* errorStart; // the start of the error window's text
    // Removes the cause of the refusal while the window is still open, so that the second click on
    // the save button can succeed.
    std::function<void(BancoEditor&)> correct;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const RefusedSave& c, std::ostream* os)
{
    *os << c.name;
}

class DetailGrid2RefusedSave : public DetailGrid2Fixture,
                               public ::testing::WithParamInterface<RefusedSave> {};

// One showing holds both attempts: the first save is refused and its leftovers are checked, then
// the cause is corrected and the same button saves. The final counts prove that the refused
// attempt left nothing behind and that the second wrote once.
TEST_P(DetailGrid2RefusedSave, RollsBackAndLeavesTheUsersValuesInEdit)
{
    const RefusedSave& c = GetParam();
    // Refuses by the name's value and not by a counter, so changing the name to "Corrigido" is
    // what lets the second save through.
    banks->beforePost.bind(QStringLiteral("Q_BancoBeforePost"), [this](db::Query& query) {
        if (query.fieldByName(QStringLiteral("NOME")).value().toString() != QLatin1String("RECUSADO"))
            return;
        ui::showMessage(QStringLiteral("Nome recusado."), ui::MessageIcon::Warning);
        throw db::Abort();
    });
    int commits = 0;
    editor->OnCommit = [&](bool) {
        // The counter goes up before the name is compared, so it counts in every case, but just
        // the first commit of OnCommitRefuses throws. At that point the insert has already been
        // applied inside the transaction, which makes this the case where the rollback has a
        // written row to undo.
        if (++commits == 1 && QLatin1String(c.name) == QLatin1String("OnCommitRefuses"))
            throw db::DatabaseError(QStringLiteral("ORA-20001: Lote fechado."));
    };
    const int before = committedCount(QStringLiteral("1 = 1"));
    onShow([&](BancoEditor& window) {
        if (c.newRecord)
            typeInto(*window.DBEdit1, QString::fromUtf8(c.code));
        typeInto(*window.DBEdit2, QString::fromUtf8(c.typedName));
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);

        EXPECT_TRUE(window.isVisible()) << "a refused save keeps the window open";
        EXPECT_FALSE(database().inTransaction());
        EXPECT_TRUE(banks->editing());
        // The typed values must survive the rollback; losing them would make the user fill in the
        // record again.
        EXPECT_EQ(field("NOME"), QString::fromUtf8(c.typedName));
        if (c.newRecord) {
            EXPECT_EQ(field("CODIGO_BANCO"), QString::fromUtf8(c.code));
        }
        EXPECT_EQ(committedCount(QStringLiteral("1 = 1")), before);
        EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = 'Banco do Brasil'")), 1);
        // A validation speaks through the prompts, a database refusal through the error window.
        // Comparing the whole list also rules out a second message for the same refusal.
        if (*c.message) {
            EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(c.message)});
        }
        EXPECT_EQ(errorsShown.size(), *c.errorStart ? 1u : 0u);
        if (*c.errorStart && !errorsShown.empty()) {
            EXPECT_TRUE(errorsShown[0].startsWith(QString::fromUtf8(c.errorStart))) << errorsShown[0].toStdString();
        }

        c.correct(window);
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    if (c.newRecord)
        editor->NovoRegistro(*banks);
    else {
        moveTo(1);
        editor->AlteraRegistro(*banks);
    }
    EXPECT_FALSE(banks->updatesPending());
    // A new bank adds one committed row and an alteration adds none, so the total grows by 1 or 0
    // even though two saves were tried.
    EXPECT_EQ(committedCount(QStringLiteral("1 = 1")), before + (c.newRecord ? 1 : 0));
    EXPECT_EQ(committedCount(QStringLiteral("NOME = 'Corrigido'")), 1);
}

// Changing the name is enough for three of the four cases; the duplicate key needs a new code as
// well.
const auto rename = [](BancoEditor& window) {
    typeInto(*window.DBEdit2, QStringLiteral("Corrigido"));
};

INSTANTIATE_TEST_SUITE_P(
    Refusals, DetailGrid2RefusedSave,
    ::testing::Values(
        RefusedSave{"BeforePostValidation", true, "78", "RECUSADO", "Nome recusado.", "", rename},
        RefusedSave{"DuplicateKey", true, "237", "Outro", "", "Registro duplicado",
                    [](BancoEditor& window) {
                        // Bank 237 is in the demo data, so the first insert hits its key; 79 is
                        // free and lets the second one pass.
                        typeInto(*window.DBEdit1, QStringLiteral("79"));
                        typeInto(*window.DBEdit2, QStringLiteral("Corrigido"));
                    }},
        RefusedSave{"NotNullOnAlter", false, "", "", "", "Campo obrigatório", rename},
        RefusedSave{"OnCommitRefuses", true, "80", "Oitenta", "", "Lote fechado.", rename}),
    [](const auto& info) { return std::string(info.param.name); });

using DetailGrid2Delete = DetailGrid2Fixture;

// Answering No must leave no trace in the list, in the cached updates or in the database, and the
// editor must not have taken the table on.
TEST_F(DetailGrid2Delete, AnsweredNoChangesNothing)
{
    prompts.answers = {ui::Answer::No};
    int commits = 0;
    editor->OnCommit = [&](bool) { ++commits; };
    moveTo(237);
    const int rows = banks->recordCount();

    editor->ExcluiRegistro(*banks);

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, kDeleteQuestion);
    EXPECT_EQ(prompts.shown[0].buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    EXPECT_EQ(editor->MainTable, nullptr) << "nothing is taken on before the answer";
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(banks->recordCount(), rows);
    EXPECT_FALSE(banks->updatesPending());
    EXPECT_EQ(field("CODIGO_BANCO"), QStringLiteral("237"));
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 237")), 1);
}

TEST_F(DetailGrid2Delete, YesDeletesInOneTransactionWithOnCommitInside)
{
    // This bank is added with no agencies, so the database has no reason to refuse its deletion.
    // The row goes in behind the query's back, and the list has to be closed and opened again
    // before moveTo can find it.
    execute(QStringLiteral("INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'Sem agências')"));
    banks->close();
    banks->open();
    prompts.answers = {ui::Answer::Yes};
    std::vector<std::pair<bool, bool>> seen; // deleting, in transaction
    editor->OnCommit = [&](bool deleting) { seen.emplace_back(deleting, database().inTransaction()); };
    moveTo(999);
    const int rows = banks->recordCount();

    editor->ExcluiRegistro(*banks);

    // One entry means OnCommit ran once; both flags true mean it was told of a delete and ran
    // before the transaction ended.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 999")), 0);
    EXPECT_EQ(banks->recordCount(), rows - 1);
    EXPECT_FALSE(banks->updatesPending());
}

TEST_F(DetailGrid2Delete, RefusedByTheDatabaseBringsTheRecordBackAndShowsTheError)
{
    // Bradesco has branches: the database refuses to delete it.
    prompts.answers = {ui::Answer::Yes};
    moveTo(237);
    const int rows = banks->recordCount();

    // A refused delete leaves ExcluiRegistro as an exception. runGuarded routes it to the error
    // window as an event handler would; called bare, it would end the test instead.
    ui::runGuarded(&opener, [&] { editor->ExcluiRegistro(*banks); });

    ASSERT_EQ(errorsShown.size(), 1u);
    EXPECT_TRUE(errorsShown[0].startsWith(QStringLiteral("Operação não permitida"))) << errorsShown[0].toStdString();
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(banks->recordCount(), rows);
    // The delete was cached before the database refused it. It has to be dropped from the cache
    // too, or the next save would send it again.
    EXPECT_FALSE(banks->updatesPending());
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 237")), 1);
    bool back = false;
    // Searches the whole list, so it does not depend on which record is current after the refusal.
    // The loop moves the cursor to the end, so checks on the current record would have to come
    // before it.
    for (banks->first(); !banks->eof(); banks->next())
        back = back || field("CODIGO_BANCO") == QLatin1String("237");
    EXPECT_TRUE(back) << "the record is in the list again";
}

// The close question: asked when the record changed; Yes saves, No
// discards, Cancel keeps the window open.
struct CloseCase {
    const char* name;
    ui::Answer answer;
    // Whether the window is gone right after the click on the close button; false covers both
    // Cancel and a Yes whose save is refused.
    bool closes;
    // The name bank 1 has in the database at the end: "Alterado" when the save went through,
    // "Banco do Brasil" when the change was discarded or refused.
    const char* committedName;
    // The default lets the cases without a refused save leave this value out.
    bool refuseSave = false;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetailGrid2Close : public DetailGrid2Fixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DetailGrid2Close, AnswersOfTheQuestion)
{
    const CloseCase& c = GetParam();
    prompts.answers = {c.answer};
    // Throws a DatabaseError and not an Abort, so the refusal reaches the error window, with its
    // ORA-20002 prefix removed.
    if (c.refuseSave)
        banks->beforePost = [](db::Query&) { throw db::DatabaseError(QStringLiteral("ORA-20002: Banco bloqueado.")); };
    moveTo(1);
    onShow([&](BancoEditor& window) {
        typeInto(*window.DBEdit2, QStringLiteral("Alterado"));
        QTest::mouseClick(window.B_Sair, Qt::LeftButton);
        EXPECT_EQ(window.isVisible(), !c.closes);
        if (window.isVisible()) {
            // The vector constructor takes a count first: one "Banco bloqueado." after a refused
            // save, an empty list after Cancel.
            EXPECT_EQ(errorsShown, std::vector<QString>(c.refuseSave ? 1 : 0, QStringLiteral("Banco bloqueado.")));
            EXPECT_TRUE(banks->editing());
            EXPECT_EQ(field("NOME"), QStringLiteral("Alterado"));
            // The window is still open with a changed record when the action ends, so the question
            // comes again when the driver closes it. Answering No then ends the edit without
            // saving, which the checks after AlteraRegistro depend on.
            prompts.answers = {ui::Answer::No};
        }
    });
    editor->AlteraRegistro(*banks);

    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown[0].text, kCloseQuestion);
    // Three buttons, against the two of the delete question: Cancel is the way back to the editor.
    EXPECT_EQ(prompts.shown[0].buttons,
              (QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = '%1'").arg(QLatin1String(c.committedName))), 1);
    EXPECT_FALSE(banks->editing());
    EXPECT_FALSE(banks->updatesPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, DetailGrid2Close,
                         ::testing::Values(CloseCase{"Yes", ui::Answer::Yes, true, "Alterado"},
                                           CloseCase{"No", ui::Answer::No, true, "Banco do Brasil"},
                                           CloseCase{"Cancel", ui::Answer::Cancel, false, "Banco do Brasil"},
                                           CloseCase{"YesButRefused", ui::Answer::Yes, false, "Banco do Brasil", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailGrid2Close, UntouchedRecordClosesWithoutAQuestion)
{
    // Nothing is typed, so showing the record and running FormShow must not count as a change.
    moveTo(1);
    onShow([&](BancoEditor& window) { QTest::mouseClick(window.B_Sair, Qt::LeftButton); });
    editor->AlteraRegistro(*banks);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_FALSE(banks->editing());
}

TEST_F(DetailGrid2Close, NewRecordFilledByDefaultsAsksEvenUntyped)
{
    // The handler fills the fields through setValue, as a screen with default values does. That
    // alone makes the record count as changed, so closing asks although the user typed nothing;
    // bank 500 must still not reach the database.
    banks->afterInsert.bind(QStringLiteral("Q_BancoAfterInsert"), [](db::Query& query) {
        query.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(db::Value(500));
        query.fieldByName(QStringLiteral("NOME")).setValue(db::Value(QStringLiteral("Novo banco")));
    });
    onShow([&](BancoEditor& window) { QTest::mouseClick(window.B_Sair, Qt::LeftButton); });
    editor->NovoRegistro(*banks);

    EXPECT_EQ(questions(), QStringList{kCloseQuestion});
    EXPECT_FALSE(banks->editing());
    EXPECT_FALSE(banks->updatesPending());
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 500")), 0);
}

using DetailGrid2Exit = DetailGrid2Fixture;

TEST_F(DetailGrid2Exit, SaveRunsTheFocusedEditsExitHandlerOnceWithItsText)
{
    moveTo(1);
    onShow([&](BancoEditor& window) {
        typeInto(*window.DBEdit2, QStringLiteral("Nome Novo"));
        // The case depends on this: the name edit still has the focus, so its exit handler has not
        // run and the save has to run it.
        ASSERT_EQ(QApplication::focusWidget(), window.DBEdit2);
        // The shortcut saves without moving the focus first. The handler must therefore be run by
        // the save itself, and must not run a second time when the window closes; the single exit
        // counted below covers both.
        QTest::keyClick(window.DBEdit2, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(window.isVisible());
    });
    editor->AlteraRegistro(*banks);

    EXPECT_EQ(editor->exits, 1);
    // The handler reads the field and not the edit, so seeing "Nome Novo" proves the typed text
    // was passed to the field before the handler ran.
    EXPECT_EQ(editor->nameSeenOnExit, QStringLiteral("Nome Novo"));
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = 'Nome Novo'")), 1);
}

TEST_F(DetailGrid2Exit, RefusingExitHandlerStopsTheSaveBeforeAnyTransaction)
{
    // Makes the editor's exit handler show its message and throw Abort, which must stop the save
    // before a transaction is opened and before OnCommit.
    editor->refuseName = true;
    int commits = 0;
    editor->OnCommit = [&](bool) { ++commits; };
    moveTo(1);
    onShow([&](BancoEditor& window) {
        typeInto(*window.DBEdit2, QStringLiteral("Nome Ruim"));
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
        EXPECT_EQ(window.exits, 1);
        // Checked before the focus is moved: leaving the edit below runs the refusing handler
        // again, which adds a second message.
        EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Nome inválido.")});
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(banks->editing());
        EXPECT_FALSE(database().inTransaction());
        EXPECT_EQ(QApplication::focusWidget(), window.DBEdit2) << "the edit gets the focus back";
        // The handler is bound again: leaving the edit runs it.
        window.DBEdit1->setFocus();
        EXPECT_EQ(window.exits, 2);
    });
    editor->AlteraRegistro(*banks);

    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(errorsShown.empty()) << "the validation's own message is all the user sees";
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = 'Banco do Brasil'")), 1);
}

TEST_F(DetailGrid2Exit, TypedTextTheFieldRefusesStopsTheSave)
{
    moveTo(1);
    onShow([&](BancoEditor& window) {
        typeInto(*window.DBEdit2, QStringLiteral("Outro Nome"));
        // A lone minus sign may still become a number: it waits for the exit.
        typeInto(*window.DBEdit1, QStringLiteral("-"));
        // Confirms that the minus sign is still waiting in the edit. If it had been refused or
        // accepted while typing, the click below would not test the save's own handling of it.
        ASSERT_TRUE(window.DBEdit1->hasPendingText());
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(errorsShown.size(), 1u) << "the refusal is shown, nothing else is tried";
        EXPECT_FALSE(database().inTransaction());
        EXPECT_TRUE(banks->editing());
    });
    editor->AlteraRegistro(*banks);
    // The name had been typed correctly, yet it is not saved on its own: one refused field stops
    // the whole record.
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = 'Banco do Brasil'")), 1);
}

TEST_F(DetailGrid2Exit, EnterMovesToTheNextFieldAndRunsTheExitHandler)
{
    moveTo(1);
    onShow([&](BancoEditor& window) {
        ASSERT_EQ(QApplication::focusWidget(), window.DBEdit2);
        QTest::keyClick(window.DBEdit2, Qt::Key_Return);
        // The grid is next because it is created right after the name edit, and Qt's default tab
        // order follows the order of creation. Adding a control between them in the fixture
        // changes this result.
        EXPECT_EQ(QApplication::focusWidget(), window.DBGrid1);
        EXPECT_EQ(window.exits, 1);
    });
    editor->AlteraRegistro(*banks);
}

using DetailGrid2Novo = DetailGrid2Fixture;

// The new-record button saves first and inserts second, within one showing of the window. Bank 81
// is already committed while the window is open on a blank record, and FormShow has run twice,
// which puts the focus back on the first field.
TEST_F(DetailGrid2Novo, SavesThenStartsANewRecordAndRunsTheShowHandlerAgain)
{
    onShow([&](BancoEditor& window) {
        EXPECT_EQ(window.shows, 1);
        EXPECT_EQ(QApplication::focusWidget(), window.DBEdit2) << "FormShow focuses FirstTabField";
        typeInto(*window.DBEdit1, QStringLiteral("81"));
        typeInto(*window.DBEdit2, QStringLiteral("Oitenta e um"));
        QTest::mouseClick(window.B_Novo, Qt::LeftButton);

        EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 81")), 1);
        EXPECT_EQ(banks->state(), State::Insert);
        // The code is empty again, so this is a fresh record and not the one for bank 81 left in
        // insert state.
        EXPECT_EQ(field("CODIGO_BANCO"), QString());
        EXPECT_EQ(window.shows, 2);
        EXPECT_TRUE(window.isVisible());
    });
    editor->NovoRegistro(*banks);
    EXPECT_FALSE(banks->editing());
}

TEST_F(DetailGrid2Novo, RefusedSaveStartsNothing)
{
    // Refuses whatever is posted, so the button's first step fails and the second must not be
    // reached.
    banks->beforePost = [](db::Query&) {
        ui::showMessage(QStringLiteral("Recusado."), ui::MessageIcon::Warning);
        throw db::Abort();
    };
    onShow([&](BancoEditor& window) {
        typeInto(*window.DBEdit1, QStringLiteral("82"));
        typeInto(*window.DBEdit2, QStringLiteral("Oitenta e dois"));
        QTest::mouseClick(window.B_Novo, Qt::LeftButton);
        // The state alone would not tell the two records apart, since a new one is in insert state
        // too. The typed 82 and its name show that it is still the refused record, and the single
        // FormShow that nothing was started.
        EXPECT_EQ(banks->state(), State::Insert);
        EXPECT_EQ(field("CODIGO_BANCO"), QStringLiteral("82"));
        EXPECT_EQ(field("NOME"), QStringLiteral("Oitenta e dois"));
        EXPECT_EQ(window.shows, 1);
    });
    editor->NovoRegistro(*banks);
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 82")), 0);
}

TEST_F(DetailGrid2Fixture, FirstTabFieldThatCannotTakeTheFocusIsPassedOver)
{
    // FormShow in the fixture still names this edit as the first field, and a disabled widget
    // cannot take the focus. The window has to open all the same, without an error.
    editor->DBEdit2->setEnabled(false);
    moveTo(1);
    onShow([&](BancoEditor& window) {
        EXPECT_NE(QApplication::focusWidget(), window.DBEdit2);
        EXPECT_TRUE(window.isVisible());
    });
    editor->AlteraRegistro(*banks);
    EXPECT_TRUE(errorsShown.empty());
}

TEST_F(DetailGrid2Fixture, GridMenuShortCutsGoAheadOfTheWindowsInTheGrid)
{
    // Insert belongs to two actions here, the grid menu's Adiciona1 and the window's Novo1. Qt
    // triggers neither of two active actions that share a key, so the one that applies has to be
    // settled by where the focus is.
    editor->attachGridMenu(*editor->DBGrid1, *editor->PopupMenu2);
    int added = 0;
    // Counts how often the grid's entry is triggered; together with the query's state it tells
    // which of the two actions took the key.
    QObject::connect(editor->Adiciona1, &QAction::triggered, editor, [&] { ++added; });
    moveTo(1);
    onShow([&](BancoEditor& window) {
        window.DBGrid1->setFocus();
        QTest::keyClick(window.DBGrid1, Qt::Key_Insert);
        EXPECT_EQ(added, 1);
        EXPECT_EQ(banks->state(), State::Edit) << "Ins in the grid is not the window's \"&Novo\"";
        window.DBEdit2->setFocus();
        QTest::keyClick(window.DBEdit2, Qt::Key_Insert);
        // Still 1: outside the grid the key must not reach the grid's entry as well as starting
        // the new record.
        EXPECT_EQ(added, 1);
        EXPECT_EQ(banks->state(), State::Insert) << "elsewhere Ins is \"&Novo\"";
    });
    editor->AlteraRegistro(*banks);
}

TEST(DetailGrid2Window, StripButtonsMenusAndLanguages)
{
    // This test has no fixture, so it sets up its own session, declared before the form so that it
    // outlives it.
    test_support::ModuleSession session;
    framework::TF_DetailGrid2 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("F_DetailGrid2"));
    EXPECT_EQ(form.Panel_ToolBar->height(), 37);
    EXPECT_EQ(form.ToolBar1->geometry().top(), 5);

    // The positions follow from the width: three buttons of 76 pixels side by side start at 0, 76
    // and 152.
    struct Button {
        QToolButton* button;
        int left;
        const char* caption;
        const char* hint;
    };
    for (const Button& b : {Button{form.B_Novo, 0, "&Novo", "Grava e insere um novo registro"},
                            Button{form.B_Grava, 76, "&Grava", "Grava e fecha a tela"},
                            Button{form.B_Sair, 152, "&Sair", "Fechar a tela"}}) {
        // Measured relative to the tool bar, whatever widgets lie between it and the button.
        EXPECT_EQ(b.button->mapTo(form.ToolBar1, QPoint(0, 0)).x(), b.left) << b.caption;
        EXPECT_EQ(b.button->size(), QSize(76, 26)) << b.caption;
        // The size is fixed at 76 by 26, so a caption that needs more room would be cut; the size
        // hint says how much it needs.
        EXPECT_GE(b.button->width(), b.button->sizeHint().width()) << b.caption << ": caption cut";
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
    }

    // Novo1 and Adiciona1 carry the same Insert key, which is allowed because they belong to
    // different menus.
    struct Entry {
        QAction* action;
        QKeySequence shortcut;
        const char* portuguese;
        const char* spanish;
        const char* english;
    };
    // The menu's own words in the three languages; the two entries that had
    // none are translated like every other caption.
    const std::vector<Entry> entries{
        {form.Novo1, QKeySequence(Qt::Key_Insert), "&Novo", "&Nuevo", "&New"},
        {form.Grava1, QKeySequence(Qt::CTRL | Qt::Key_S), "&Grava", "&Graba", "&Save"},
        {form.Sair1, QKeySequence(Qt::Key_Escape), "&Sair", "&Salir", "E&xit"},
        {form.Adiciona1, QKeySequence(Qt::Key_Insert), "&Adiciona", "&Añade", "&Adds"},
        {form.Modifica1, QKeySequence(Qt::ALT | Qt::Key_Return), "&Modifica", "&Modifica", "&Modify"},
        {form.Exclui1, QKeySequence(Qt::CTRL | Qt::Key_Delete), "&Exclui", "&Borra", "&Delete"},
    };
    EXPECT_TRUE(form.N1->isSeparator());
    EXPECT_EQ(form.PopupMenu1->actions(), (QList<QAction*>{form.Novo1, form.Grava1, form.N1, form.Sair1}));
    for (const Entry& e : entries) {
        EXPECT_EQ(e.action->shortcut(), e.shortcut) << e.portuguese;
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.portuguese));
    }

    // As the checks show, 3 selects English, 2 Spanish and 1 Portuguese. The form stays open
    // across the changes, so captions and hints must be replaced in place and not just when a
    // window is built.
    ui::setInterfaceLanguage(3);
    for (const Entry& e : entries)
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.english)) << e.portuguese;
    // The tool bar says what its menu says.
    EXPECT_EQ(form.B_Novo->text(), QStringLiteral("&New"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Close the screen"));
    // The width is measured again because the translated caption may need more room than the
    // Portuguese one.
    EXPECT_GE(form.B_Novo->width(), form.B_Novo->sizeHint().width()) << "caption cut";
    ui::setInterfaceLanguage(2);
    for (const Entry& e : entries)
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.spanish)) << e.portuguese;
    EXPECT_EQ(form.B_Novo->text(), QStringLiteral("&Nuevo"));
    // Goes back to Portuguese, which also checks the return trip. The language is set without
    // naming a form, so leaving Spanish in force could change the captions seen by tests that run
    // later in the same process.
    ui::setInterfaceLanguage(1);
    EXPECT_EQ(form.B_Novo->text(), QStringLiteral("&Novo"));
}

} // namespace
