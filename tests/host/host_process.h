#pragma once

// Runs norva-host (or another of our programs) as a script would and keeps
// what it said.

#include "support/test_engine.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace norva::test_support {

// The arguments as the run's engine takes them: in a run on the server, the
// folder a test names with --db is the server database that stands for it,
// made empty for init as an administrator would make it.
inline QStringList onTestEngine(QStringList arguments, const QString& workingDirectory = {})
{
    if (!testsRunOnServer())
        return arguments;
    const qsizetype at = arguments.indexOf(QStringLiteral("--db"));
    if (at < 0 || at + 1 >= arguments.size())
        return arguments;
    // A value no folder can have is a test of the option itself.
    if (arguments[at + 1].contains(u'\n') || arguments[at + 1].contains(u'\r'))
        return arguments;
    const QString place = workingDirectory.isEmpty() ? arguments[at + 1]
                                                     : QDir(workingDirectory).absoluteFilePath(arguments[at + 1]);
    const QString uri = arguments.contains(QStringLiteral("init"))
                            ? ServerTestDatabases::instance().makeEmpty(place)
                            : serverTestUri(serverDatabaseFor(place));
    arguments[at] = QStringLiteral("--server");
    arguments[at + 1] = uri;
    return arguments;
}

struct HostRun {
    int status = -1; // -1 when it did not finish in time or crashed
    QString out;
    QString err;
};

// Waits for a started process and collects what it said.
inline HostRun finish(QProcess& process, int timeoutMs = 120000)
{
    HostRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline HostRun runProgram(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                          int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, onTestEngine(arguments));
    return finish(process, timeoutMs);
}

// Runs norva-host in a working folder of its own, as a script that names
// its files by relative paths.
inline HostRun runHostIn(const QString& workingDirectory, const QStringList& arguments, int timeoutMs = 120000)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(NORVA_HOST_PATH), onTestEngine(arguments, workingDirectory));
    return finish(process, timeoutMs);
}

inline HostRun runHost(const QStringList& arguments)
{
    return runProgram(QStringLiteral(NORVA_HOST_PATH), arguments);
}

inline HostRun runHost(const QStringList& arguments, const QProcessEnvironment& environment,
                       int timeoutMs = 120000)
{
    return runProgram(QStringLiteral(NORVA_HOST_PATH), arguments, environment, timeoutMs);
}

} // namespace norva::test_support
