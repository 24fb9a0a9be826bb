#include "database_engine.h"

#include "sqlite/sqlite_engine.h"

#include <stdexcept>

namespace norva::server {

const DatabaseEngine& engineFor(const DatabaseAddress& address)
{
    switch (address.kind()) {
    case DatabaseAddress::Kind::Folder: {
        static const sqlite::SqliteEngine embedded;
        return embedded;
    }
    }
    throw std::logic_error("No database engine serves this kind of address");
}

} // namespace norva::server
