#pragma once

// Owning handles for SQLite objects and the few helpers that turn SQLite
// failures into DatabaseError. Every sqlite3 and sqlite3_stmt of the engine
// lives in one of these handles, so it is released on every path.

#include "platform/db/errors.h"

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace norva::db::sqlite {

struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};

using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The prepared statements of one translated statement (several for a block).
using PreparedSet = std::vector<StatementHandle>;

// Opens (creating when missing) the database file at `path` with extended
// result codes and a busy timeout. Throws DatabaseError.
DatabaseHandle openDatabaseFile(const QString& path, int busyTimeoutMs);

// Opens an existing database file for reading only, for a folder nobody can
// write to (a read-only mount): without a -wal file beside it the file is
// opened as immutable, since no -shm file can be made there and no writer
// can change it. Throws DatabaseError.
DatabaseHandle openReadOnlyDatabaseFile(const QString& path, int busyTimeoutMs);

// Whether files can be made and changed in `folder`.
bool folderIsWritable(const QString& folder);

// SQLite's message for the last failure on `db`. Never the SQL text. A
// statement the statement guard refused gets the guard's refusal instead of
// SQLite's "not authorized".
QString lastError(sqlite3* db);

// Runs the engine's own SQL without parameters or rows (pragmas, BEGIN,
// COMMIT, ...), past the statement guard. Throws DatabaseError with
// SQLite's message.
void executeSql(sqlite3* db, const char* sql);

// Runs the engine's own SQL whose failure has nothing left to undo (a
// ROLLBACK on the way out of a failure), past the statement guard.
void executeSqlQuietly(sqlite3* db, const char* sql);

// Prepares one statement; throws DatabaseError, also when `sql` holds no
// statement at all.
StatementHandle prepareStatement(sqlite3* db, const QString& sql, bool persistent);

// True while some statement of `db` is between its first step and its reset.
bool hasActiveStatements(sqlite3* db);

} // namespace norva::db::sqlite
