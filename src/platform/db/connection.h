#pragma once

// The engine seam of the data layer: a live session on a database and the
// prepared statements it runs. Query and the record store reach the engine
// only through these two classes, so another engine (a server) can stand
// beside SQLite without touching them. The address of a Connection is the
// "database handle" a host passes to the module; fromHandle() tells a live
// handle from an unknown or closed one without ever dereferencing a
// stranger's pointer.

#include "field_type.h"
#include "value.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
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

    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Savepoints of the open transaction, for work that must be all or
    // nothing inside a caller's transaction. Names nest: the latest of a
    // name is the one released or rolled back to.
    virtual void setSavepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;
    // Undoes the work since the savepoint and releases it.
    virtual void rollbackToSavepoint(const QString& name) = 0;

    // Prepares, binds in order and runs a statement without rows.
    void execute(const QString& sql, const std::vector<Value>& params = {});
    // Prepares, binds in order and returns the first column of the first
    // row; null when there is no row.
    Value queryValue(const QString& sql, const std::vector<Value>& params = {});

private:
    std::uint64_t serial_;
};

} // namespace norva::db
