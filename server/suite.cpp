/*
 * Supplies what creating and opening a database share: the schema list, one flat routine table
 * joined from four families, and SQL scripts read from Qt resources. The creation hook is
 * process-wide state: setCreationStepHook replaces it and reportCreationStep calls it.
 */
#include "suite.h"

#include "platform/db/errors.h"

#include <QFile>

namespace norva::server {

namespace {

std::function<void(const QString&)>& creationStepHook()
{
    // Built on first use, so a hook can be set even during static initialisation.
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
    // Calling an empty std::function would throw std::bad_function_call; an exception thrown by
    // the hook itself reaches the creating code.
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
