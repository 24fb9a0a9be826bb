#pragma once

// The database's side of the suite on the embedded engine: creating a demo
// database (schema, translations of error texts, demo data), opening it and
// installing the package routines the module calls.

#include "platform/db/sqlite/sqlite_connection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace norva::server {

// Keys of the session state the routines keep (SqliteConnection::sessionValue).
namespace session_key {
// Current company (PKG_NORVA.SET_EMPRESA); null until the first SET_EMPRESA.
inline constexpr const char* company = "NORVA.EMPRESA";
// Formats recorded by NORVA.SET_NLS_PARAMETERS.
inline constexpr const char* nlsDateFormat = "NLS_DATE_FORMAT";
inline constexpr const char* nlsNumericCharacters = "NLS_NUMERIC_CHARACTERS";
inline constexpr const char* nlsLanguage = "NLS_LANGUAGE";
// Prefix of the key set to 1 when SET ROLE enabled a role ("ROLE.NORVA_USER").
inline constexpr const char* rolePrefix = "ROLE.";
} // namespace session_key

// The suite's schemas: NORVA, NORVA_FIN, NORVA_FIS and SYS. Every session
// this side opens is given them, so SCHEMA.TABLE names a table of the data
// file only for these.
QStringList suiteSchemas();

// True when `folder` holds a database created by createDemoDatabase. Never
// creates anything in a folder that is missing or empty.
bool databaseExists(const QString& folder);

// Creates the schema and the demo data in `folder` (made when missing). The
// role NORVA_USER is given `rolePassword`, stored only as a salted hash.
// Throws DatabaseError when the folder already holds a database, when the
// password is empty or when creation fails; a failed creation removes the
// files it made.
void createDemoDatabase(const QString& folder, const QString& rolePassword);

// Opens the database in `folder` as database user `user`, with the suite's
// schemas, the session's own NORVA.NORVA_SESSION and the routines. Throws
// DatabaseError when the folder holds no database.
std::unique_ptr<db::sqlite::SqliteConnection> openDatabase(const QString& folder, const QString& user);

// Defines the package routines on a session: NORVA.PKG_NORVA.*,
// NORVA.SET_NLS_PARAMETERS, NORVA.PKG_ERRO.MENSAGEM_ERRO,
// NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.*, NORVA_FIS.PKG_CONTABILIZACAO.*
// and SYS.SET_ROLE.
void installRoutines(db::sqlite::SqliteConnection& connection);

} // namespace norva::server
