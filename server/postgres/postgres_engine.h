#pragma once

// The server engine's side of the suite: a database is a PostgreSQL
// database named by a libpq connection URI. Creating the demo fills an
// empty database in one transaction (the server's DDL is transactional, so
// a creation that fails or is killed leaves nothing), with the package
// routines in PL/pgSQL (routines.sql) and the suite's roles as the server's
// own roles (roles.sql). Opening one gives the session its private
// NORVA.NORVA_SESSION as a temporary table.

#include "server/database_engine.h"

namespace norva::server::postgres {

class PostgresEngine : public DatabaseEngine {
public:
    bool exists(const DatabaseAddress& address) const override;
    bool createDemoIfMissing(const DatabaseAddress& address, const QString& rolePassword) const override;
    std::unique_ptr<db::Connection> open(const DatabaseAddress& address, const QString& user) const override;
};

} // namespace norva::server::postgres
