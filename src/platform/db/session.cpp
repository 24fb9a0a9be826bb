#include "session.h"

#include "database.h"
#include "errors.h"

#include <algorithm>

namespace norva::db {

Session& Session::instance()
{
    static Session session;
    return session;
}

Database* Session::findDatabase(const QString& name) const
{
    // Every query asks at each opening, nearly always with the name as it
    // was registered: the exact match is tried first, as it costs far less.
    for (Database* database : databases_) {
        if (database->databaseName() == name)
            return database;
    }
    for (Database* database : databases_) {
        if (database->databaseName().compare(name, Qt::CaseInsensitive) == 0)
            return database;
    }
    return nullptr;
}

Database& Session::database(const QString& name) const
{
    Database* database = findDatabase(name);
    if (!database)
        throw DatabaseError(QStringLiteral("Database '%1' not found").arg(name));
    return *database;
}

void Session::add(Database* database)
{
    databases_.push_back(database);
}

void Session::remove(Database* database)
{
    databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

} // namespace norva::db
