#pragma once

// The engine seam of the data layer: a live session on a database and the
// prepared statements it runs. Query and the record store reach the engine
// only through these two classes, so another engine (a server) can stand
// beside SQLite without touching them. The address of a Connection is the
// "database handle" a host passes to the module; fromHandle() tells a live
// handle from an unknown or closed one without ever dereferencing a
// stranger's pointer.

#include "field_type.h"
#include "oracle/nls.h"
#include "value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace norva::db {

// One value of the current row as the engine holds it, read without building
// a Value: the record store copies rows this way. A date comes packed
// (packed_date.h); text is UTF-8; a Decimal (a number no integer or real
// holds exactly) is its plain text. Text, blob and decimal bytes stay valid
// until the statement moves or is reset.
struct Cell {
    enum class Kind : std::uint8_t { Null, Integer, Real, Date, Text, Blob, Decimal };
    Kind kind = Kind::Null;
    std::int64_t integer = 0; // Integer, Date
    double real = 0;
    const char* bytes = nullptr; // Text, Blob, Decimal
    std::size_t size = 0;
};

// One prepared statement. Parameters are bound by index into the statement's
// parameter list: its distinct parameter names in order of first appearance
// (parseSqlParameters), so a name used twice is bound once.
class Statement {
public:
    virtual ~Statement() = default;

    virtual const QStringList& parameterNames() const = 0;
    virtual void bind(int index, const Value& value) = 0;

    // Runs the statement on its first call and moves to the next row on
    // later calls; true while a row is available. For a statement without
    // rows one call does all the work and returns false.
    virtual bool next() = 0;
    // Back to before the first row, bindings kept, ready to run again.
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int index) const = 0;
    // The declared type of the column; Unknown for an expression.
    virtual FieldType columnType(int index) const = 0;
    virtual Value column(int index) const = 0;
    // The first `count` values of the current row as Cells into `cells`
    // (null for columns the row lacks); only while a row is available. One
    // call per row: the record store reads whole results this way.
    virtual void readRow(Cell* cells, int count) const = 0;

    // Rows changed by the last run of an INSERT, UPDATE or DELETE.
    virtual std::int64_t rowsAffected() const = 0;

    // True when the statement can no longer run as prepared: its connection
    // closed, or the engine's definitions changed since. A holder that keeps
    // a statement between runs prepares it again.
    virtual bool stale() const = 0;
};

class Connection {
public:
    Connection();
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void* handle() { return this; }
    // A number no other connection of the process had or will have: tells a
    // connection from a later one that happens to take the same address.
    std::uint64_t serial() const { return serial_; }
    // The live connection behind a handle; throws DatabaseError for a null,
    // unknown or closed handle.
    static Connection* fromHandle(void* handle);
    static bool isLive(const void* handle);

    // Prepares an Oracle-dialect statement; throws DatabaseError when the
    // text is malformed or names something the database lacks.
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;

    // Transactions and savepoints. Database drives these and is their only
    // caller above the engines: code that needs a transaction asks its
    // Database (database.h), so one owner knows what is open.
    // A write transaction takes the write lock at once.
    virtual void startTransaction() = 0;
    // A transaction that takes no write lock until its first write, for
    // work that only reads but runs blocks (BEGIN ... END;).
    virtual void startReadTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Savepoints of the open transaction. Names nest: the latest of a name
    // is the one released or rolled back to.
    virtual void setSavepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;
    // Undoes the work since the savepoint and releases it.
    virtual void rollbackToSavepoint(const QString& name) = 0;

    // The session, as every engine offers it.
    // The database user of this session, upper case.
    virtual const QString& user() const = 0;
    // How long a statement waits for another session's write lock before it
    // fails with a message that says so.
    virtual void setLockWait(int milliseconds) = 0;
    // While set, a running statement asks `check` now and then whether to
    // stop; when it answers true the statement fails as interrupted. An
    // empty function removes it.
    virtual void setInterruptCheck(std::function<bool()> check) = 0;
    // The most memory the engine may take for this session's statements (0:
    // no limit); past it a statement fails with "out of memory".
    virtual void setMemoryLimit(std::int64_t bytes) = 0;

    // The server clock (SYSDATE), zone-less (timeSpec Qt::UTC, date() and
    // time() the reading), to whole seconds. The offset puts it ahead of or
    // behind the client's clock, for tests.
    virtual QDateTime now() const = 0;
    virtual void setClockOffsetSeconds(std::int64_t seconds) = 0;

    // Sequences, as Oracle's: a number is never handed out twice, across
    // sessions and processes, and a rollback does not give it back.
    virtual std::int64_t nextValue(const QString& sequence) = 0;

    // State private to this session, for the package routines (current
    // company, enabled roles, ...).
    virtual Value sessionValue(const QString& key) const = 0;
    virtual void setSessionValue(const QString& key, const Value& value) = 0;

    // The session's language settings (ALTER SESSION SET NLS_...): how
    // numbers and dates turn into text and back. Throws DatabaseError for
    // an unknown parameter or value.
    virtual const NlsSettings& nls() const = 0;
    virtual void setNlsParameter(const QString& parameter, const QString& value) = 0;

    // Prepares, binds in order and runs a statement without rows.
    void execute(const QString& sql, const std::vector<Value>& params = {});
    // Prepares, binds in order and returns the first column of the first
    // row; null when there is no row.
    Value queryValue(const QString& sql, const std::vector<Value>& params = {});

private:
    std::uint64_t serial_;
};

} // namespace norva::db
