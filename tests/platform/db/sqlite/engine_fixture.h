#pragma once

// A fresh database folder per test, and small helpers to run a statement
// and collect what it returns.

#include "platform/db/errors.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace norva::db::sqlite::test {

using Row = std::vector<Value>;

// The schemas these tests qualify tables with; the engine is given them as a
// server would give it its own.
inline const QStringList kSchemas = {QStringLiteral("NORVA"), QStringLiteral("NORVA_FIN"),
                                     QStringLiteral("NORVA_FIS"), QStringLiteral("SYS")};

// Prepares `sql`, binds `params` in order and returns every row.
inline std::vector<Row> queryRows(Connection& connection, const QString& sql, const std::vector<Value>& params = {})
{
    auto statement = connection.prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        statement->bind(static_cast<int>(i), params[i]);
    std::vector<Row> rows;
    while (statement->next()) {
        Row row;
        for (int c = 0; c < statement->columnCount(); ++c)
            row.push_back(statement->column(c));
        rows.push_back(row);
    }
    return rows;
}

// The first column of the only row of `sql`.
inline Value scalar(Connection& connection, const QString& sql, const std::vector<Value>& params = {})
{
    const std::vector<Row> rows = queryRows(connection, sql, params);
    if (rows.size() != 1 || rows[0].empty())
        throw DatabaseError(QStringLiteral("expected one row, got %1").arg(rows.size()));
    return rows[0][0];
}

// The message of the DatabaseError that `run` throws; empty when it does
// not throw one.
template <typename Run>
QString errorOf(Run run)
{
    try {
        run();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return QString();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        connection_ = SqliteConnection::open(dir_.path(), QStringLiteral("norva"), kSchemas);
    }

    std::unique_ptr<SqliteConnection> openAnother() const
    {
        return SqliteConnection::open(dir_.path(), QStringLiteral("outro"), kSchemas);
    }

    SqliteConnection& db() { return *connection_; }
    QString folder() const { return dir_.path(); }

    QTemporaryDir dir_;
    std::unique_ptr<SqliteConnection> connection_;
};

} // namespace norva::db::sqlite::test

// Readable values in failure messages.
namespace norva::db {
inline void PrintTo(const Value& v, std::ostream* os)
{
    static const char* const kinds[] = {"null", "integer", "float", "text", "datetime", "blob", "decimal"};
    *os << kinds[static_cast<int>(v.kind())] << "(" << v.toString().toStdString() << ")";
}
} // namespace norva::db

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
