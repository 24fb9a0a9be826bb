// Attaching the module to the host's session, in process: the module's
// start-up, DBSync and LibExit driven directly on its core.

#include "module/module_application.h"
#include "support/test_database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/seams/exception_route.h"
#include "session/datamodule_library.h"
#include "support/demo_database.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace norva;
using norva::db::Value;

namespace {

// Each test runs between startUp and unload, with a fresh demo database standing in for the host.
// Tests write handshake rows on the host's session, pass its handle to DBSync, then look at the
// module's state and the host's rows.
class DBSyncTest : public ::testing::Test {
protected:
    void SetUp() override { module::startUp(); }
    void TearDown() override
    {
        // Must tolerate a second call, because one test has already called LibExit by the time
        // this runs.
        module::LibExit();
        module::unload();
    }

    // Dereferences the global pointer, so it is usable only between startUp and LibExit.
    session::TDataModule_Library& dm() { return *module::DataModule_Library; }
    db::Database& database1() { return *dm().Database1; }

    // Built before SetUp and destroyed after TearDown, so the host's connection is still there
    // while the module lets go of it.
    test_support::DemoDatabase host;
};

TEST_F(DBSyncTest, TakesOverTheHandshakeInOrderAndConsumesIt)
{
    host.handshake(QStringLiteral("*BDE*LANGUAGE"), Value(QStringLiteral("2")), 1);
    host.handshake(QStringLiteral("*BDE*LANGUAGE"), Value(QStringLiteral("3")), 2);
    host.handshake(QStringLiteral("*BDE*FORMULA"), Value(QStringLiteral("a=b=c")), 3);
    // The value holds the separator itself: the line FORMULA=a=b=c must be cut at its first "="
    // only, leaving a=b=c.
    host.handshake(QStringLiteral("*BDE*EMPTY"), Value(), 4);
    host.handshake(QStringLiteral("HOST*BDE*PRIVATE"), Value(QStringLiteral("x")), 5);

    module::DBSync(host.connection->handle());

    EXPECT_EQ(database1().params(),
              (QStringList{"LANGUAGE=2", "LANGUAGE=3", "FORMULA=a=b=c", "EMPTY="}));
    EXPECT_EQ(database1().paramValue(QStringLiteral("FORMULA")), QStringLiteral("a=b=c"));
    EXPECT_EQ(dm().siLangDispatcher_Main->activeLanguage(), 2); // the first line of a name wins
    EXPECT_EQ(database1().handle(), host.connection->handle());
    EXPECT_EQ(host.count(QStringLiteral("select count(*) from norva.norva_session where name like '*BDE*%'")), 0);
    // A name with anything before the mark is neither read nor deleted.
    EXPECT_EQ(host.count(QStringLiteral("select count(*) from norva.norva_session where name = 'HOST*BDE*PRIVATE'")), 1);
    // Nothing committed or started, no company made current.
    EXPECT_FALSE(host.connection->inTransaction());
    EXPECT_TRUE(host.connection->sessionValue(QString::fromLatin1(server::session_key::company)).isNull());
}

struct LanguageCase {
    const char* value; // nullptr: no LANGUAGE row at all
    int expected;
};

class DBSyncLanguage : public DBSyncTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DBSyncLanguage, ReadsTheLanguageAsAnInteger)
{
    if (GetParam().value)
        host.handshake(QStringLiteral("*BDE*LANGUAGE"), Value(QString::fromLatin1(GetParam().value)), 1);
    // Starts at 3 so that an expected 1, as for "abc" or 7, can only come from DBSync setting it.
    dm().siLangDispatcher_Main->setActiveLanguage(3);
    module::DBSync(host.connection->handle());
    EXPECT_EQ(dm().siLangDispatcher_Main->activeLanguage(), GetParam().expected);
}

// 1 to 3 are taken as they are; text that is no number, the out-of-range 7 and a missing row all
// end at 1.
INSTANTIATE_TEST_SUITE_P(Cases, DBSyncLanguage,
                         ::testing::Values(LanguageCase{"1", 1}, LanguageCase{"2", 2}, LanguageCase{"3", 3},
                                           LanguageCase{"abc", 1}, LanguageCase{"", 1},
                                           LanguageCase{"7", 1}, LanguageCase{nullptr, 1}));

