// SYS.SET_ROLE(role, password): what "SET ROLE r IDENTIFIED BY p" runs.
// The session user must hold the role and the password must match the
// role's stored hash. No error text ever repeats the password.

#include "session_keys.h"
#include "password_hash.h"
#include "routines.h"

#include "platform/db/errors.h"

namespace norva::server {

namespace {

using db::Value;

struct Role {
    Value number;
    Value passwordHash;
};

Role findRole(db::Connection& connection, const QString& name)
{
    auto statement = connection.prepare(
        QStringLiteral("SELECT USER#, PASSWORD FROM SYS.USER$ WHERE NAME = :1 AND TYPE# = 0"));
    statement->bind(0, Value(name));
    if (!statement->next())
        throw oracleError(1919, QStringLiteral("role '%1' does not exist").arg(name));
    return {statement->column(0), statement->column(1)};
}

bool holdsRole(db::Connection& connection, const Value& role)
{
    const Value count = queryValue(connection, QStringLiteral(
        "SELECT COUNT(*) FROM SYS.SYSAUTH$ A, SYS.USER$ U "
        "WHERE U.USER# = A.GRANTEE# AND U.NAME = :1 AND A.PRIVILEGE# = :2"),
        {connection.user(), role});
    return count.toInt64() > 0;
}

Value setRole(db::Connection& connection, const std::vector<Value>& args)
{
    const QString name = argument(args, 0).toString().trimmed().toUpper();
    const Role role = findRole(connection, name);
    if (!holdsRole(connection, role.number))
        throw oracleError(1924, QStringLiteral("role '%1' not granted or does not exist").arg(name));

    // A role without a stored hash is not protected by a password.
    if (!role.passwordHash.isNull()) {
        const Value password = argument(args, 1);
        if (password.isNull() || !verifyPassword(password.toString(), role.passwordHash.toString()))
            throw oracleError(1979, QStringLiteral("missing or invalid password for role '%1'").arg(name));
    }
    connection.setSessionValue(QString::fromLatin1(session_key::rolePrefix) + name, Value(1));
    return {};
}

} // namespace

std::vector<RoutineDefinition> roleRoutines()
{
    return {
        {QStringLiteral("SYS.SET_ROLE"), 2, setRole},
    };
}

} // namespace norva::server
