/*
 * Feeds the families' definition tables to SQLite with one shared callback, which finds the
 * implementation and session of each call through the binding registered as its user data.
 */
#include "functions.h"

#include "function_call.h"
#include "sqlite_handles.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

namespace norva::db::sqlite {

namespace {

void dispatch(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* binding = static_cast<const FunctionSession::Binding*>(sqlite3_user_data(ctx));
    // An exception must not unwind through SQLite's C frames, so both handlers turn it into an
    // error of the SQL statement.
    try {
        Call call(ctx, argc, argv, *binding->session);
        binding->definition->impl(call);
    } catch (const DatabaseError& e) {
        const QByteArray message = e.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void registerTable(sqlite3* db, FunctionSession& session, std::span<const FunctionDefinition> table)
{
    for (const FunctionDefinition& definition : table) {
        const int flags = SQLITE_UTF8 | (definition.deterministic ? SQLITE_DETERMINISTIC : 0);
        // SQLite keeps the binding's address; a deque's push_back leaves earlier elements in
        // place, where a growing vector would move them.
        session.bindings.push_back({&definition, &session});
        // SQLite tells functions apart by name and argument count, so TO_CHAR's rows for 1, 2 and
        // 3 arguments coexist.
        const int rc = sqlite3_create_function_v2(db, definition.name, definition.argc, flags,
                                                  &session.bindings.back(), dispatch, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DatabaseError(lastError(db));
    }
}

} // namespace

void registerOracleFunctions(sqlite3* db, FunctionSession& session)
{
    for (const auto table : {generalFunctions(), textFunctions(), regexpFunctions(), numberFunctions(),
                             dateFunctions(), formatFunctions(), operatorFunctions(), storeFunctions()})
        registerTable(db, session, table);
    registerAggregates(db, session);
}

} // namespace norva::db::sqlite
