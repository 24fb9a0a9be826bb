#pragma once

// How a test asks for "a database": by the place a test gives it (a
// scratch folder of its own), turned into an address here and nowhere
// else: a folder of the embedded engine, or, in a run on the server engine,
// a database on the test cluster cloned from the demo template.

#include "platform/db/connection.h"
#include "server/database_server.h"
#include "support/test_engine.h"

#include <QString>

#include <memory>

namespace norva::test_support {

// The database of a place that has none yet, on the server; the place's
// own database once it was made.
inline server::DatabaseAddress testDatabaseAt(const QString& place)
{
    if (!testsRunOnServer())
        return server::DatabaseAddress::folder(place);
    return server::DatabaseAddress::server(serverTestUri(serverDatabaseFor(place)));
}

// A fresh demo database at `place`. On the server every demo is a copy of
// one template made with the run's role password.
inline void createTestDatabase(const QString& place, const QString& rolePassword = kRolePassword)
{
    if (!testsRunOnServer()) {
        server::createDemoDatabase(testDatabaseAt(place), rolePassword);
        return;
    }
    ServerTestDatabases::instance().clone(place, QStringLiteral("norva_demo_template"), [](const QString& uri) {
        server::createDemoDatabase(server::DatabaseAddress::server(uri), kRolePassword);
    });
}

inline bool testDatabaseExists(const QString& place)
{
    if (testsRunOnServer() && !ServerTestDatabases::instance().exists(serverDatabaseFor(place)))
        return false;
    return server::databaseExists(testDatabaseAt(place));
}

inline std::unique_ptr<db::Connection> openTestDatabase(const QString& place, const QString& user)
{
    return server::openDatabase(testDatabaseAt(place), user);
}

// Another session holding the write lock for as long as it lives, as
// another process's writer would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const QString& place) : session_(openTestDatabase(place, QStringLiteral("ADMIN")))
    {
        session_->startTransaction();
    }
    ~WriteLockHolder() { session_->rollback(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

private:
    std::unique_ptr<db::Connection> session_;
};

} // namespace norva::test_support
