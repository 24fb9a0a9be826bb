#pragma once

// A prepared statement of the server engine. It is prepared on the server at
// its first run, once the kinds of its parameters are known (a number goes
// as numeric, a date as timestamp, ...), and again only for other kinds.
// A run fetches its whole result; moving through the rows asks nothing more
// of the server. A block's statements run in order as one unit.
//
// A Statement must not outlive its connection; if it does, any later use
// throws.

#include "pg_connection.h"
#include "pg_dialect.h"
#include "pg_values.h"

#include "platform/db/connection.h"

#include <string>
#include <vector>

namespace norva::db::postgres {

class PgStatement final : public Statement {
public:
    PgStatement(PgConnection& connection, PgTranslation translation);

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

    void checkLive() const;
    void checkColumn(int index) const;
    void checkRow() const;
    void run();
    // The result or, before the first run, the server's description: what
    // the columns are.
    const PGresult* shape() const;

    // The server call of statement `s` with the bound values it names.
    PgConnection::Call call(std::size_t s) const;

    PgConnection* connection_;
    std::weak_ptr<const bool> lifetime_;
    std::vector<QByteArray> texts_; // one, or a block's in order
    std::vector<std::vector<int>> arguments_;
    QStringList parameterNames_;
    std::vector<PgParameter> parameters_;
    PgConnection::Result result_;
    mutable PgConnection::Result description_;
    State state_ = State::Ready;
    int row_ = -1;
    std::int64_t rowsAffected_ = 0;
    // Decoded bytes of the current row's cells, one per column.
    mutable std::vector<std::string> scratch_;
    mutable IsoDateReader dates_;
};

} // namespace norva::db::postgres
