#pragma once

// The server's failures in the words the suite knows: Oracle's error texts
// ("ORA-00001: unique constraint (...) violated"), which the error window's
// message table translates for the user. The mapping goes by SQLSTATE, the
// server's stable code, never by its message, which follows the server's
// language. A routine of the server that raises an Oracle text itself
// (RAISE ... 'ORA-20002: ...') passes through as it is.

#include <QByteArray>
#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

namespace norva::db::postgres {

// The Oracle text of a failed result of `statement` (the server text that
// ran, which tells a missing GROUP BY from an incomplete one). The message
// never holds the statement's text nor the values of its parameters.
QString oracleErrorText(const PGresult* result, const QByteArray& statement = {});

// Whether a failure is the end of a lock wait (lock_timeout), as opposed to
// NOWAIT's refusal, which shares its SQLSTATE.
bool isLockTimeout(const PGresult* result, const QByteArray& statement);

// Whether the server refused with this SQLSTATE.
bool hasSqlState(const PGresult* result, const char* state);

// A prepared statement whose tables changed their columns since it was
// prepared; preparing it again runs it.
bool isStalePlan(const PGresult* result);

// The Oracle text of a connection that failed or broke.
QString connectionErrorText(const PGconn* connection);

} // namespace norva::db::postgres
