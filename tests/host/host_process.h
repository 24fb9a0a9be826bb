#pragma once

// Runs norva-host (or another of our programs) as a script would and keeps
// what it said.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace norva::test_support {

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
    process.start(program, arguments);
    return finish(process, timeoutMs);
}

// Runs norva-host in a working folder of its own, as a script that names
// its files by relative paths.
inline HostRun runHostIn(const QString& workingDirectory, const QStringList& arguments, int timeoutMs = 120000)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(NORVA_HOST_PATH), arguments);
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
