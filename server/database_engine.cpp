/*
 * Maps the kind of an address to its engine, with one shared instance per kind.
 */
#include "database_engine.h"

#include "postgres/postgres_engine.h"
#include "sqlite/sqlite_engine.h"

#include <stdexcept>

namespace norva::server {

const DatabaseEngine& engineFor(const DatabaseAddress& address)
{
    switch (address.kind()) {
    case DatabaseAddress::Kind::Folder: {
        // Built on first use and kept until the program ends, so the returned reference stays
        // valid.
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

} // namespace norva::server
