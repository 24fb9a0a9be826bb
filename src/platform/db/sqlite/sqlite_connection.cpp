#include "sqlite_connection.h"

#include "platform/db/oracle/date_arithmetic.h"
#include "dialect.h"
#include "function_call.h"
#include "functions.h"
#include "sequences.h"
#include "sqlite_handles.h"
#include "sqlite_statement.h"
#include "sqlite_values.h"
#include "statement_guard.h"
#include "statement_cache.h"
#include "table_columns.h"

#include "platform/db/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norva::db::sqlite {

namespace {

// How long a statement waits for another process's write lock before it
// gives up: long enough for an ordinary return import to finish.
constexpr int kBusyTimeoutMs = 30000;
constexpr std::size_t kStatementCacheCapacity = 64;

struct RoutineEntry {
    SqliteConnection* connection;
    SqliteConnection::Routine routine;
    int argCount;
};

QString routineKey(const QString& qualifiedName)
{
    return qualifiedName.trimmed().toUpper();
}

QString argumentText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// Runs `body` for an SQL function and turns any exception into the
// function's error, which fails the statement with that message.
template <typename Body>
void guarded(sqlite3_context* ctx, Body body)
{
    try {
        resultValue(ctx, body());
    } catch (const DatabaseError& e) {
        const QByteArray message = e.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "Unknown error in a database routine", -1);
    }
}

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* entry = static_cast<const RoutineEntry*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        std::vector<Value> args;
        args.reserve(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i)
            args.push_back(valueFromSqlite(argv[i]));
        return entry->routine(*entry->connection, args);
    });
}

void sysdateFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* connection = static_cast<const SqliteConnection*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { return Value(connection->now()); });
}

void userFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* connection = static_cast<const SqliteConnection*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { return Value(connection->user()); });
}

void nextvalFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* sequences = static_cast<SequenceStore*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { return Value(sequences->next(argumentText(argv[0]))); });
}

void currvalFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* sequences = static_cast<const SequenceStore*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { return Value(sequences->current(argumentText(argv[0]))); });
}

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

void registerFunction(sqlite3* db, const char* name, int argc, void* userData, SqlFunction function)
{
    const int rc =
        sqlite3_create_function_v2(db, name, argc, SQLITE_UTF8, userData, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(lastError(db));
}

void configureDataFile(sqlite3* db, bool writable)
{
    // A read-only folder's file keeps the journal mode its writers gave it.
    if (writable)
        executeSql(db, "PRAGMA journal_mode=WAL");
    executeSql(db, "PRAGMA synchronous=NORMAL");
    executeSql(db, "PRAGMA foreign_keys=ON");
    executeSql(db, "PRAGMA case_sensitive_like=ON"); // LIKE as in Oracle
    executeSql(db, "PRAGMA temp_store=MEMORY");
}

// Runs `sql`, which takes the data file's write lock.
void takeWriteLock(sqlite3* db, const char* sql, int waitMs)
{
    try {
        executeSql(db, sql);
    } catch (const DatabaseError&) {
        if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY)
            throw lockedError(waitMs);
        throw;
    }
}

bool hasDual(sqlite3* db)
{
    const StatementHandle query = prepareStatement(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'DUAL'"), false);
    const int rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DatabaseError(lastError(db));
    return rc == SQLITE_ROW;
}

// DUAL with its one row, made once in a new data file. Looked for first, so
// opening a database never takes the write lock; two processes opening a
// new folder at once must not both insert the row, hence one transaction.
void createDual(sqlite3* db, int waitMs)
{
    if (hasDual(db))
        return;
    takeWriteLock(db, "BEGIN IMMEDIATE", waitMs);
    try {
        executeSql(db,
                "CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));"
                "INSERT INTO DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);"
                "COMMIT;");
    } catch (...) {
        executeSqlQuietly(db, "ROLLBACK");
        throw;
    }
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder, made readable by its owner only when it is missing.
void createPrivateFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        throw DatabaseError(QStringLiteral("Cannot create the database folder %1").arg(folder));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST)
        return;
    const QString reason = systemError();
    throw DatabaseError(QStringLiteral("Cannot create the database folder %1: %2").arg(folder, reason));
}

// The file, made readable by its owner only when it is missing; SQLite
// gives its -wal and -shm files the permissions of the file they go with.
void createPrivateFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const QString reason = systemError();
        throw DatabaseError(QStringLiteral("Cannot create the file %1: %2").arg(path, reason));
    }
    ::close(fd);
}

} // namespace

struct SqliteConnection::Private {
    QString folder;
    QString user;
    SchemaSet schemas; // upper case
    std::int64_t clockOffsetSeconds = 0;
    int busyTimeoutMs = kBusyTimeoutMs;
    QHash<QString, Value> session;
    // Declared before `db`: SQLite holds raw pointers to the routines and
    // the sequence store until the data file is closed.
    std::map<QString, std::unique_ptr<RoutineEntry>> routines;
    std::unique_ptr<SequenceStore> sequences;
    std::unique_ptr<FunctionSession> functions;
    DatabaseHandle db;
    std::unique_ptr<StatementCache> cache;
    std::function<bool()> interruptCheck;
};

