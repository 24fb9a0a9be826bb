#include "sqlite_engine.h"

#include "folder_build.h"

#include "platform/db/errors.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/sqlite/sqlite_handles.h"
#include "server/suite.h"
#include "server/demo_logo.h"
#include "server/password_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace norva::server::sqlite {

namespace {

using db::DatabaseError;
using db::Value;
using db::sqlite::SqliteConnection;

// The session that builds a database; it needs no routines.
const QString builderUser = QStringLiteral("SYS");
// The data file; a folder without it holds no database.
const QString dataFileName = QStringLiteral("norva.db");
// Created by the schema script; its presence marks a database of ours.
const char* const markerTable = "NORVA.CONFIG_NORVA";
// How long a look at a data file waits for a lock (only a recovery after a
// crash holds one against readers).
constexpr int kProbeTimeoutMs = 30000;

// True when the open data file has the marker table.
bool hasMarkerTable(sqlite3* raw, const QString& dataFile)
{
    const auto failure = [&] {
        return DatabaseError(QStringLiteral("Não foi possível ler o banco de dados %1: %2")
                                 .arg(dataFile, db::sqlite::lastError(raw)));
    };
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &statement,
                           nullptr)
        != SQLITE_OK)
        throw failure();
    const db::sqlite::StatementHandle query(statement);
    sqlite3_bind_text(statement, 1, markerTable, -1, SQLITE_STATIC);
    const int step = sqlite3_step(statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        throw failure();
    return step == SQLITE_ROW;
}

// True when the data file has the marker table. Opens it without creating
// anything and only reads, so it never waits for a writer; any failure is
// reported as itself.
bool hasMarkerTable(const QString& dataFile)
{
    // In a folder nobody can write to, the file is looked at read-only.
    if (!db::sqlite::folderIsWritable(QFileInfo(dataFile).absolutePath())) {
        db::sqlite::DatabaseHandle db;
        try {
            db = db::sqlite::openReadOnlyDatabaseFile(dataFile, kProbeTimeoutMs);
        } catch (const DatabaseError& e) {
            throw DatabaseError(QStringLiteral("Não foi possível ler o banco de dados %1: %2").arg(dataFile, e.message()));
        }
        return hasMarkerTable(db.get(), dataFile);
    }
    sqlite3* raw = nullptr;
    const QByteArray path = QFile::encodeName(dataFile);
    const int rc = sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const db::sqlite::DatabaseHandle db(raw);
    if (rc != SQLITE_OK) {
        const QString reason = raw ? db::sqlite::lastError(raw) : QString::fromUtf8(sqlite3_errstr(rc));
        throw DatabaseError(QStringLiteral("Não foi possível ler o banco de dados %1: %2").arg(dataFile, reason));
    }
    sqlite3_busy_timeout(raw, kProbeTimeoutMs);
    return hasMarkerTable(raw, dataFile);
}

// The folder a new database goes to: absolute, through a symbolic link to
// the folder it names.
QString finalPath(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// NORVA.NORVA_SESSION: a TEMP table exists only on the connection that
// creates it, so each session sees only its own rows; the name shadows any
// table of the data file.
void createSessionTable(sqlite3* raw)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(raw,
                                "CREATE TEMP TABLE IF NOT EXISTS \"NORVA.NORVA_SESSION\" ("
                                "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER)",
                                nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        return;
    const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    throw DatabaseError(message);
}

// True when `folder` holds a data file with the suite's schema.
bool folderHoldsDatabase(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString dataFile = QDir(folder).filePath(dataFileName);
    if (!QFileInfo::exists(dataFile))
        return false;
    return hasMarkerTable(dataFile);
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Whether `target` can take a new database: true when it is missing or an
// empty folder, false when it already holds a database. Throws when it
// holds anything else: a new database is never written among other files.
bool canTakeNewDatabase(const QString& target)
{
    const QFileInfo info(target);
    if (!info.exists())
        return true;
    if (!info.isDir())
        throw DatabaseError(QStringLiteral("%1 não é uma pasta; nada foi criado.").arg(target));
    if (folderEntries(target).isEmpty())
        return true;
    if (folderHoldsDatabase(target))
        return false;
    throw DatabaseError(QStringLiteral("A pasta %1 não está vazia e não contém um banco de dados; nada foi criado "
                                       "nela. Informe uma pasta nova ou vazia.")
                            .arg(target));
}

// The whole demo database in `folder`; the connection is closed on return,
// which leaves the data in the data file itself.
void populate(const QString& folder, const QString& rolePassword)
{
    auto connection = SqliteConnection::open(folder, builderUser, suiteSchemas());
    connection->executeScript(serverScript(QStringLiteral("schema.sql")));
    reportCreationStep(QStringLiteral("schema"));
    connection->executeScript(serverScript(QStringLiteral("error_messages.sql")));
    reportCreationStep(QStringLiteral("error messages"));
    connection->executeScript(serverScript(QStringLiteral("demo_data.sql")));
    reportCreationStep(QStringLiteral("demo data"));

    connection->startTransaction();
    connection->execute(QStringLiteral("UPDATE SYS.USER$ SET PASSWORD = :1 WHERE NAME = 'NORVA_USER'"),
                        {Value(hashPassword(rolePassword))});
    connection->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 1"),
                        {Value::blob(demoLogoBmp())});
    connection->commit();
    reportCreationStep(QStringLiteral("password"));
}

} // namespace

bool SqliteEngine::exists(const DatabaseAddress& address) const
{
    return folderHoldsDatabase(address.location());
}

bool SqliteEngine::createDemoIfMissing(const DatabaseAddress& address, const QString& rolePassword) const
{
    const QString& folder = address.location();
    if (folderHoldsDatabase(folder))
        return false;
    const QString target = finalPath(folder);
    if (!canTakeNewDatabase(target))
        return false;

    removeAbandonedBuilds(target);
    FolderBuild build(target);
    populate(build.path(), rolePassword);
    reportCreationStep(QStringLiteral("built"));
    if (build.moveIntoPlace())
        return true;
    // Another process moved its database in first; or something else
    // appeared there, which is refused.
    if (!canTakeNewDatabase(target))
        return false;
    throw DatabaseError(QStringLiteral("Não foi possível pôr o banco de dados novo em %1.").arg(target));
}

std::unique_ptr<db::Connection> SqliteEngine::open(const DatabaseAddress& address, const QString& user) const
{
    const QString& folder = address.location();
    if (!folderHoldsDatabase(folder))
        throw DatabaseError(QStringLiteral("A pasta %1 não contém um banco de dados.").arg(folder));
    // Builds of this folder left by a creator that died go at the next use.
    removeAbandonedBuilds(finalPath(folder));
    auto connection = SqliteConnection::open(folder, user, suiteSchemas());
    createSessionTable(connection->raw());
    for (const RoutineDefinition& routine : suiteRoutines())
        connection->defineRoutine(routine.qualifiedName, routine.argCount, routine.body);
    return connection;
}

} // namespace norva::server::sqlite
