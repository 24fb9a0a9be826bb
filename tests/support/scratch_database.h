#pragma once

// An empty database for tests of the data layer, the data-bound controls
// and the reports: none of the suite's tables, only those a test makes in
// the given schemas. Opened here and nowhere else, so a run on another
// engine changes this one place.

#include "platform/db/connection.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace norva::test_support {

inline std::unique_ptr<db::Connection> openScratchDatabase(const QString& place, const QString& user,
                                                           const QStringList& schemas)
{
    return db::sqlite::SqliteConnection::open(place, user, schemas);
}

} // namespace norva::test_support