namespace {

// How often, in virtual machine steps, a running statement asks whether to stop.
constexpr int kInterruptCheckSteps = 10000;

int progressHandler(void* data)
{
    const auto* check = static_cast<const std::function<bool()>*>(data);
    return (*check)() ? 1 : 0;
}

} // namespace

SqliteConnection::SqliteConnection() : d(std::make_unique<Private>()) {}

SqliteConnection::~SqliteConnection()
{
    // Statements first (live ones are detached), then the data file, then
    // what its functions point at.
    d->cache.reset();
    d->db.reset();
    d->sequences.reset();
    d->functions.reset();
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& folder, const QString& user,
                                                         const QStringList& schemas)
{
    if (folder.isEmpty())
        throw DatabaseError(QStringLiteral("Cannot create the database folder %1").arg(folder));
    createPrivateFolder(folder);
    const QDir dir(folder);
    const QString dataFile = dir.filePath(QStringLiteral("norva.db"));
    // In a folder nobody can write to, the database can still be read.
    const bool writable = folderIsWritable(folder);
    if (writable)
        createPrivateFile(dataFile);

    std::unique_ptr<SqliteConnection> connection(new SqliteConnection());
    Private& d = *connection->d;
    d.folder = folder;
    d.user = user.trimmed().toUpper();
    for (const QString& schema : schemas)
        d.schemas.insert(schema.trimmed().toUpper());
    d.db = writable ? openDatabaseFile(dataFile, kBusyTimeoutMs) : openReadOnlyDatabaseFile(dataFile, kBusyTimeoutMs);
    d.sequences = std::make_unique<SequenceStore>(dir.filePath(QStringLiteral("sequences.db")), d.db.get(),
                                                  kBusyTimeoutMs, writable);

    sqlite3* db = d.db.get();
    configureDataFile(db, writable);
    d.functions = std::make_unique<FunctionSession>();
    registerOracleFunctions(db, *d.functions);
    registerFunction(db, "SYSDATE", 0, connection.get(), sysdateFunction);
    registerFunction(db, "USER", 0, connection.get(), userFunction);
    registerFunction(db, "NEXTVAL", 1, d.sequences.get(), nextvalFunction);
    registerFunction(db, "CURRVAL", 1, d.sequences.get(), currvalFunction);
    if (writable)
        createDual(db, d.busyTimeoutMs);
    installStatementGuard(db);
    d.cache = std::make_unique<StatementCache>(db, kStatementCacheCapacity);
    return connection;
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& sql)
{
    const auto translate = [this](const QString& text) {
        Translation translation = translateSql(
            text, d->schemas, [this](const QString& name) { return hasRoutine(name); },
            [this](const QString& table) { return tableColumns(d->db.get(), table); });
        for (const QString& statement : translation.statements)
            refuseUnguardedStatement(statement);
        return translation;
    };
    Lease lease = d->cache->lease(sql, translate);
    return std::make_unique<SqliteStatement>(*this, *d->cache, std::move(lease));
}

void SqliteConnection::startTransaction()
{
    if (inTransaction())
        throw DatabaseError(QStringLiteral("A transaction is already active"));
    // IMMEDIATE takes the write lock now: a transaction that read first
    // could otherwise fail at its first write after another process's commit.
    takeWriteLock(d->db.get(), "BEGIN IMMEDIATE", d->busyTimeoutMs);
}

void SqliteConnection::startReadTransaction()
{
    if (inTransaction())
        throw DatabaseError(QStringLiteral("A transaction is already active"));
    executeSql(d->db.get(), "BEGIN DEFERRED");
}

void SqliteConnection::setLockWait(int milliseconds)
{
    d->busyTimeoutMs = std::max(milliseconds, 0);
    sqlite3_busy_timeout(d->db.get(), d->busyTimeoutMs);
    d->sequences->setBusyTimeout(d->busyTimeoutMs);
}

void SqliteConnection::setInterruptCheck(std::function<bool()> check)
{
    d->interruptCheck = std::move(check);
    if (d->interruptCheck)
        sqlite3_progress_handler(d->db.get(), kInterruptCheckSteps, progressHandler, &d->interruptCheck);
    else
        sqlite3_progress_handler(d->db.get(), 0, nullptr, nullptr);
}

void SqliteConnection::setMemoryLimit(std::int64_t bytes)
{
    sqlite3_hard_heap_limit64(std::max<std::int64_t>(bytes, 0));
}

void SqliteConnection::commit()
{
    if (inTransaction())
        executeSql(d->db.get(), "COMMIT");
}

