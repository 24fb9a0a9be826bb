#pragma once

// The embedded engine's side of the suite: a database is a folder holding
// the data file (norva.db, every schema in one SQLite file) and the
// sequence file. Creating one builds it beside the folder and moves it into
// place (folder_build.h); opening one gives the session its private
// NORVA.NORVA_SESSION and registers the package routines as functions.

#include "server/database_engine.h"

namespace norva::server::sqlite {

class SqliteEngine : public DatabaseEngine {
public:
    bool exists(const DatabaseAddress& address) const override;
    bool createDemoIfMissing(const DatabaseAddress& address, const QString& rolePassword) const override;
    std::unique_ptr<db::Connection> open(const DatabaseAddress& address, const QString& user) const override;
};

} // namespace norva::server::sqlite
