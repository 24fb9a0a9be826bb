/*
 * Checks how a named database object borrows a host's connection or opens one of its own, and how
 * it runs transactions on it. A Database is found by name through the one Session, which also
 * holds the connector used when no handle was adopted. The first fixture covers names, handles,
 * parameters and open queries. The second puts two connections on the same scratch files: one is
 * adopted and written through, the other looks on to see what is committed and whether the write
 * lock is free. Declaration order matters in both fixtures, since connections must close before
 * their directory goes.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "support/scratch_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace norva::db;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT, since without a directory there is nowhere to open the scratch database, and
        // the tests use host unchecked.
        ASSERT_TRUE(dir.isValid());
        host = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {});
    }
    // Session outlives each test, while the connector set by one of them captures that test's
    // locals by reference. Clearing it here keeps a later test from calling into a dead stack
    // frame.
    void TearDown() override { Session::instance().setConnector({}); }

    // Declared before host, so destroyed after it: the connection closes before its files are
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<norva::db::Connection> host;
};

TEST_F(DatabaseTest, NamesMatchWithoutRegardToCase)
{
    // Constructing the object is enough to make it known to Session; no separate registration
    // follows.
    Database database(QStringLiteral("Data_Base"));
    EXPECT_EQ(Session::instance().findDatabase(QStringLiteral("data_base")), &database);
    // The two lookups differ on a missing name: database() throws, so it can return a reference,
    // while findDatabase() returns a pointer.
    EXPECT_EQ(&Session::instance().database(QStringLiteral("DATA_BASE")), &database);
    EXPECT_THROW(Session::instance().database(QStringLiteral("other")), DatabaseError);
}

TEST_F(DatabaseTest, ForgedClosedOrNullHandlesAreRefused)
{
    Database database(QStringLiteral("Data_Base"));
    // The address of a plain int is not null but was never a connection, so a null check alone
    // would let it through.
    int stranger = 0;
    EXPECT_THROW(database.adoptHandle(&stranger), DatabaseError);
    EXPECT_THROW(database.adoptHandle(nullptr), DatabaseError);

    auto closed = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {});
    // Taken while the connection lives, because reset() destroys it: what is offered below is an
    // address that used to be valid.
    void* handle = closed->handle();
    closed.reset();
    EXPECT_THROW(database.adoptHandle(handle), DatabaseError);
    // Three refusals later nothing is held: a refused handle must not be kept.
    EXPECT_FALSE(database.connected());
}

TEST_F(DatabaseTest, ReleasingAnAdoptedHandleKeepsTheHostConnectionOpen)
{
    {
        // The inner scope makes the destructor run while host is still there to be checked. Both
        // ways of letting go are covered: releaseHandle() first, then destruction after a second
        // adoption.
        Database database(QStringLiteral("Data_Base"));
        database.adoptHandle(host->handle());
        EXPECT_EQ(database.handle(), host->handle());
        database.releaseHandle();
        EXPECT_FALSE(database.connected());
        database.adoptHandle(host->handle());
    } // destroyed while holding it
    EXPECT_TRUE(Connection::isLive(host->handle()));
    // Being listed as live is not enough; a real query shows that the connection still works.
    EXPECT_EQ(host->queryValue(QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1);
}

TEST_F(DatabaseTest, ParametersAreReplacedOnlyWithoutAHandle)
{
    Database database(QStringLiteral("Data_Base"));
    // A name given twice answers with its first value, so LANGUAGE is 2, not 3. Each entry is
    // split at its first equals sign, so FORMULA=a=b has the value a=b.
    database.setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3"),
                        QStringLiteral("FORMULA=a=b")});
    EXPECT_EQ(database.paramValue(QStringLiteral("language")), QStringLiteral("2"));
    EXPECT_EQ(database.paramValue(QStringLiteral("FORMULA")), QStringLiteral("a=b"));
    EXPECT_EQ(database.paramValue(QStringLiteral("missing")), QString());

    database.adoptHandle(host->handle());
    // Refused even for an empty list, as a handle is held. The three entries stay, the repeated
    // LANGUAGE among them.
    EXPECT_THROW(database.setParams({}), DatabaseError);
    EXPECT_EQ(database.params().size(), 3);
}

TEST_F(DatabaseTest, CloseDatasetsClosesEveryOpenQuery)
{
    Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(host->handle());
    Query a(nullptr, QStringLiteral("Data_Base"));
    Query b(nullptr, QStringLiteral("Data_Base"));
    // Never opened, so it must not be counted: datasets() lists two queries, not three.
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
    // Locals captured by reference below; they must outlive the last call of the connector and of
    // afterConnect.
    int afterConnectRuns = 0;
    QStringList seenParams;
    Session::instance().setConnector([&](const QStringList& params) -> std::unique_ptr<Connection> {
        seenParams = params;
        return norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {});
    });
    Database database(QStringLiteral("Data_Base"));
    database.afterConnect = [&](Database&) { ++afterConnectRuns; };

    database.adoptHandle(host->handle());
    EXPECT_EQ(afterConnectRuns, 0);
    // Needed twice over: setParams() is refused while a handle is held, and q.open() would
    // otherwise use the host's connection instead of the connector.
    database.releaseHandle();

    database.setParams({QStringLiteral("DEFAULT COMPANY=1")});
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select dummy from dual"));
    q.open(); // no handle held: the database connects by itself
    EXPECT_EQ(afterConnectRuns, 1);
    EXPECT_EQ(seenParams, QStringList{QStringLiteral("DEFAULT COMPANY=1")});
    // The host's connection is still open, yet the database must not fall back on it after
    // releasing it.
    EXPECT_NE(database.handle(), host->handle());
}

TEST_F(DatabaseTest, CommitEndsWhateverTransactionIsOpen)
{
    Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(host->handle());
    // Begun on the connection directly, so inTransaction() and commit() have to go by the
    // connection's state, not by a flag kept in Database.
    host->startTransaction(); // opened by the host, not by the database
    EXPECT_TRUE(database.inTransaction());
    database.commit();
    EXPECT_FALSE(database.inTransaction());
    // With no transaction open, commit() does nothing and does not throw.
    EXPECT_NO_THROW(database.commit());
}

TEST_F(DatabaseTest, AHostThatClosedItsConnectionGetsAClearError)
{
    Database database(QStringLiteral("Data_Base"));
    database.adoptHandle(host->handle());
    // The database still holds the handle here. Opening a query must notice that the connection is
    // gone, and the database's own destructor then runs in the same state.
    host.reset();
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from dual"));
    EXPECT_THROW(q.open(), DatabaseError);
}

} // namespace

namespace {

// Database as the owner of transactions: units of work that join or begin
// one, nest, and end on every way out; and the write lock they hold, seen
// from a second session that tries to write with a short wait.
class DatabaseTransactionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mine = open();
        other = open();
        // Both sessions run on this one thread, so the holder cannot let go while the other waits.
        // A long wait would only delay the refusal that otherCanWrite() expects.
        other->setLockWait(100);
        // Done before the handle is adopted and outside a transaction, so the other session sees
        // the table from the start.
        mine->execute(QStringLiteral("CREATE TABLE NORVA_FIN.NOTA (N NUMBER(4))"));
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(mine->handle());
    }

    std::unique_ptr<Connection> open()
    {
        return norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
    }

    // Goes straight to the connection, not through Database, and still falls under the transaction
    // or unit that the database has open on that same handle.
    void write(int n)
    {
        mine->execute(QStringLiteral("INSERT INTO NORVA_FIN.NOTA VALUES (:1)"), {Value(n)});
    }

    // The numbers another session sees, in order.
    QString stored()
    {
        // Read through the other connection, so uncommitted rows of mine do not show. With no rows
        // the joined text is empty, which equals QString(). Sorting makes the result independent
        // of the order of writing.
        auto statement = other->prepare(QStringLiteral("SELECT N FROM NORVA_FIN.NOTA ORDER BY N"));
        QStringList numbers;
        while (statement->next())
            numbers << statement->column(0).toString();
        return numbers.join(u',');
    }

    // Whether another session can write now.
    bool otherCanWrite()
    {
        try {
            // The tests store positive numbers only, so no row matches and the data stays as it
            // was, but the statement still needs the write lock.
            other->execute(QStringLiteral("UPDATE NORVA_FIN.NOTA SET N = N WHERE N < 0"));
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    }

    // Destroyed from the bottom up: the database lets go of its handle first, then the connections
    // close, then the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Connection> mine;
    std::unique_ptr<Connection> other;
    std::unique_ptr<Database> database;
};

struct UnitCase {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits or underscores.
    const char* name;
    bool callerTransaction; // the caller begins one before the unit
    bool innerFails;        // a nested unit fails and its failure is caught
    const char* expected;   // what another session sees in the end
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AtomicUnits : public DatabaseTransactionsTest, public ::testing::WithParamInterface<UnitCase> {};

// An outer unit writes 1, a nested unit writes 2 (and fails, or not), the
// outer unit writes 3. A failed nested unit takes back only its own 2.
TEST_P(AtomicUnits, ANestedFailureTakesBackOnlyItsOwnWrites)
{
    const UnitCase& c = GetParam();
    if (c.callerTransaction) {
        database->startTransaction();
        // Written before the unit begins; it sorts last in the expected text, which tells the
        // caller's own work from the unit's.
        write(9);
    }
    database->atomically([&] {
        write(1);
        // The failure is caught inside the outer unit. Were it to leave this lambda, the outer
        // unit would fail as well and 1 would be lost.
        try {
            database->atomically([&] {
                write(2);
                // Thrown after the write, so that there is something to take back.
                if (c.innerFails)
                    throw DatabaseError(QStringLiteral("ORA-20001: recusado"));
            });
        } catch (const DatabaseError&) {
        }
        write(3);
    });
    // A unit inside the caller's transaction leaves the commit to the caller.
    EXPECT_EQ(database->inTransaction(), c.callerTransaction);
    if (c.callerTransaction) {
        EXPECT_EQ(stored(), QString()) << "nothing visible before the caller commits";
        database->commit();
    }
    EXPECT_EQ(stored(), QString::fromLatin1(c.expected));
}

// With a caller's transaction and a failing nested unit, the writes are 9, 1, 2, 3; the 2 is
// undone, leaving "1,3,9" once the caller commits.
INSTANTIATE_TEST_SUITE_P(Cases, AtomicUnits,
                         ::testing::Values(UnitCase{"OwnTransaction", false, false, "1,2,3"},
                                           UnitCase{"OwnTransactionInnerFails", false, true, "1,3"},
                                           UnitCase{"CallersTransaction", true, false, "1,2,3,9"},
                                           UnitCase{"CallersTransactionInnerFails", true, true, "1,3,9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTransactionsTest, AFailedUnitInsideTheCallersTransactionKeepsTheCallersWork)
{
    database->startTransaction();
    write(9);
    // The unit undoes its own 1 and passes the exception on; the 9 written before it is untouched
    // and still uncommitted.
    EXPECT_THROW(database->atomically([&] {
        write(1);
        throw DatabaseError(QStringLiteral("ORA-20001: recusado"));
    }),
                 DatabaseError);
    EXPECT_TRUE(database->inTransaction()) << "the caller's transaction stays open";
    database->commit();
    EXPECT_EQ(stored(), QStringLiteral("9"));
}

TEST_F(DatabaseTransactionsTest, AFailedUnitOfItsOwnEndsItsTransaction)
{
    // Not a DatabaseError, on purpose: the rollback must not depend on the exception's type, and
    // the caller gets the same type back.
    EXPECT_THROW(database->atomically([&] {
        write(1);
        throw std::runtime_error("falhou");
    }),
                 std::runtime_error);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(stored(), QString());
    EXPECT_TRUE(otherCanWrite());
}

// The unit ends the transaction it joined or began: ending it from inside is
// a mistake, refused before anything ends.
TEST_F(DatabaseTransactionsTest, CommitOrRollbackInsideAUnitIsRefused)
{
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        // The refusal is itself an exception leaving the unit, so it makes the unit fail and its 1
        // is rolled back. The second pass therefore starts from an empty table too.
        EXPECT_THROW(database->atomically([&] {
            write(1);
            if (commit)
                database->commit();
            else
                database->rollback();
        }),
                     std::logic_error);
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(stored(), QString()) << "the refused unit was undone";
    }
    // Outside a unit both work again.
    database->startTransaction();
    write(5);
    database->commit();
    EXPECT_EQ(stored(), QStringLiteral("5"));
}

struct LockCase {
    const char* name;
    std::function<void(Database&)> begin;
    // True for startTransaction(), false for startReadTransaction().
    bool holdsWriteLock;
    std::function<void(Database&)> end;
};

class EmbeddedWriteLock : public DatabaseTransactionsTest, public ::testing::WithParamInterface<LockCase> {};

// Who holds the embedded engine's write lock (the whole database's) while a
// transaction of the database is open, and that it is free again once the
// database ends it. The server locks rows, not the database.
TEST_P(EmbeddedWriteLock, IsHeldOnlyByAWriteTransactionAndFreedWhenItEnds)
{
    const LockCase& c = GetParam();
    // Checked first, since a lock left over from the setup would make the next answer meaningless.
    ASSERT_TRUE(otherCanWrite());
    c.begin(*database);
    // Nothing has been written yet, so a write transaction must take the lock when it begins, not
    // at its first write.
    EXPECT_EQ(otherCanWrite(), !c.holdsWriteLock);
    c.end(*database);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_TRUE(otherCanWrite());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedWriteLock,
    ::testing::Values(LockCase{"WriteThenCommit", [](Database& d) { d.startTransaction(); }, true,
                               [](Database& d) { d.commit(); }},
                      LockCase{"WriteThenRollback", [](Database& d) { d.startTransaction(); }, true,
                               [](Database& d) { d.rollback(); }},
                      LockCase{"ReadThenCommit", [](Database& d) { d.startReadTransaction(); }, false,
                               [](Database& d) { d.commit(); }},
                      LockCase{"ReadThenRollback", [](Database& d) { d.startReadTransaction(); }, false,
                               [](Database& d) { d.rollback(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// While a unit runs it holds the write lock; when it ends, either way, the
// lock is free again.
TEST_F(DatabaseTransactionsTest, AUnitHoldsTheEmbeddedWriteLockOnlyWhileItRuns)
{
    // Starts as true so that a unit that never ran would fail the check below.
    bool freeInside = true;
    database->atomically([&] {
        write(1);
        // The probe runs inside the unit and gives up after its short wait; its DatabaseError is
        // caught there and does not make the unit fail.
        freeInside = otherCanWrite();
    });
    EXPECT_FALSE(freeInside);
    EXPECT_TRUE(otherCanWrite());

    EXPECT_THROW(database->atomically([&] {
        write(2);
        freeInside = otherCanWrite();
        throw DatabaseError(QStringLiteral("ORA-20001: recusado"));
    }),
                 DatabaseError);
    EXPECT_FALSE(freeInside);
    EXPECT_TRUE(otherCanWrite());
    // Only the first unit's 1 was committed; the 2 went with the failure.
    EXPECT_EQ(stored(), QStringLiteral("1"));
}

} // namespace
