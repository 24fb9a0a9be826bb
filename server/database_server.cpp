#include "database_server.h"

#include "demo_logo.h"
#include "password_hash.h"
#include "routines.h"

#include "platform/db/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace norva::server {

namespace {

using db::DatabaseError;
using db::Value;
using db::sqlite::SqliteConnection;

// The session that builds or probes a database; it needs no routines.
const QString builderUser = QStringLiteral("SYS");
// Created by the schema script; its presence marks a database of ours.
const char* const markerTable = "NORVA.CONFIG_NORVA";

bool hasTable(sqlite3* raw, const char* name)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                           &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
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

QString readResource(const QString& name)
{
    QFile file(QStringLiteral(":/norva/server/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Script do banco de dados ausente: %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Leaves the folder as it was before a failed creation.
void removeEntriesExcept(const QString& folder, const QStringList& keep)
{
    const QDir dir(folder);
    for (const QString& entry : folderEntries(folder)) {
        if (keep.contains(entry))
            continue;
        const QFileInfo info(dir.filePath(entry));
        if (info.isDir())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

void populate(const QString& folder, const QString& rolePassword)
{
    auto connection = SqliteConnection::open(folder, builderUser, suiteSchemas());
    connection->executeScript(readResource(QStringLiteral("schema.sql")));
    connection->executeScript(readResource(QStringLiteral("error_messages.sql")));
    connection->executeScript(readResource(QStringLiteral("demo_data.sql")));

    connection->startTransaction();
    connection->execute(QStringLiteral("UPDATE SYS.USER$ SET PASSWORD = :1 WHERE NAME = 'NORVA_USER'"),
                        {Value(hashPassword(rolePassword))});
    connection->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 1"),
                        {Value::blob(demoLogoBmp())});
    connection->commit();
}

} // namespace

QStringList suiteSchemas()
{
    return {QStringLiteral("NORVA"), QStringLiteral("NORVA_FIN"), QStringLiteral("NORVA_FIS"), QStringLiteral("SYS")};
}

bool databaseExists(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists() || dir.isEmpty())
        return false;
    try {
        const auto connection = SqliteConnection::open(folder, builderUser, suiteSchemas());
        return hasTable(connection->raw(), markerTable);
    } catch (const DatabaseError&) {
        return false;
    }
}

void createDemoDatabase(const QString& folder, const QString& rolePassword)
{
    if (rolePassword.isEmpty())
        throw DatabaseError(QStringLiteral("A senha do papel NORVA_USER não foi informada."));
    if (databaseExists(folder))
        throw DatabaseError(
            QStringLiteral("A pasta %1 já contém um banco de dados; nada foi criado.").arg(folder));
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));

    const QStringList before = folderEntries(folder);
    try {
        populate(folder, rolePassword);
    } catch (...) {
        removeEntriesExcept(folder, before);
        throw;
    }
}

std::unique_ptr<SqliteConnection> openDatabase(const QString& folder, const QString& user)
{
    if (!databaseExists(folder))
        throw DatabaseError(QStringLiteral("A pasta %1 não contém um banco de dados.").arg(folder));
    auto connection = SqliteConnection::open(folder, user, suiteSchemas());
    createSessionTable(connection->raw());
    installRoutines(*connection);
    return connection;
}

void installRoutines(SqliteConnection& connection)
{
    installSessionRoutines(connection);
    installErrorRoutines(connection);
    installAccountingRoutines(connection);
    installRoleRoutines(connection);
}

} // namespace norva::server
