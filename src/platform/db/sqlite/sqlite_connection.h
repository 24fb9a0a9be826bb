#pragma once

// The embedded engine: one session on a database folder, speaking the Oracle
// dialect the suite's statements are written in. The folder holds the data
// file (every schema in one file, so a commit is atomic across schemas) and
// the sequence file (drawn in autonomous transactions, so a rollback never
// gives a number back and a draw never waits for another session's work).

#include "platform/db/connection.h"
#include "platform/db/oracle/nls.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace norva::db::sqlite {

class SqliteConnection : public Connection {
public:
    // A package routine or stand-alone procedure of the database, called as
    // SCHEMA.PACKAGE.ROUTINE(...) or SCHEMA.ROUTINE(...), with or without
    // arguments. A procedure returns null. Throw DatabaseError to fail the
    // statement that called it.
    using Routine = std::function<Value(SqliteConnection&, const std::vector<Value>& args)>;

    // Opens (creating when missing, readable by its owner only: folder
    // 0700, files 0600) the database in `folder` as database user `user`.
    // Opening an existing database only reads it, so it never waits for
    // another process's writer; in a folder nobody can write to it is
    // opened for reading only. Statements prepared from SQL text are held
    // to the statement guard (statement_guard.h). `schemas` are the schemas whose tables
    // statements name as SCHEMA.TABLE, in any letter case; the engine knows
    // no others.
    // Throws DatabaseError when the folder cannot be used.
    static std::unique_ptr<SqliteConnection> open(const QString& folder, const QString& user,
                                                  const QStringList& schemas);
    ~SqliteConnection() override;

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    // Takes the write lock at once, waiting for another process's writer up
    // to the lock wait; then fails with a message that says so.
    void startTransaction() override;
    // BEGIN DEFERRED: no lock until the first write, so it never waits for
    // another process's writer.
    void startReadTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void setSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;

    const QString& user() const override;
    // Also how long a draw from a sequence waits; 30 seconds unless set.
    void setLockWait(int milliseconds) override;
    // Checked from SQLite's progress handler; a stop is SQLite's "interrupted".
    void setInterruptCheck(std::function<bool()> check) override;
    // SQLite's heap limit is the process's: it bounds every connection.
    void setMemoryLimit(std::int64_t bytes) override;
    QDateTime now() const override;
    void setClockOffsetSeconds(std::int64_t seconds) override;
    std::int64_t nextValue(const QString& sequence) override;
    Value sessionValue(const QString& key) const override;
    void setSessionValue(const QString& key, const Value& value) override;
    // A new session has the engine's defaults: '.' for decimals, English
    // names, DD/MM/YYYY.
    const NlsSettings& nls() const override;
    void setNlsParameter(const QString& parameter, const QString& value) override;

    const QString& folder() const;

    // Routines: `qualifiedName` is matched without regard to case.
    // argCount -1 accepts any number of arguments.
    void defineRoutine(const QString& qualifiedName, int argCount, Routine routine);
    bool hasRoutine(const QString& qualifiedName) const;

    // Runs a script of ';'-separated Oracle-dialect statements (DDL, DML,
    // CREATE SEQUENCE) in one transaction.
    void executeScript(const QString& script);

    // A sequence for nextValue; its numbers live in the folder's sequence
    // file.
    void createSequence(const QString& name, std::int64_t start = 1, std::int64_t increment = 1,
                        int cache = 20);

    // The raw SQLite connection of the data file, for the engine's own
    // helpers and for benchmarks that measure against it.
    sqlite3* raw() const;

private:
    SqliteConnection();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace norva::db::sqlite
