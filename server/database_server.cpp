#include "database_server.h"

#include "database_engine.h"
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
    }
    throw std::logic_error("No database engine serves this kind of address");
}

} // namespace

bool databaseExists(const DatabaseAddress& address)
{
    if (address.isEmpty())
        return false;
    return engineFor(address).exists(address);
}

bool createDemoDatabaseIfMissing(const DatabaseAddress& address, const QString& rolePassword)
{
    if (rolePassword.isEmpty())
        throw db::DatabaseError(QStringLiteral("A senha do papel NORVA_USER não foi informada."));
    if (address.isEmpty())
        throw db::DatabaseError(QStringLiteral("A pasta do banco de dados não foi informada."));
    return engineFor(address).createDemoIfMissing(address, rolePassword);
}

void createDemoDatabase(const DatabaseAddress& address, const QString& rolePassword)
{
    if (!createDemoDatabaseIfMissing(address, rolePassword))
        throw db::DatabaseError(
            QStringLiteral("A pasta %1 já contém um banco de dados; nada foi criado.").arg(address.location()));
}

std::unique_ptr<db::Connection> openDatabase(const DatabaseAddress& address, const QString& user)
{
    return engineFor(address).open(address, user);
}

} // namespace norva::server
