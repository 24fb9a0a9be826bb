#pragma once

// An empty database for tests of the data layer, the data-bound controls
// and the reports: none of the suite's tables, only those a test makes in
// the given schemas. Opened here and nowhere else: a folder of the embedded
// engine, or in a run on the server engine a database on the test cluster
// with Oracle's functions and the schemas made.

#include "platform/db/connection.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "support/test_engine.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace norva::test_support {

inline std::unique_ptr<db::Connection> openScratchDatabase(const QString& place, const QString& user,
                                                           const QStringList& schemas)
{
    if (!testsRunOnServer())
        return db::sqlite::SqliteConnection::open(place, user, schemas);
    const QString database = serverDatabaseFor(place);
    ServerTestDatabases::instance().clone(place, QStringLiteral("norva_scratch_template"), [](const QString& empty) {
        db::postgres::installOracleFunctions(*db::postgres::PgConnection::open(empty));
    });
    auto connection = db::postgres::PgConnection::open(serverTestUri(database, user));
    for (const QString& schema : schemas)
        connection->runNative(("CREATE SCHEMA IF NOT EXISTS " + schema.toLower()).toUtf8());
    return connection;
}

} // namespace norva::test_support
