/*
 * Checks what the caller passes, then hands the work to the engine that serves the address's kind.
 * createDemoDatabase goes through createDemoDatabaseIfMissing, so both make the same checks, and
 * they differ in whether an existing database is an error.
 */
#include "database_server.h"

#include "database_engine.h"
#include "postgres/postgres_engine.h"
#include "sqlite/sqlite_engine.h"

#include "platform/db/errors.h"

#include <stdexcept>

namespace norva::server {

namespace {

// The engine that serves an address: the one place a second engine plugs
// in, with its own kind of DatabaseAddress.
const DatabaseEngine& engineFor(const DatabaseAddress& address)
{
    switch (address.kind()) {
    case DatabaseAddress::Kind::Folder: {
        static const sqlite::SqliteEngine embedded;
        return embedded;
    }
    case DatabaseAddress::Kind::Server: {
        static const postgres::PostgresEngine server;
        return server;
    }
    }
    throw std::logic_error("No database engine serves this kind of address");
}

} // namespace

bool databaseExists(const DatabaseAddress& address)
{
    // A default address is of kind Folder, so an empty one would otherwise reach the embedded
    // engine.
    if (address.isEmpty())
        return false;
    return engineFor(address).exists(address);
}

bool createDemoDatabaseIfMissing(const DatabaseAddress& address, const QString& rolePassword)
{
    // Tested before an engine is picked, so no database is made for a role without a password.
    if (rolePassword.isEmpty())
        throw db::DatabaseError(QStringLiteral("A senha do papel NORVA_USER não foi informada."));
    if (address.isEmpty())
        throw db::DatabaseError(QStringLiteral("O banco de dados não foi informado."));
    return engineFor(address).createDemoIfMissing(address, rolePassword);
}

void createDemoDatabase(const DatabaseAddress& address, const QString& rolePassword)
{
    // False also covers a database that another process made first.
    if (!createDemoDatabaseIfMissing(address, rolePassword))
        throw db::DatabaseError(
            QStringLiteral("%1 já contém um banco de dados; nada foi criado.").arg(address.shown()));
}

std::unique_ptr<db::Connection> openDatabase(const DatabaseAddress& address, const QString& user)
{
    return engineFor(address).open(address, user);
}

} // namespace norva::server
