#pragma once

// What the suite asks of a database engine, whatever the engine: whether an
// address holds a database of the suite, making one with the demo data, and
// opening a session on it with the suite's schemas, the session's own
// NORVA.NORVA_SESSION and the package routines. database_server.h offers
// these to callers by address and picks the engine (engineFor in
// database_server.cpp, the one place a second engine plugs in).

#include "database_address.h"

#include "platform/db/connection.h"

#include <QString>

#include <memory>

namespace norva::server {

class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;

    // Only reads and never waits for a writer; a failure while looking is
    // thrown (DatabaseError), never taken for "no database".
    virtual bool exists(const DatabaseAddress& address) const = 0;
    // Creates the schema and the demo data unless the address holds a
    // database; true when this call made it. A creation that fails or is
    // killed leaves no database behind.
    virtual bool createDemoIfMissing(const DatabaseAddress& address, const QString& rolePassword) const = 0;
    // A session as database user `user`; the address must hold a database.
    virtual std::unique_ptr<db::Connection> open(const DatabaseAddress& address, const QString& user) const = 0;
};

} // namespace norva::server
