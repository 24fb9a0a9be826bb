#pragma once

// How a test asks for "a database": by the place a test gives it (a
// scratch folder of its own), turned into an address here and nowhere
// else. Today every place is a folder of the embedded engine; a run on
// another engine changes testDatabaseAt and the tests stay as they are.

#include "platform/db/connection.h"
#include "server/database_server.h"

#include <QString>

#include <memory>

namespace norva::test_support {

inline server::DatabaseAddress testDatabaseAt(const QString& place)
{
    return server::DatabaseAddress::folder(place);
}

inline void createTestDatabase(const QString& place, const QString& rolePassword)
{
    server::createDemoDatabase(testDatabaseAt(place), rolePassword);
}

inline bool testDatabaseExists(const QString& place)
{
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
