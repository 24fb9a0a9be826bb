#pragma once

// The suite's package routines as code over a session, one list per package
// family, and the small helpers their bodies share. They speak to the
// database only through db::Connection; an engine makes them callable from
// SQL its own way (the embedded engine registers them as functions).

#include "platform/db/connection.h"
#include "platform/db/errors.h"

#include <QString>

#include <functional>
#include <vector>

namespace norva::server {

// A package routine or stand-alone procedure, called as
// SCHEMA.PACKAGE.ROUTINE(...) or SCHEMA.ROUTINE(...). A procedure returns
// null; a body throws DatabaseError to fail the statement that called it.
struct RoutineDefinition {
    QString qualifiedName;
    int argCount = 0; // -1: any number
    std::function<db::Value(db::Connection&, const std::vector<db::Value>& args)> body;
};

std::vector<RoutineDefinition> sessionRoutines();
std::vector<RoutineDefinition> errorRoutines();
std::vector<RoutineDefinition> accountingRoutines();
std::vector<RoutineDefinition> roleRoutines();

// The message for the user of a raw error text, in the session's language,
// from NORVA.MENSAGEM_ERRO (what PKG_ERRO.MENSAGEM_ERRO shows); empty when
// no pattern matches the text or the table cannot be read.
QString userErrorMessage(db::Connection& connection, const QString& raw);

// First column of the first row of a query, null when it returns no row.
db::Value queryValue(db::Connection& connection, const QString& sql, const std::vector<db::Value>& params = {});

// The error a routine raises, in Oracle's form "ORA-nnnnn: text".
db::DatabaseError oracleError(int code, const QString& text);

// The routine's argument at `index`, null when the caller passed fewer.
db::Value argument(const std::vector<db::Value>& args, std::size_t index);

} // namespace norva::server
