#pragma once

// A fresh demo database for one test: created in a temporary folder and
// opened as the host opens it.

#include "platform/db/sqlite/sqlite_connection.h"
#include "server/database_server.h"

#include <QTemporaryDir>

#include <memory>

namespace norva::test_support {

inline const QString kRolePassword = QStringLiteral("senha-de-teste");

struct DemoDatabase {
    QTemporaryDir dir;
    std::unique_ptr<db::sqlite::SqliteConnection> connection;

    explicit DemoDatabase(const QString& user = QStringLiteral("NORVA"))
    {
        server::createDemoDatabase(dir.path(), kRolePassword);
        connection = server::openDatabase(dir.path(), user);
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
