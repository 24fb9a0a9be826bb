#pragma once

// A fresh demo database for one test: created in a temporary folder and
// opened as the host opens it.

#include "support/test_database.h"

#include "platform/db/connection.h"

#include <QTemporaryDir>

#include <memory>

namespace norva::test_support {

struct DemoDatabase {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;

    explicit DemoDatabase(const QString& user = QStringLiteral("NORVA"))
    {
        createTestDatabase(dir.path(), kRolePassword);
        connection = openTestDatabase(dir.path(), user);
    }

    // Writes one handshake row on the host's session, as the host does.
    void handshake(const QString& name, const db::Value& value, int order)
    {
        connection->execute(QStringLiteral("insert into norva.norva_session (name, c_value, n_value) "
                                           "values (:name, :value, :n)"),
                            {db::Value(name), value, db::Value(order)});
    }

    int count(const QString& sql)
    {
        return connection->queryValue(sql).toInt();
    }
};

} // namespace norva::test_support
