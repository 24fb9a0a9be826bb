#pragma once

// The engine seam of the data layer: a live session on a database and the
// prepared statements it runs. The address of a Connection is the "database
// handle" a host passes to the module; fromHandle() tells a live handle from
// an unknown or closed one without ever dereferencing a stranger's pointer.

#include "field_type.h"
#include "value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace norva::db {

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

    // Rows changed by the last run of an INSERT, UPDATE or DELETE.
    virtual std::int64_t rowsAffected() const = 0;
};

class Connection {
public:
    Connection();
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void* handle() { return this; }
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

    // Prepares, binds in order and runs a statement without rows.
    void execute(const QString& sql, const std::vector<Value>& params = {});
    // Prepares, binds in order and returns the first column of the first
    // row; null when there is no row.
    Value queryValue(const QString& sql, const std::vector<Value>& params = {});
};

} // namespace norva::db
