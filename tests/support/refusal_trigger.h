#pragma once

// A database that refuses: a trigger that fails every statement of one kind
// on a table with the given message, as a constraint or a rule of the
// database would, for tests of what a refusal leaves behind. A trigger is
// written in each engine's own language: the one engine-specific helper of
// the fixtures, beside the engine it serves.

#include "platform/db/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace norva::test_support {

// `when` is INSERT, UPDATE or DELETE.
inline void refuseStatements(db::Connection& connection, const char* when, const char* table, const char* message)
{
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
