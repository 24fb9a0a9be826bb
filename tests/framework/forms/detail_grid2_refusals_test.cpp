// What a refusal leaves behind in the record editor: the record the user was
// on is still current after a refused delete, wherever it stands in the
// list; the delete question names the record; no message or error window
// waits for the user while the database's write lock is held; a view-only
// editor saves nothing by any path.

#include "detail_grid2_fixture.h"

#include "framework/forms/record_description.h"

#include <QToolButton>

using namespace norva;
using test_support::BancoEditor;
using test_support::DetailGrid2Fixture;
using test_support::typeInto;

namespace {

const QString kDeleteQuestion = QStringLiteral("Deseja excluir registro?");

struct RefusedDelete {
    const char* name;
    int bank; // every one of these has agencies: the database refuses
    const char* description;
};

void PrintTo(const RefusedDelete& c, std::ostream* os)
{
    *os << c.name;
}

class DetailGrid2RefusedDelete : public DetailGrid2Fixture,
                                 public ::testing::WithParamInterface<RefusedDelete> {};

// The deleted record comes back on a refusal; the one current must be it,
// not its neighbour, or the next delete removes another record.
TEST_P(DetailGrid2RefusedDelete, TheChosenRecordStaysCurrentAndTheQuestionNamesIt)
{
    const RefusedDelete& c = GetParam();
    editor->recordDescription = [](db::Query& table) {
        return framework::describeRecord(table, {QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME")});
    };
    moveTo(c.bank);
    const int rows = banks->recordCount();
    const int position = banks->recNo();

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        prompts.answers = {ui::Answer::Yes};
        ui::runGuarded(&opener, [&] { editor->ExcluiRegistro(*banks); });

        ASSERT_EQ(errorsShown.size(), static_cast<size_t>(attempt));
        const auto& asked = prompts.shown.back();
        ASSERT_EQ(asked.kind, ui::ScriptedPrompts::Shown::Kind::Question);
        EXPECT_EQ(asked.text, kDeleteQuestion);
        EXPECT_EQ(asked.detail, QString::fromUtf8(c.description)) << "the question names the record about to go";
        EXPECT_EQ(field("CODIGO_BANCO"), QString::number(c.bank));
        EXPECT_EQ(banks->recNo(), position);
        EXPECT_EQ(banks->recordCount(), rows);
        EXPECT_EQ(editor->DBGrid1->currentIndex().row(), position) << "the grid shows the same record";
    }
    EXPECT_EQ(committedCount(QStringLiteral("1 = 1")), rows) << "no bank was deleted";
}

INSTANTIATE_TEST_SUITE_P(Positions, DetailGrid2RefusedDelete,
                         ::testing::Values(RefusedDelete{"FirstRow", 1, "1 - Banco do Brasil"},
                                           RefusedDelete{"MiddleRow", 237, "237 - Bradesco"},
                                           RefusedDelete{"LastRow", 748, "748 - Sicredi"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailGrid2Fixture, WithoutADescriptionTheQuestionNamesNothing)
{
    prompts.answers = {ui::Answer::No};
    moveTo(237);
    editor->ExcluiRegistro(*banks);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, kDeleteQuestion);
    EXPECT_TRUE(prompts.shown[0].detail.isEmpty());
}

// Every refusal of a save is shown while other users can write: the
// refusals of the checks come before the write transaction, the database's
// after its rollback. The last case shows what the probe sees when a
// message does wait inside the transaction.
struct LockCase {
    const char* name;
    const char* code;      // typed into a new record
    const char* typedName; // typed into its name
    bool messageInsideTransaction;
    bool expectWritable;
};

void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetailGrid2WriteLock : public DetailGrid2Fixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(DetailGrid2WriteLock, NothingWaitsForTheUserWhileTheLockIsHeld)
{
    const LockCase& c = GetParam();
    test_support::WriteProbe writeProbe(session.host.dir.path());
    test_support::ProbingScope probing(writeProbe, prompts);
    probe = &writeProbe;
    banks->beforePost.bind(QStringLiteral("Q_BancoBeforePost"), [](db::Query& query) {
        if (query.fieldByName(QStringLiteral("NOME")).value().toString() != QLatin1String("RECUSADO"))
            return;
        ui::showMessage(QStringLiteral("Nome recusado."), ui::MessageIcon::Warning);
        throw db::Abort();
    });
    if (c.messageInsideTransaction) {
        editor->OnCommit = [](bool) {
            ui::showMessage(QStringLiteral("Aviso no meio da gravação."), ui::MessageIcon::Information);
        };
    }
    onShow([&](BancoEditor& window) {
        typeInto(*window.DBEdit1, QString::fromUtf8(c.code));
        typeInto(*window.DBEdit2, QString::fromUtf8(c.typedName));
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
        if (window.isVisible()) {
            prompts.answers = {ui::Answer::No};
            window.close();
        }
    });
    editor->NovoRegistro(*banks);

    ASSERT_FALSE(writeProbe.tries.empty()) << "something was shown";
    EXPECT_EQ(writeProbe.tries.front(), c.expectWritable);
    EXPECT_FALSE(database().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DetailGrid2WriteLock,
    ::testing::Values(LockCase{"CheckRefusesBeforePost", "78", "RECUSADO", false, true},
                      LockCase{"DatabaseRefusesTheInsert", "237", "Outro", false, true},
                      LockCase{"EmbeddedMessageInsideTheTransactionIsSeen", "79", "Setenta e nove", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// View-only: whatever path reaches the save, nothing is written and the
// user is told why.
using DetailGrid2ViewOnlySave = DetailGrid2Fixture;

TEST_F(DetailGrid2ViewOnlySave, EveryPathToASaveIsRefused)
{
    restrictUpdates();
    moveTo(1);
    const struct {
        const char* name;
        std::function<void(BancoEditor&)> save;
    } paths[] = {
        {"Grava", [](BancoEditor& window) { window.Grava(); }},
        {"B_GravaClick", [](BancoEditor& window) { window.B_GravaClick(); }},
        {"Grava1Click", [](BancoEditor& window) { window.Grava1Click(); }},
        {"B_NovoClick", [](BancoEditor& window) { window.B_NovoClick(); }},
    };
    onShow([&](BancoEditor& window) {
        EXPECT_TRUE(window.viewOnly());
        typeInto(*window.DBEdit2, QStringLiteral("Visto e alterado"));
        for (const auto& path : paths) {
            SCOPED_TRACE(path.name);
            prompts.shown.clear();
            ui::runGuarded(&window, [&] { path.save(window); });
            EXPECT_EQ(prompts.messages(),
                      QStringList{QStringLiteral("Este registro está aberto somente para visualização: nada foi gravado.")});
            EXPECT_TRUE(window.isVisible());
            EXPECT_FALSE(database().inTransaction());
        }
    });
    editor->AlteraRegistro(*banks);

    EXPECT_EQ(committedCount(QStringLiteral("NOME = 'Visto e alterado'")), 0);
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = 'Banco do Brasil'")), 1);
    EXPECT_FALSE(banks->editing());
}

TEST_F(DetailGrid2ViewOnlySave, ANewRecordWithoutTheRightToInsertIsRefused)
{
    execute(QStringLiteral("INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                           "VALUES ('NORVA', 1, 0, 0)"));
    onShow([&](BancoEditor& window) {
        EXPECT_FALSE(window.viewOnly());
        typeInto(*window.DBEdit1, QStringLiteral("81"));
        typeInto(*window.DBEdit2, QStringLiteral("Sem direito"));
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
        EXPECT_EQ(prompts.messages(),
                  QStringList{QStringLiteral("Você não tem permissão para incluir registros: nada foi gravado.")});
        EXPECT_TRUE(window.isVisible());
        prompts.answers = {ui::Answer::No};
        window.close();
    });
    editor->NovoRegistro(*banks);

    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 81")), 0);
}

TEST_F(DetailGrid2ViewOnlySave, AlteringWithTheRightIsNotViewOnly)
{
    moveTo(1);
    onShow([&](BancoEditor& window) {
        EXPECT_FALSE(window.viewOnly());
        typeInto(*window.DBEdit2, QStringLiteral("Alterado com direito"));
        QTest::mouseClick(window.B_Grava, Qt::LeftButton);
    });
    editor->AlteraRegistro(*banks);
    EXPECT_EQ(committedCount(QStringLiteral("CODIGO_BANCO = 1 AND NOME = 'Alterado com direito'")), 1);
}

} // namespace
