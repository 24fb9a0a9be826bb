#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace norva::db;
using norva::db::sqlite::SqliteConnection;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host = SqliteConnection::open(dir.path(), QStringLiteral("NORVA"), {});
    }
    void TearDown() override { Session::instance().setConnector({}); }

    QTemporaryDir dir;
    std::unique_ptr<SqliteConnection> host;
};

TEST_F(DatabaseTest, NamesMatchWithoutRegardToCase)
{
    Database database(QStringLiteral("Data_Base"));
    EXPECT_EQ(Session::instance().findDatabase(QStringLiteral("data_base")), &database);
    EXPECT_EQ(&Session::instance().database(QStringLiteral("DATA_BASE")), &database);
    EXPECT_THROW(Session::instance().database(QStringLiteral("other")), DatabaseError);
}

TEST_F(DatabaseTest, ForgedClosedOrNullHandlesAreRefused)
{
    Database database(QStringLiteral("Data_Base"));
    int stranger = 0;
    EXPECT_THROW(database.adoptHandle(&stranger), DatabaseError);
    EXPECT_THROW(database.adoptHandle(nullptr), DatabaseError);

    auto closed = SqliteConnection::open(dir.path(), QStringLiteral("NORVA"), {});
    void* handle = closed->handle();
    closed.reset();
    EXPECT_THROW(database.adoptHandle(handle), DatabaseError);
    EXPECT_FALSE(database.connected());
}

TEST_F(DatabaseTest, ReleasingAnAdoptedHandleKeepsTheHostConnectionOpen)
{
    {
        Database database(QStringLiteral("Data_Base"));
        database.adoptHandle(host->handle());
        EXPECT_EQ(database.handle(), host->handle());
        database.releaseHandle();
        EXPECT_FALSE(database.connected());
        database.adoptHandle(host->handle());
    } // destroyed while holding it
    EXPECT_TRUE(Connection::isLive(host->handle()));
    host->execute(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
}

TEST_F(DatabaseTest, ParametersAreReplacedOnlyWithoutAHandle)
{
    Database database(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3"),
                        QStringLiteral("FORMULA=a=b")});
    EXPECT_EQ(database.paramValue(QStringLiteral("language")), QStringLiteral("2"));
    EXPECT_EQ(database.paramValue(QStringLiteral("FORMULA")), QStringLiteral("a=b"));
    EXPECT_EQ(database.paramValue(QStringLiteral("missing")), QString());

    database.adoptHandle(host->handle());
    EXPECT_THROW(database.setParams({}), DatabaseError);
    EXPECT_EQ(database.params().size(), 3);
}

TEST_F(DatabaseTest, CloseDatasetsClosesEveryOpenQuery)
{
    Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(host->handle());
    Query a(nullptr, QStringLiteral("Data_Base"));
    Query b(nullptr, QStringLiteral("Data_Base"));
    Query idle(nullptr, QStringLiteral("Data_Base"));
    a.setSql(QStringLiteral("select * from dual"));
    b.setSql(QStringLiteral("select * from dual"));
    a.open();
    b.open();
    EXPECT_EQ(database.datasets().size(), 2u);
    database.closeDatasets();
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
    EXPECT_TRUE(database.datasets().empty());
}

TEST_F(DatabaseTest, ConnectingByItselfRunsAfterConnectAdoptingDoesNot)
{
    int afterConnectRuns = 0;
    QStringList seenParams;
    Session::instance().setConnector([&](const QStringList& params) -> std::unique_ptr<Connection> {
        seenParams = params;
        return SqliteConnection::open(dir.path(), QStringLiteral("NORVA"), {});
    });
    Database database(QStringLiteral("Data_Base"));
    database.afterConnect = [&](Database&) { ++afterConnectRuns; };

    database.adoptHandle(host->handle());
    EXPECT_EQ(afterConnectRuns, 0);
    database.releaseHandle();

    database.setParams({QStringLiteral("DEFAULT COMPANY=1")});
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select dummy from dual"));
    q.open(); // no handle held: the database connects by itself
    EXPECT_EQ(afterConnectRuns, 1);
    EXPECT_EQ(seenParams, QStringList{QStringLiteral("DEFAULT COMPANY=1")});
    EXPECT_NE(database.handle(), host->handle());
}

TEST_F(DatabaseTest, CommitEndsWhateverTransactionIsOpen)
{
    Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(host->handle());
    host->startTransaction(); // opened by the host, not by the database
    EXPECT_TRUE(database.inTransaction());
    database.commit();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_NO_THROW(database.commit());
}

TEST_F(DatabaseTest, AHostThatClosedItsConnectionGetsAClearError)
{
    Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(host->handle());
    host.reset();
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from dual"));
    EXPECT_THROW(q.open(), DatabaseError);
}

} // namespace
