#include "database_address.h"

namespace norva::server {

DatabaseAddress DatabaseAddress::folder(const QString& path)
{
    return DatabaseAddress(Kind::Folder, path);
}

} // namespace norva::server
