#pragma once

// Installers of the package routines, one per package family, and the small
// helpers their bodies share.

#include "platform/db/errors.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QString>

#include <vector>

namespace norva::server {

void installSessionRoutines(db::sqlite::SqliteConnection& connection);
void installErrorRoutines(db::sqlite::SqliteConnection& connection);
void installAccountingRoutines(db::sqlite::SqliteConnection& connection);
void installRoleRoutines(db::sqlite::SqliteConnection& connection);

// First column of the first row of a query, null when it returns no row.
db::Value queryValue(db::sqlite::SqliteConnection& connection, const QString& sql,
                     const std::vector<db::Value>& params = {});

// The error a routine raises, in Oracle's form "ORA-nnnnn: text".
db::DatabaseError oracleError(int code, const QString& text);

// The routine's argument at `index`, null when the caller passed fewer.
db::Value argument(const std::vector<db::Value>& args, std::size_t index);

} // namespace norva::server
