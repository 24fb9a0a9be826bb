#pragma once

// Runs norva-host (or another of our programs) as a script would and keeps
// what it said.

#include <QProcess>
#include <QStringList>

namespace norva::test_support {

struct HostRun {
    int status = -1; // -1 when it did not finish in time
    QString out;
    QString err;
};

inline HostRun runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    HostRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline HostRun runHost(const QStringList& arguments)
{
    return runProgram(QStringLiteral(NORVA_HOST_PATH), arguments);
}

} // namespace norva::test_support
