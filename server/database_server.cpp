#include "database_server.h"

#include "database_engine.h"

#include "platform/db/errors.h"

#include <QFile>

namespace norva::server {

namespace {

std::function<void(const QString&)>& creationStepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void append(std::vector<RoutineDefinition>& all, std::vector<RoutineDefinition> family)
{
    for (RoutineDefinition& routine : family)
        all.push_back(std::move(routine));
}

} // namespace

QStringList suiteSchemas()
{
    return {QStringLiteral("NORVA"), QStringLiteral("NORVA_FIN"), QStringLiteral("NORVA_FIS"), QStringLiteral("SYS")};
}

bool databaseExists(const DatabaseAddress& address)
{
    if (address.isEmpty())
        return false;
    return engineFor(address).exists(address);
}

bool createDemoDatabaseIfMissing(const DatabaseAddress& address, const QString& rolePassword)
{
    if (rolePassword.isEmpty())
        throw db::DatabaseError(QStringLiteral("A senha do papel NORVA_USER não foi informada."));
    if (address.isEmpty())
        throw db::DatabaseError(QStringLiteral("A pasta do banco de dados não foi informada."));
    return engineFor(address).createDemoIfMissing(address, rolePassword);
}

void createDemoDatabase(const DatabaseAddress& address, const QString& rolePassword)
{
    if (!createDemoDatabaseIfMissing(address, rolePassword))
        throw db::DatabaseError(
            QStringLiteral("A pasta %1 já contém um banco de dados; nada foi criado.").arg(address.location()));
}

std::unique_ptr<db::Connection> openDatabase(const DatabaseAddress& address, const QString& user)
{
    return engineFor(address).open(address, user);
}

std::vector<RoutineDefinition> suiteRoutines()
{
    std::vector<RoutineDefinition> all;
    append(all, sessionRoutines());
    append(all, errorRoutines());
    append(all, accountingRoutines());
    append(all, roleRoutines());
    return all;
}

void setCreationStepHook(std::function<void(const QString& step)> hook)
{
    creationStepHook() = std::move(hook);
}

void reportCreationStep(const QString& step)
{
    if (creationStepHook())
        creationStepHook()(step);
}

QString serverScript(const QString& name)
{
    QFile file(QStringLiteral(":/norva/server/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DatabaseError(QStringLiteral("Script do banco de dados ausente: %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace norva::server