TEST_F(DBSyncTest, WithoutHandshakeRowsTheParameterListBecomesEmpty)
{
    module::DBSync(host.connection->handle());
    EXPECT_TRUE(database1().params().isEmpty());
}

TEST_F(DBSyncTest, SecondCallClosesTheQueriesOpenOnDatabase1)
{
    // Attaches first, so the query below opens on the host's session and there is something for
    // the second call to close.
    module::DBSync(host.connection->handle());
    db::Query open(nullptr, QStringLiteral("Data_Base"));
    open.setSql(QStringLiteral("select * from dual"));
    open.open();
    host.handshake(QStringLiteral("*BDE*LANGUAGE"), Value(QStringLiteral("3")), 1);

    module::DBSync(host.connection->handle());

    EXPECT_FALSE(open.active());
    EXPECT_EQ(dm().siLangDispatcher_Main->activeLanguage(), 3);
    open.open(); // and the module works on the session again
    EXPECT_EQ(open.recordCount(), 1);
}

TEST_F(DBSyncTest, InvalidHandleFailsWithTheExceptionHandlerAlreadyBound)
{
    // Removes the handler first, so finding one after the failed call proves that DBSync binds it
    // before it rejects the handle.
    ui::setExceptionHandler({});
    // The address of a plain int is no connection; DBSync has to answer with a DatabaseError and
    // leave Database1 unconnected.
    int forged = 0;
    EXPECT_THROW(module::DBSync(&forged), db::DatabaseError);
    EXPECT_TRUE(ui::hasExceptionHandler());
    EXPECT_FALSE(database1().connected());
}

TEST_F(DBSyncTest, LibExitClearsTheReferenceBeforeDestroyingTheObject)
{
    module::DBSync(host.connection->handle());
    // Starts non-null: if the destroyed signal never fired, the null check below would fail
    // instead of passing by default.
    session::TDataModule_Library* seenDuringDestruction = module::DataModule_Library;
    QObject::connect(module::DataModule_Library, &QObject::destroyed,
                     [&] { seenDuringDestruction = module::DataModule_Library; });
    module::LibExit();
    EXPECT_EQ(module::DataModule_Library, nullptr);
    EXPECT_EQ(seenDuringDestruction, nullptr);
    EXPECT_FALSE(ui::hasExceptionHandler());
    // The host's connection outlives the module's use of it.
    EXPECT_TRUE(db::Connection::isLive(host.connection->handle()));
    // Calling the module after LibExit is the host's mistake, not the database's.
    EXPECT_THROW(module::DBSync(host.connection->handle()), std::logic_error);
}

TEST_F(DBSyncTest, ConnectingByItselfEnablesTheRoleAndMakesTheDefaultCompanyCurrent)
{
    // No handle held: a query makes Database1 connect with its own
    // parameters, through the connector the host installed.
    QTemporaryDir own;
    norva::test_support::createTestDatabase(own.path(), test_support::kRolePassword);
    // The lambda holds the local folder by reference, so the connector has to be cleared before
    // this test returns.
    db::Session::instance().setConnector([&](const QStringList&) -> std::unique_ptr<db::Connection> {
        return norva::test_support::openTestDatabase(own.path(), QStringLiteral("ADMIN")); // holds the role
    });
    qputenv("NORVA_ROLE_PASSWORD", test_support::kRolePassword.toUtf8());
    // With no handshake, this line alone names the company; the 2 read back through Get_Empresa
    // shows that connecting applied it.
    database1().setParams({QStringLiteral("DEFAULT COMPANY=2")});

    db::Query query(nullptr, QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"));
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 2);

    query.close();
    // Closing the query is not enough: the database must disconnect too, so that the next open
    // connects again and meets the changed password.
    database1().close();
    qputenv("NORVA_ROLE_PASSWORD", "errada");
    try {
        query.open();
        FAIL() << "a wrong role password was accepted";
    } catch (const db::DatabaseError& e) {
        // The error may reach a log or a screen, so it must not repeat the password that was
        // tried.
        EXPECT_FALSE(e.message().contains(QLatin1String("errada")));
    }
    // The connector and the environment variable belong to the whole process and would otherwise
    // carry over into later tests.
    db::Session::instance().setConnector({});
    qunsetenv("NORVA_ROLE_PASSWORD");
}

} // namespace
