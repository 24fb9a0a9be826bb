// NORVA.PKG_NORVA (current company, the user's restrictions) and
// NORVA.SET_NLS_PARAMETERS.

#include "session_keys.h"
#include "routines.h"

#include "platform/db/errors.h"

namespace norva::server {

namespace {

using db::Value;

// A package variable in Oracle: null until the session sets a company.
Value currentCompany(db::Connection& connection, const std::vector<Value>& /*args*/)
{
    return connection.sessionValue(QString::fromLatin1(session_key::company));
}

Value setCompany(db::Connection& connection, const std::vector<Value>& args)
{
    const Value code = argument(args, 0);
    if (code.isNull())
        throw oracleError(20001, QStringLiteral("Empresa não informada."));
    const Value stored = queryValue(connection,
        QStringLiteral("SELECT CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"), {code});
    if (stored.isNull())
        throw oracleError(20001, QStringLiteral("Empresa %1 não cadastrada.").arg(code.toString()));
    connection.setSessionValue(QString::fromLatin1(session_key::company), Value(stored.toInt64()));
    return {};
}

// 1 when the session user is restricted; 0 without a row or with a null.
Value restriction(db::Connection& connection, const QString& column)
{
    const Value flag = queryValue(connection,
        QStringLiteral("SELECT NVL(%1, 0) FROM NORVA.RESTRICAO_USUARIO WHERE USUARIO = :1").arg(column),
        {connection.user()});
    return flag.isNull() ? Value(0) : Value(flag.toInt64());
}

// The suite's formats: dates as dd/mm/yyyy, a comma for decimals, names of
// months and days in Portuguese. Recorded for the session; the engine
// applies the decimal comma and the language. Its own date form already is
// dd/mm/yyyy (with the time when there is one), which the module's
// statements and the console rely on, so the date format stays the
// engine's until a session sets one with ALTER SESSION.
Value setNlsParameters(db::Connection& connection, const std::vector<Value>& /*args*/)
{
    connection.setSessionValue(QString::fromLatin1(session_key::nlsDateFormat), Value("DD/MM/YYYY"));
    connection.setSessionValue(QString::fromLatin1(session_key::nlsNumericCharacters), Value(",."));
    connection.setSessionValue(QString::fromLatin1(session_key::nlsLanguage), Value("BRAZILIAN PORTUGUESE"));
    connection.setNlsParameter(QString::fromLatin1(session_key::nlsNumericCharacters), QStringLiteral(",."));
    connection.setNlsParameter(QString::fromLatin1(session_key::nlsLanguage), QStringLiteral("BRAZILIAN PORTUGUESE"));
    return {};
}

} // namespace

std::vector<RoutineDefinition> sessionRoutines()
{
    return {
        {QStringLiteral("NORVA.PKG_NORVA.GET_EMPRESA"), 0, currentCompany},
        {QStringLiteral("NORVA.PKG_NORVA.SET_EMPRESA"), 1, setCompany},
        {QStringLiteral("NORVA.PKG_NORVA.GET_NO_INSERT"), 0,
         [](db::Connection& c, const std::vector<Value>&) { return restriction(c, QStringLiteral("NO_INSERT")); }},
        {QStringLiteral("NORVA.PKG_NORVA.GET_NO_UPDATE"), 0,
         [](db::Connection& c, const std::vector<Value>&) { return restriction(c, QStringLiteral("NO_UPDATE")); }},
        {QStringLiteral("NORVA.PKG_NORVA.GET_NO_DELETE"), 0,
         [](db::Connection& c, const std::vector<Value>&) { return restriction(c, QStringLiteral("NO_DELETE")); }},
        {QStringLiteral("NORVA.SET_NLS_PARAMETERS"), 0, setNlsParameters},
    };
}

} // namespace norva::server
