/*
 * Looks each setting up in the process environment when asked, keeping nothing between calls; an
 * unset variable gives the fallback, which is empty unless the caller names one.
 */
#include "module_settings.h"

#include <QProcessEnvironment>

namespace norva::session {

namespace {

QString environment(const char* name, const QString& fallback = QString())
{
    return QProcessEnvironment::systemEnvironment().value(QLatin1String(name), fallback);
}

} // namespace

QString ModuleSettings::databaseFolder()
{
    return environment("NORVA_DB_FOLDER");
}

QString ModuleSettings::databaseUser()
{
    return environment("NORVA_DB_USER", QStringLiteral("ADMIN"));
}

QString ModuleSettings::rolePassword()
{
    return environment("NORVA_ROLE_PASSWORD");
}

} // namespace norva::session
