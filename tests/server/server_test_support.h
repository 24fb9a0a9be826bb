#pragma once

// A fresh demo database per test, and small helpers to run one statement.

#include "server/database_server.h"

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "support/test_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable QStrings in GoogleTest failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace norva::server::testing {

using db::DatabaseError;
using db::Value;

// Only for these tests' databases; the host reads its own from a setting.
inline const QString rolePassword = test_support::kRolePassword;

// The database at a place (a scratch folder) of a test.
inline DatabaseAddress at(const QString& place)
{
    return test_support::testDatabaseAt(place);
}

// First column of the first row; null without rows.
inline Value scalar(db::Connection& connection, const QString& sql, const std::vector<Value>& params = {})
{
    return connection.queryValue(sql, params);
}

// Every row's first column, as text.
inline QStringList column(db::Connection& connection, const QString& sql, const std::vector<Value>& params = {})
{
    auto statement = connection.prepare(sql);
    const auto count = static_cast<std::size_t>(statement->parameterNames().size());
    for (std::size_t i = 0; i < count && i < params.size(); ++i)
        statement->bind(static_cast<int>(i), params[i]);
    QStringList values;
    while (statement->next())
        values << statement->column(0).toString();
    return values;
}

// The message of the DatabaseError that `action` throws; empty when it
// throws nothing.
inline QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.message().isEmpty() ? QStringLiteral("<empty message>") : e.message();
    }
    return {};
}

// What the module's error handler shows for a raw error text.
inline Value translate(db::Connection& connection, const Value& raw)
{
    return scalar(connection, QStringLiteral("select norva.pkg_erro.mensagem_erro(:1) mensagem from dual"), {raw});
}

class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_THROW(test_support::createTestDatabase(folder(), rolePassword));
    }

    QString folder() const { return dir.path() + QStringLiteral("/db"); }
    DatabaseAddress address() const { return at(folder()); }

    std::unique_ptr<db::Connection> open(const QString& user = QStringLiteral("ADMIN"))
    {
        return openDatabase(address(), user);
    }

    QTemporaryDir dir;
};

} // namespace norva::server::testing
