/*
 * Stateless helpers that routine bodies use to query, fail and read arguments.
 */
#include "routines.h"

#include "platform/db/errors.h"

namespace norva::server {

using db::Value;

Value queryValue(db::Connection& connection, const QString& sql,
                 const std::vector<Value>& params)
{
    return connection.queryValue(sql, params);
}

db::DatabaseError oracleError(int code, const QString& text)
{
    // Pads to five digits: 1919 gives ORA-01919. Appending text after arg() leaves any %1 in it
    // alone.
    return db::DatabaseError(QStringLiteral("ORA-%1: ").arg(code, 5, 10, QLatin1Char('0')) + text);
}

Value argument(const std::vector<Value>& args, std::size_t index)
{
    return index < args.size() ? args[index] : Value();
}

} // namespace norva::server
