#pragma once

// A package routine a test defines on its session, to make the database
// answer or fail as the test needs. Each engine makes a routine callable
// its own way: the one engine-specific step is here.

#include "platform/db/connection.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norva::test_support {

inline void defineTestRoutine(db::Connection& connection, const QString& qualifiedName, int argCount,
                              std::function<db::Value(db::Connection&, const std::vector<db::Value>&)> body)
{
    auto* embedded = dynamic_cast<db::sqlite::SqliteConnection*>(&connection);
    ASSERT_NE(embedded, nullptr) << "no test routines for this engine";
    embedded->defineRoutine(qualifiedName, argCount, std::move(body));
}

} // namespace norva::test_support
