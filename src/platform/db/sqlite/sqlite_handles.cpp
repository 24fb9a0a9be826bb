#include "sqlite_handles.h"

#include "statement_guard.h"

#include "platform/db/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

namespace norva::db::sqlite {

void DatabaseCloser::operator()(sqlite3* db) const
{
    // close_v2 never fails on busy statements: the connection lingers as a
    // zombie until the last statement is finalized.
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* stmt) const
{
    sqlite3_finalize(stmt);
}

namespace {

// Opens `name` (a path, or a file: URI with SQLITE_OPEN_URI) for the file at
// `path` with extended result codes and a busy timeout. A connection is used
// by one thread at a time (the host's user-interface thread): SQLite's
// locking on every call would buy nothing.
DatabaseHandle openWithFlags(const QByteArray& name, int flags, const QString& path, int busyTimeoutMs)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    DatabaseHandle db(raw); // sqlite3_open_v2 hands out a handle even on failure
    if (rc != SQLITE_OK) {
        const QString message = raw ? lastError(raw) : QString::fromUtf8(sqlite3_errstr(rc));
        throw DatabaseError(QStringLiteral("Cannot open database file %1: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    return db;
}

} // namespace

DatabaseHandle openDatabaseFile(const QString& path, int busyTimeoutMs)
{
    return openWithFlags(path.toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path, busyTimeoutMs);
}

DatabaseHandle openReadOnlyDatabaseFile(const QString& path, int busyTimeoutMs)
{
    const bool hasWal = QFileInfo::exists(path + QStringLiteral("-wal"));
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + (hasWal ? "?mode=ro" : "?immutable=1");
    return openWithFlags(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path, busyTimeoutMs);
}

bool folderIsWritable(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs info {};
    if (::statvfs(name.constData(), &info) == 0 && (info.f_flag & ST_RDONLY))
        return false;
    return ::access(name.constData(), W_OK) == 0;
}

QString lastError(sqlite3* db)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // A refused function fails as an error, not as SQLITE_AUTH.
    if ((sqlite3_errcode(db) & 0xff) == SQLITE_AUTH || message.startsWith(QLatin1String("not authorized"))) {
        const QString denial = takeStatementDenial();
        if (!denial.isEmpty())
            return denial;
    }
    return message;
}

void executeSqlQuietly(sqlite3* db, const char* sql)
{
    const EngineStatements engine;
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void executeSql(sqlite3* db, const char* sql)
{
    const EngineStatements engine;
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return;
    const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(message);
    throw DatabaseError(text);
}

StatementHandle prepareStatement(sqlite3* db, const QString& sql, bool persistent)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    const int rc = sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()), flags, &raw,
                                      nullptr);
    StatementHandle stmt(raw);
    if (rc != SQLITE_OK)
        throw DatabaseError(lastError(db));
    if (!stmt)
        throw DatabaseError(QStringLiteral("ORA-00900: invalid SQL statement"));
    return stmt;
}

bool hasActiveStatements(sqlite3* db)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
        if (sqlite3_stmt_busy(s))
            return true;
    }
    return false;
}

} // namespace norva::db::sqlite
