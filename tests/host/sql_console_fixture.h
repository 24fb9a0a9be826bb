#pragma once

// A fresh demo database made by norva-host init for each console test, and
// a count of its banks read straight from the database.

#include "host_process.h"
#include "support/test_database.h"
#include "platform/db/connection.h"
#include "server/database_server.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norva::test_support {

class SqlConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(runHost({QStringLiteral("--db"), db(), QStringLiteral("init")}).status, 0);
    }

    QString db() const { return dir.filePath(QStringLiteral("db")); }

    // Banks matching the condition, as committed.
    int banks(const char* where)
    {
        auto connection = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
        return connection->queryValue(QStringLiteral("select count(*) from norva_fin.banco where ") +
                                      QString::fromLatin1(where))
            .toInt();
    }

    QTemporaryDir dir;
};

} // namespace norva::test_support
