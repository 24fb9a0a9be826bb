#pragma once

// The database's side of the suite, by address and whatever the engine:
// creating a demo database (schema, translations of error texts, demo
// data), telling whether there is one, opening a session on it with the
// package routines the module calls. The engine is chosen from the address
// (database_engine.h).

#include "database_address.h"
#include "routines.h"

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace norva::server {

// Keys of the session state the routines keep (db::Connection::sessionValue).
namespace session_key {
// Current company (PKG_NORVA.SET_EMPRESA); null until the first SET_EMPRESA.
inline constexpr const char* company = "NORVA.EMPRESA";
// Formats recorded by NORVA.SET_NLS_PARAMETERS.
inline constexpr const char* nlsDateFormat = "NLS_DATE_FORMAT";
inline constexpr const char* nlsNumericCharacters = "NLS_NUMERIC_CHARACTERS";
inline constexpr const char* nlsLanguage = "NLS_LANGUAGE";
// The session's language (1 Portuguese, 2 Spanish, 3 English), as the host
// hands it over in LANGUAGE; Portuguese while unset.
inline constexpr const char* language = "NORVA.IDIOMA";
// Prefix of the key set to 1 when SET ROLE enabled a role ("ROLE.NORVA_USER").
inline constexpr const char* rolePrefix = "ROLE.";
} // namespace session_key

// The suite's schemas: NORVA, NORVA_FIN, NORVA_FIS and SYS. Every session
// this side opens is given them, so SCHEMA.TABLE names a table of the data
// file only for these.
QStringList suiteSchemas();

// True when `address` holds a database created by createDemoDatabase; false
// when it holds none, or one without the suite's schema. Only reads, never
// creates anything and never waits for a writer. Any other failure while
// looking (a data file that cannot be read, a damaged one) throws
// DatabaseError with its own text: it is never taken for "no database".
bool databaseExists(const DatabaseAddress& address);

// Creates the schema and the demo data at `address` unless it holds a
// database already. Of several processes creating it together one succeeds
// and the others find its database; a creation that fails or is killed
// leaves no database behind. The role NORVA_USER is given `rolePassword`,
// stored only as a hash. Returns true when this call made the database,
// false when there was one. Throws DatabaseError when the password is
// empty, when the address cannot take a database, or when creation fails.
// For a folder: it is built beside the folder and moved into place at once
// (sqlite/folder_build.h), readable by its owner only (0700, files 0600);
// a file, or a folder holding other files, is refused.
bool createDemoDatabaseIfMissing(const DatabaseAddress& address, const QString& rolePassword);

// As createDemoDatabaseIfMissing, and throws DatabaseError when the address
// already holds a database.
void createDemoDatabase(const DatabaseAddress& address, const QString& rolePassword);

// For tests: called with the name of each step of a creation as it ends
// ("schema", "error messages", "demo data", "password", "built"), so a test
// can stop or fail a creation at a chosen point. An empty hook removes it.
void setCreationStepHook(std::function<void(const QString& step)> hook);

// Opens the database at `address` as database user `user`, with the suite's
// schemas, the session's own NORVA.NORVA_SESSION and the routines. Throws
// DatabaseError when the address holds no database.
std::unique_ptr<db::Connection> openDatabase(const DatabaseAddress& address, const QString& user);

// The message for the user of a raw error text, in the session's language,
// from NORVA.MENSAGEM_ERRO (what PKG_ERRO.MENSAGEM_ERRO shows); empty when
// no pattern matches the text or the table cannot be read.
QString userErrorMessage(db::Connection& connection, const QString& raw);

// The package routines every session has: NORVA.PKG_NORVA.*,
// NORVA.SET_NLS_PARAMETERS, NORVA.PKG_ERRO.MENSAGEM_ERRO,
// NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.*, NORVA_FIS.PKG_CONTABILIZACAO.*
// and SYS.SET_ROLE.
std::vector<RoutineDefinition> suiteRoutines();

// For engines: reports a finished step of a creation to the hook, and reads
// one of the server's SQL scripts (schema.sql, error_messages.sql,
// demo_data.sql).
void reportCreationStep(const QString& step);
QString serverScript(const QString& name);

} // namespace norva::server
