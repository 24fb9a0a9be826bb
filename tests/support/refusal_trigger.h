#pragma once

// A database that refuses: a trigger that fails every statement of one kind
// on a table with the given message, as a constraint or a rule of the
// database would, for tests of what a refusal leaves behind. A trigger is
// written in each engine's own language: the one engine-specific helper of
// the fixtures, beside the engines it serves.

#include "platform/db/postgres/pg_connection.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace norva::test_support {

namespace refusal_detail {

inline void refuseOnServer(db::postgres::PgConnection& server, const char* when, const char* table,
                           const char* message)
{
    const QByteArray target = QByteArray(table).toLower();
    const QByteArray function = "public.norva_refuse_" + QByteArray(when).toLower();
    server.runNative("CREATE OR REPLACE FUNCTION " + function + "() RETURNS trigger LANGUAGE plpgsql AS $norva$ "
                     "BEGIN RAISE EXCEPTION '%', " + db::quoteLiteral(QString::fromUtf8(message)).toUtf8()
                     + "; END $norva$");
    server.runNative("CREATE TRIGGER refuse_" + QByteArray(when).toLower() + " BEFORE " + when + " ON " + target
                     + " FOR EACH ROW EXECUTE FUNCTION " + function + "()");
}

} // namespace refusal_detail

// `when` is INSERT, UPDATE or DELETE; `table` is SCHEMA.TABLE.
inline void refuseStatements(db::Connection& connection, const char* when, const char* table, const char* message)
{
    if (auto* server = dynamic_cast<db::postgres::PgConnection*>(&connection)) {
        refusal_detail::refuseOnServer(*server, when, table, message);
        return;
    }
    auto* embedded = dynamic_cast<db::sqlite::SqliteConnection*>(&connection);
    ASSERT_NE(embedded, nullptr) << "no refusal trigger for this engine";
    const QByteArray sql = QByteArray("CREATE TRIGGER REFUSE_") + when + " BEFORE " + when + " ON \"" + table
                           + "\" BEGIN SELECT RAISE(ABORT, '" + message + "'); END;";
    char* error = nullptr;
    const int status = sqlite3_exec(embedded->raw(), sql.constData(), nullptr, nullptr, &error);
    EXPECT_EQ(status, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
}

} // namespace norva::test_support
