#include "routines.h"

#include "platform/db/errors.h"

namespace norva::server {

using db::Value;

Value queryValue(db::sqlite::SqliteConnection& connection, const QString& sql,
                 const std::vector<Value>& params)
{
    auto statement = connection.prepare(sql);
    const auto count = static_cast<std::size_t>(statement->parameterNames().size());
    for (std::size_t i = 0; i < count && i < params.size(); ++i)
        statement->bind(static_cast<int>(i), params[i]);
    if (!statement->next())
        return {};
    return statement->column(0);
}

db::DatabaseError oracleError(int code, const QString& text)
{
    return db::DatabaseError(QStringLiteral("ORA-%1: ").arg(code, 5, 10, QLatin1Char('0')) + text);
}

Value argument(const std::vector<Value>& args, std::size_t index)
{
    return index < args.size() ? args[index] : Value();
}

} // namespace norva::server
