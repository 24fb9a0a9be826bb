#pragma once

// Where a database is: the one description the host, the tools and the
// tests pass around when they ask for "a database". It names the engine
// and what that engine needs to find the database. Today that is a folder
// of the embedded engine; a server engine adds its own kind and factory
// here, and code that only passes an address along stays as it is.

#include <QString>

namespace norva::server {

class DatabaseAddress {
public:
    enum class Kind {
        Folder, // the embedded engine: a database folder on this machine
    };

    // No database named yet: empty, of the embedded engine.
    DatabaseAddress() = default;
    // A database folder of the embedded engine, as the user named it.
    static DatabaseAddress folder(const QString& path);

    Kind kind() const { return kind_; }
    // The folder, as given; the form a user recognises in messages.
    const QString& location() const { return location_; }
    bool isEmpty() const { return location_.isEmpty(); }

private:
    DatabaseAddress(Kind kind, const QString& location) : kind_(kind), location_(location) {}

    Kind kind_ = Kind::Folder;
    QString location_;
};

} // namespace norva::server
