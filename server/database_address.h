#pragma once

// Where a database is: the one description the host, the tools and the
// tests pass around when they ask for "a database". It names the engine
// and what that engine needs to find the database: a folder of the
// embedded engine, or a database on a PostgreSQL server named by a libpq
// connection URI. Code that only passes an address along never looks
// inside it.

#include <QString>

namespace norva::server {

class DatabaseAddress {
public:
    enum class Kind {
        Folder, // the embedded engine: a database folder on this machine
        Server, // the server engine: postgresql://USER@HOST:PORT/DBNAME
    };

    // No database named yet: empty, of the embedded engine.
    DatabaseAddress() = default;
    // A database folder of the embedded engine, as the user named it.
    static DatabaseAddress folder(const QString& path);
    // A database on a PostgreSQL server, as a libpq connection URI. The URI
    // never carries the password into a message: passwords come from
    // libpq's own means (~/.pgpass, PGPASSFILE).
    static DatabaseAddress server(const QString& uri);

    Kind kind() const { return kind_; }
    // The folder or the URI, as given.
    const QString& location() const { return location_; }
    // The form shown to users: the folder, or the URI without a password.
    QString shown() const;
    bool isEmpty() const { return location_.isEmpty(); }

private:
    DatabaseAddress(Kind kind, const QString& location) : kind_(kind), location_(location) {}

    Kind kind_ = Kind::Folder;
    QString location_;
};

} // namespace norva::server
