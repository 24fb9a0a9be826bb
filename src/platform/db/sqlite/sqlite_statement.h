#pragma once

// A prepared statement of the embedded engine. A query steps its one
// SQLite statement; a block runs its statements in order as one unit (its
// own transaction, or a savepoint inside the open one), so a failure half
// way leaves nothing behind; CREATE SEQUENCE goes to the sequence file.
//
// A Statement must not outlive its connection. If it does, the connection
// releases its SQLite statements on closing and any later use throws.

#include "sqlite_values.h"
#include "statement_cache.h"

#include "platform/db/connection.h"

namespace norva::db::sqlite {

class SqliteConnection;

class SqliteStatement final : public Statement {
public:
    SqliteStatement(SqliteConnection& connection, StatementCache& cache, Lease lease);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The connection is closing: finalize now, refuse any later use.
    void detach();

    const QStringList& parameterNames() const override;
    void bind(int index, const Value& value) override;
    bool next() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int index) const override;
    FieldType columnType(int index) const override;
    Value column(int index) const override;
    void readRow(Cell* cells, int count) const override;
    std::int64_t rowsAffected() const override;
    bool stale() const override;

private:
    enum class State { Ready, OnRow, Done };

    sqlite3* db() const;
    // The SQLite statement of a query; null for blocks and sequences.
    sqlite3_stmt* query() const;
    void checkLive() const;
    void checkColumn(int index) const;
    void checkRow() const;
    const std::vector<DateRule>& dateRules(sqlite3_stmt* stmt) const;
    bool stepQuery();
    void runBlock();
    void runToEnd(sqlite3_stmt* stmt);

    SqliteConnection* connection_;
    StatementCache* cache_;
    Lease lease_;
    State state_ = State::Ready;
    // Per column, worked out on first use: reading a declaration for every
    // value would cost more than the value itself.
    mutable std::vector<DateRule> dateRules_;
    mutable IsoDateReader dates_;
    std::int64_t rowsAffected_ = 0;
};

} // namespace norva::db::sqlite