void SqliteConnection::rollback()
{
    if (inTransaction())
        executeSql(d->db.get(), "ROLLBACK");
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(d->db.get()) == 0;
}

namespace {

// A savepoint name is the caller's own constant, but it is still checked:
// it goes into the statement's text.
QByteArray savepointStatement(const char* verb, const QString& name)
{
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
            throw DatabaseError(QStringLiteral("Invalid savepoint name"));
    }
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("Invalid savepoint name"));
    return QByteArray(verb) + name.toLatin1();
}

} // namespace

void SqliteConnection::setSavepoint(const QString& name)
{
    executeSql(d->db.get(), savepointStatement("SAVEPOINT ", name).constData());
}

void SqliteConnection::releaseSavepoint(const QString& name)
{
    executeSql(d->db.get(), savepointStatement("RELEASE ", name).constData());
}

void SqliteConnection::rollbackToSavepoint(const QString& name)
{
    const QByteArray target = savepointStatement("", name);
    executeSql(d->db.get(), ("ROLLBACK TO " + target + "; RELEASE " + target).constData());
}

const QString& SqliteConnection::folder() const
{
    return d->folder;
}

const QString& SqliteConnection::user() const
{
    return d->user;
}

void SqliteConnection::defineRoutine(const QString& qualifiedName, int argCount, Routine routine)
{
    const QString name = routineKey(qualifiedName);
    const QByteArray utf8 = name.toUtf8();
    sqlite3* db = d->db.get();

    // SQLite keys a function by name and argument count: an earlier
    // definition with another count must go, or it would stay callable.
    const auto old = d->routines.find(name);
    if (old != d->routines.end() && old->second->argCount != argCount) {
        const int rc = sqlite3_create_function_v2(db, utf8.constData(), old->second->argCount, SQLITE_UTF8,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DatabaseError(lastError(db));
        d->routines.erase(old);
    }

    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{this, std::move(routine), argCount});
    registerFunction(db, utf8.constData(), argCount, entry.get(), callRoutine);
    d->routines[name] = std::move(entry);
    // A name translated before as a table or column may now be this routine.
    d->cache->clear();
}

bool SqliteConnection::hasRoutine(const QString& qualifiedName) const
{
    return d->routines.count(routineKey(qualifiedName)) != 0;
}

void SqliteConnection::executeScript(const QString& script)
{
    const QStringList statements = splitSqlScript(script);
    const bool ownTransaction = !inTransaction();
    if (ownTransaction)
        startTransaction();
    else
        executeSql(d->db.get(), "SAVEPOINT NORVA_SCRIPT");
    try {
        for (const QString& sql : statements) {
            const std::unique_ptr<Statement> statement = prepare(sql);
            while (statement->next()) {
            }
        }
        if (ownTransaction)
            commit();
        else
            executeSql(d->db.get(), "RELEASE NORVA_SCRIPT");
    } catch (...) {
        if (ownTransaction)
            executeSqlQuietly(d->db.get(), "ROLLBACK");
        else
            executeSqlQuietly(d->db.get(), "ROLLBACK TO NORVA_SCRIPT; RELEASE NORVA_SCRIPT");
        throw;
    }
}

void SqliteConnection::createSequence(const QString& name, std::int64_t start, std::int64_t increment, int cache)
{
    if (increment == 0)
        throw DatabaseError(QStringLiteral("ORA-04002: INCREMENT must be a non-zero integer"));
    SequenceDefinition definition;
    definition.name = name.trimmed().toUpper();
    definition.start = start;
    definition.increment = increment;
    definition.cache = std::max(cache, 1);
    d->sequences->create(definition);
}

std::int64_t SqliteConnection::nextValue(const QString& sequence)
{
    return d->sequences->next(sequence);
}

QDateTime SqliteConnection::now() const
{
    // SYSDATE is the wall clock here, zone-less (timeSpec Qt::UTC, as every
    // date of the engine), offset by the server's, to whole seconds.
    const QDateTime local = QDateTime::currentDateTime();
    const QTime time(local.time().hour(), local.time().minute(), local.time().second());
    return civilDateTime(local.date(), time).addSecs(d->clockOffsetSeconds);
}

void SqliteConnection::setClockOffsetSeconds(std::int64_t seconds)
{
    d->clockOffsetSeconds = seconds;
}

Value SqliteConnection::sessionValue(const QString& key) const
{
    return d->session.value(key.toUpper());
}

void SqliteConnection::setSessionValue(const QString& key, const Value& value)
{
    d->session.insert(key.toUpper(), value);
}

const NlsSettings& SqliteConnection::nls() const
{
    return d->functions->nls;
}

void SqliteConnection::setNlsParameter(const QString& parameter, const QString& value)
{
    d->functions->nls.set(parameter, value);
}

sqlite3* SqliteConnection::raw() const
{
    return d->db.get();
}

} // namespace norva::db::sqlite
