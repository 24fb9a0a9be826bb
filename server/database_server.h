#pragma once

// The database's side of the suite, by address and whatever the engine:
// creating a demo database (schema, translations of error texts, demo
// data), telling whether there is one, opening a session on it with the
// package routines the module calls. The engine is chosen from the address
// here (database_server.cpp, engineFor), the one place that knows the
// engines: each is a DatabaseEngine (database_engine.h).

#include "database_address.h"
#include "session_keys.h"
#include "suite.h"

#include "platform/db/connection.h"

#include <QString>

#include <memory>

namespace norva::server {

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

// Opens the database at `address` as database user `user`, with the suite's
// schemas, the session's own NORVA.NORVA_SESSION and the routines. Throws
// DatabaseError when the address holds no database.
std::unique_ptr<db::Connection> openDatabase(const DatabaseAddress& address, const QString& user);

} // namespace norva::server
