#pragma once

// A package routine a test defines on its session, to make the database
// answer or fail as the test needs. Each engine makes a routine callable
// its own way: the one engine-specific step is here. The embedded engine
// runs a C++ body; the server runs only what it is given as its own
// function, so a fixed answer or a fixed refusal is what both can define.

#include "platform/db/connection.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace norva::test_support {

// A routine whose body is C++: the embedded engine only.
inline void defineTestRoutine(db::Connection& connection, const QString& qualifiedName, int argCount,
                              std::function<db::Value(db::Connection&, const std::vector<db::Value>&)> body)
{
    auto* embedded = dynamic_cast<db::sqlite::SqliteConnection*>(&connection);
    ASSERT_NE(embedded, nullptr) << "no test routines with a C++ body on this engine";
    embedded->defineRoutine(qualifiedName, argCount, std::move(body));
}

namespace routine_detail {

// SCHEMA.PACKAGE.ROUTINE as the server function schema.package__routine
// taking `argCount` numbers, whose body is `body` (PL/pgSQL statements).
inline void defineOnServer(db::postgres::PgConnection& server, const QString& qualifiedName, int argCount,
                           const QString& body)
{
    QStringList parts = qualifiedName.toLower().split(u'.');
    const QString routine = parts.size() >= 3 ? parts[0] + u'.' + parts[1] + QStringLiteral("__") + parts[2]
                                              : parts.join(u'.');
    QStringList arguments;
    for (int i = 0; i < argCount; ++i)
        arguments << QStringLiteral("numeric");
    server.runNative(QStringLiteral("CREATE OR REPLACE FUNCTION %1(%2) RETURNS numeric LANGUAGE plpgsql AS "
                                    "$norva$ BEGIN %3 END $norva$")
                         .arg(routine, arguments.join(u','), body)
                         .toUtf8());
}

} // namespace routine_detail

// A routine that answers `answer` (a number, or null), or, given a message,
// fails with it, on either engine.
inline void defineAnsweringRoutine(db::Connection& connection, const QString& qualifiedName, int argCount,
                                   const db::Value& answer, const std::optional<QString>& failure = std::nullopt)
{
    if (auto* server = dynamic_cast<db::postgres::PgConnection*>(&connection)) {
        const QString body = failure ? QStringLiteral("RAISE EXCEPTION '%', %1;").arg(db::quoteLiteral(*failure))
                         : answer.isNull() ? QStringLiteral("RETURN NULL;")
                                           : QStringLiteral("RETURN %1;").arg(answer.toString());
        routine_detail::defineOnServer(*server, qualifiedName, argCount, body);
        return;
    }
    defineTestRoutine(connection, qualifiedName, argCount, [answer, failure](auto&, const auto&) -> db::Value {
        if (failure)
            throw db::DatabaseError(*failure);
        return answer;
    });
}

} // namespace norva::test_support
