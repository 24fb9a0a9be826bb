/*
 * Asks the database which of insert, update and delete are barred for the session and returns the
 * answers as three flags.
 */
#include "access_rights.h"

#include "platform/db/query.h"
#include "session/database_name.h"

namespace norva::framework {

namespace {

// Only the value 1 restricts; null, 0 or 2 give false.
bool restricted(db::Query& query, const QString& column)
{
    const db::Field& field = query.fieldByName(column);
    return !field.isNull() && field.asInteger() == 1;
}

} // namespace

AccessRights readAccessRights()
{
    db::Query query(nullptr, session::kDatabaseName);
    // NVL turns an unset value into 0, which means not restricted.
    query.setSql(QStringLiteral(
        "SELECT NVL(norva.pkg_norva.get_NO_INSERT,0) NO_INSERT, NVL(norva.pkg_norva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(norva.pkg_norva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    query.open();
    AccessRights rights;
    rights.NO_Insert = restricted(query, QStringLiteral("NO_INSERT"));
    rights.NO_Update = restricted(query, QStringLiteral("NO_UPDATE"));
    rights.NO_Delete = restricted(query, QStringLiteral("NO_DELETE"));
    return rights;
}

} // namespace norva::framework
