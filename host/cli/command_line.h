#pragma once

// The host's command line, for scripts: the same operations as the windows,
// without a display. Messages go to standard error; the exit status is 0 on
// success and non-zero when anything was refused or failed.

#include "runtime/host_session.h"

#include <QStringList>

namespace norva::host {

struct CommandLine {
    HostOptions options;
    QString command;     // empty: start the windows
    QStringList arguments;
    // Options of the custody commands: --lote, --conta, --arquivo.
    QString batch;
    QString account;
    QString file;
    bool check = false;  // --conferir: retorno only reads and judges the file
    // Option of tipos-baixa: --pdf, the file the listing goes to.
    QString pdf;
    // Options of the SQL console: --csv, --rollback, --timeout SECONDS,
    // --memoria MB.
    bool csv = false;
    bool rollback = false;
    QString timeout;
    QString memory;
    QString error;       // set when the command line itself is wrong

    static CommandLine parse(const QStringList& argv);
    static QString usage();
};

// Runs a command; returns the process exit status.
int runCommand(const CommandLine& commandLine);

} // namespace norva::host
