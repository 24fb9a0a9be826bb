#pragma once

// A fresh database on the test cluster for one test. ./test.sh starts a
// private PostgreSQL cluster and puts its address in NORVA_TEST_SERVER; each
// TestServerDatabase creates a database of its own there, with Oracle's
// functions installed, and drops it when done, so tests of the server engine
// run in parallel without meeting.

#include "platform/db/errors.h"
#include "platform/db/postgres/pg_connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace norva::test_support {

// The cluster's address; empty when the tests run without one.
inline QString testServerUri()
{
    return QString::fromLocal8Bit(qgetenv("NORVA_TEST_SERVER"));
}

// `uri` with its database replaced by `database`.
inline QString withDatabase(const QString& uri, const QString& database)
{
    QUrl url(uri);
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

class TestServerDatabase {
public:
    TestServerDatabase()
    {
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("norva_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        admin_ = db::postgres::PgConnection::open(testServerUri());
        admin_->runNative("DROP DATABASE IF EXISTS " + name_.toUtf8());
        admin_->runNative("CREATE DATABASE " + name_.toUtf8() + " TEMPLATE template0 ENCODING 'UTF8'");
        uri_ = withDatabase(testServerUri(), name_);
        db::postgres::installOracleFunctions(*connect());
    }

    ~TestServerDatabase()
    {
        try {
            admin_->runNative("DROP DATABASE IF EXISTS " + name_.toUtf8() + " WITH (FORCE)");
        } catch (const db::DatabaseError&) {
            // The cluster goes away with the run; a database left is harmless.
        }
    }

    TestServerDatabase(const TestServerDatabase&) = delete;
    TestServerDatabase& operator=(const TestServerDatabase&) = delete;

    const QString& uri() const { return uri_; }
    std::unique_ptr<db::postgres::PgConnection> connect() const { return db::postgres::PgConnection::open(uri_); }

private:
    QString name_;
    QString uri_;
    std::unique_ptr<db::postgres::PgConnection> admin_;
};

// A test on a fresh server database; skipped when no test cluster was
// started (the tests run outside ./test.sh).
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testServerUri().isEmpty())
            GTEST_SKIP() << "NORVA_TEST_SERVER is not set: run the tests through ./test.sh";
        database = std::make_unique<TestServerDatabase>();
        connection = database->connect();
    }

    std::unique_ptr<TestServerDatabase> database;
    std::unique_ptr<db::postgres::PgConnection> connection;
};

} // namespace norva::test_support
