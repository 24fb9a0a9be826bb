/*
 * Decides, while SQLite compiles a statement, whether that statement may exist. SQLite calls
 * authorize for each action it finds; refusal picks the answer, and its text is parked per thread
 * because the callback can return only a code. Whoever sees the prepare fail fetches the text with
 * takeStatementDenial. An EngineStatements scope switches the check off for its thread, and VACUUM
 * is tested separately on the text.
 */
#include "statement_guard.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>
#include <strings.h>

namespace norva::db::sqlite {

namespace {

// A count rather than a flag, so scopes can nest: leaving an inner one goes from 2 to 1 and the
// outer one still passes.
thread_local int engineDepth = 0;
thread_local QString lastDenial;

// Functions that hand out the engine's memory addresses or reach files.
constexpr const char* kInternalFunctions[] = {"fts3_tokenizer", "load_extension", "readfile", "writefile", "edit"};

// Pragmas that act even without an argument.
constexpr const char* kActingPragmas[] = {"optimize", "shrink_memory", "incremental_vacuum", "wal_checkpoint"};

// Pragmas that only describe a table: the console's users may ask them.
constexpr const char* kDescribingPragmas[] = {"table_info",  "table_xinfo",      "index_list",
                                              "index_info",  "index_xinfo",      "foreign_key_list"};

// Ignores case, since SQL names may be written in any case; a null name matches nothing.
template <std::size_t N>
bool oneOf(const char* name, const char* const (&names)[N])
{
    if (!name)
        return false;
    for (const char* candidate : names) {
        if (::strcasecmp(name, candidate) == 0)
            return true;
    }
    return false;
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QString transactionDenial(const QString& operation)
{
    return QStringLiteral("ORA-01031: insufficient privileges: transaction control (%1) belongs to the program")
        .arg(operation);
}

QString filesDenial(const QString& statement)
{
    return QStringLiteral("ORA-01031: insufficient privileges: %1 reaches files outside the database").arg(statement);
}

QString internalsDenial(const QString& statement)
{
    return QStringLiteral("ORA-01031: insufficient privileges: %1 reaches the engine's internals").arg(statement);
}

// The refusal of an action; empty when it may run.
QString refusal(int action, const char* a3, const char* a4)
{
    switch (action) {
    case SQLITE_TRANSACTION:
        return transactionDenial(text(a3).toUpper());
    case SQLITE_SAVEPOINT:
        return transactionDenial(QStringLiteral("SAVEPOINT"));
    case SQLITE_ATTACH:
        return filesDenial(QStringLiteral("ATTACH"));
    case SQLITE_DETACH:
        return filesDenial(QStringLiteral("DETACH"));
    case SQLITE_PRAGMA:
        if (oneOf(a3, kDescribingPragmas) && a4)
            return QString();
        if (!a4 && !oneOf(a3, kActingPragmas))
            return QString(); // reading a setting
        return internalsDenial(QStringLiteral("PRAGMA ") + text(a3).toLower());
    case SQLITE_FUNCTION:
        if (oneOf(a4, kInternalFunctions))
            return internalsDenial(text(a4).toLower());
        return QString();
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return internalsDenial(QStringLiteral("VIRTUAL TABLE ") + text(a4));
    // Ordinary reads, writes and table definitions end up here and run.
    default:
        return QString();
    }
}

int authorize(void*, int action, const char* a3, const char* a4, const char*, const char*)
{
    if (engineDepth > 0)
        return SQLITE_OK;
    const QString denial = refusal(action, a3, a4);
    if (denial.isEmpty())
        return SQLITE_OK;
    lastDenial = denial;
    return SQLITE_DENY;
}

// Throws on failure, so installStatementGuard stops rather than continue with a defense not turned
// on.
void configure(sqlite3* db, int option, int value)
{
    if (sqlite3_db_config(db, option, value, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

// Reading empties the slot, so an old refusal is not reported again for a later failure.
QString takeStatementDenial()
{
    return std::exchange(lastDenial, QString());
}

void installStatementGuard(sqlite3* db)
{
    // Defensive: no statement can corrupt the file (writable_schema, writes
    // to shadow tables). No FTS3 tokenizer can be registered from SQL. No
    // file can be attached, which VACUUM INTO needs too.
    configure(db, SQLITE_DBCONFIG_DEFENSIVE, 1);
    configure(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0);
    configure(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db, authorize, nullptr);
}

void refuseUnguardedStatement(const QString& translatedSql)
{
    // The first word ends at a blank or a line break, so "vacuum\ninto 'x'" gives VACUUM. A plain
    // VACUUM is refused as well as VACUUM INTO.
    const QString head = translatedSql.trimmed().section(u' ', 0, 0).section(u'\n', 0, 0).toUpper();
    if (head == QLatin1String("VACUUM"))
        throw DatabaseError(filesDenial(QStringLiteral("VACUUM")));
}

// The scope must cover the prepare, since that is when SQLite asks the authorizer.
EngineStatements::EngineStatements()
{
    ++engineDepth;
}

EngineStatements::~EngineStatements()
{
    --engineDepth;
}

} // namespace norva::db::sqlite
