// Sequences created by a script go with the script's transaction: a script
// that fails, or a process killed half way, leaves no sequence behind, so
// running the script again works. Counters of folders made before keep
// counting.

#include "../server_test_support.h"

#include "platform/db/sqlite/sqlite_connection.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace norva::server;
using namespace norva::server::testing;
using norva::db::sqlite::SqliteConnection;

namespace {

const QStringList schemas = {QStringLiteral("NORVA_FIN")};

const QString creatingScript = QStringLiteral(
    "CREATE TABLE NORVA_FIN.T (ID NUMBER(10) PRIMARY KEY);"
    "CREATE SEQUENCE NORVA_FIN.SQ_T START WITH 500;"
    "INSERT INTO NORVA_FIN.T VALUES (NORVA_FIN.SQ_T.NEXTVAL);");

class SequenceDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<SqliteConnection> open()
    {
        return SqliteConnection::open(dir.path(), QStringLiteral("NORVA"), schemas);
    }

    QTemporaryDir dir;
};

TEST_F(SequenceDefinitionTest, AFailedScriptLeavesNoSequenceAndRunsAgain)
{
    auto connection = open();
    const QString failing = creatingScript + QStringLiteral("INSERT INTO NORVA_FIN.NAO_EXISTE VALUES (1);");
    EXPECT_FALSE(errorOf([&] { connection->executeScript(failing); }).isEmpty());

    EXPECT_TRUE(errorOf([&] { connection->nextValue(QStringLiteral("NORVA_FIN.SQ_T")); }).contains("ORA-02289"));
    ASSERT_EQ(errorOf([&] { connection->executeScript(creatingScript); }), QString());
    // A new sequence: it starts at its START, not after the numbers the
    // failed script drew.
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT ID FROM NORVA_FIN.T")).toInt64(), 500);
    EXPECT_EQ(connection->nextValue(QStringLiteral("NORVA_FIN.SQ_T")), 501);
}

TEST_F(SequenceDefinitionTest, ASessionKilledHalfWayLeavesNoSequence)
{
    open().reset(); // the folder's files exist before the fork
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto connection = open();
        connection->startTransaction();
        connection->createSequence(QStringLiteral("NORVA_FIN.SQ_T"), 500);
        connection->nextValue(QStringLiteral("NORVA_FIN.SQ_T"));
        ::raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto connection = open();
    EXPECT_TRUE(errorOf([&] { connection->nextValue(QStringLiteral("NORVA_FIN.SQ_T")); }).contains("ORA-02289"));
    ASSERT_EQ(errorOf([&] { connection->executeScript(creatingScript); }), QString());
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT ID FROM NORVA_FIN.T")).toInt64(), 500);
}

TEST_F(SequenceDefinitionTest, ASequenceIsSeenByOtherSessionsOnlyOnceCommitted)
{
    auto creator = open();
    auto other = open();
    creator->startTransaction();
    creator->createSequence(QStringLiteral("NORVA_FIN.SQ_T"), 10);
    EXPECT_EQ(creator->nextValue(QStringLiteral("NORVA_FIN.SQ_T")), 10);
    EXPECT_TRUE(errorOf([&] { other->nextValue(QStringLiteral("NORVA_FIN.SQ_T")); }).contains("ORA-02289"));
    creator->commit();

    // Committed: the number drawn in the transaction is not handed out again.
    EXPECT_GT(other->nextValue(QStringLiteral("NORVA_FIN.SQ_T")), 10);
    EXPECT_TRUE(errorOf([&] { other->createSequence(QStringLiteral("NORVA_FIN.SQ_T")); }).contains("ORA-00955"));
}

// A folder made before definitions moved to the data file: its counter
// file holds the sequences, without tokens. Built here by writing a
// counter file of that form through a session of its own.
TEST_F(SequenceDefinitionTest, CountersOfAFolderMadeBeforeKeepCounting)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    {
        auto legacy = SqliteConnection::open(scratch.path(), QStringLiteral("NORVA"), schemas);
        legacy->executeScript(QStringLiteral(
            "CREATE TABLE SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL,"
            " INCREMENT INTEGER NOT NULL, CACHE INTEGER NOT NULL);"
            "INSERT INTO SEQUENCES VALUES ('NORVA_FIN.SQ_ANTIGA', 740, 1, 20);"));
    }
    ASSERT_TRUE(QFile::copy(QDir(scratch.path()).filePath(QStringLiteral("norva.db")),
                            dir.filePath(QStringLiteral("sequences.db"))));

    auto connection = open();
    EXPECT_EQ(connection->nextValue(QStringLiteral("NORVA_FIN.SQ_ANTIGA")), 740);
    EXPECT_EQ(connection->nextValue(QStringLiteral("NORVA_FIN.SQ_ANTIGA")), 741);
    EXPECT_TRUE(errorOf([&] { connection->createSequence(QStringLiteral("NORVA_FIN.SQ_ANTIGA")); }).contains("ORA-00955"));
    // New sequences beside them work as anywhere else.
    connection->createSequence(QStringLiteral("NORVA_FIN.SQ_NOVA"), 7);
    EXPECT_EQ(connection->nextValue(QStringLiteral("NORVA_FIN.SQ_NOVA")), 7);
    // Another session continues after the first one's block.
    auto other = open();
    EXPECT_EQ(other->nextValue(QStringLiteral("NORVA_FIN.SQ_ANTIGA")), 760);
}

} // namespace
