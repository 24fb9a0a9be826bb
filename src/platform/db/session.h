#pragma once

// The process-wide registry of databases. Every query names its database;
// the session finds it by that name, without regard to case.

#include "connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace norva::db {

class Database;

class Session {
public:
    static Session& instance();

    Database* findDatabase(const QString& name) const;
    // Throws DatabaseError when no database of that name exists.
    Database& database(const QString& name) const;

    // Opens a connection from a database's own parameter list; used when a
    // database connects by itself instead of adopting a host's handle.
    using Connector = std::function<std::unique_ptr<Connection>(const QStringList& params)>;
    void setConnector(Connector connector) { connector_ = std::move(connector); }
    const Connector& connector() const { return connector_; }

private:
    friend class Database;
    void add(Database* database);
    void remove(Database* database);

    std::vector<Database*> databases_;
    Connector connector_;
};

} // namespace norva::db
