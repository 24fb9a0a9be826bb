#pragma once

// The SQL console for administrators: Oracle-dialect statements run through
// the data layer on the host's session (its user, role and rights), in one
// transaction committed at the end or discarded on request or on failure.
// Results print as aligned tables or as CSV, values in the data layer's own
// text form (numbers in shortest decimal form with ".", dates dd/mm/yyyy
// with the time when it is not midnight, null as nothing).

#include <QString>
#include <QStringList>

class QTextStream;

namespace norva::host {

class HostSession;

struct SqlConsoleOptions {
    bool csv = false;
    bool rollback = false;
    // --timeout: the longest the run may take, in seconds; 0 for no limit.
    int timeoutSeconds = 0;
    // --memoria: how much memory, in MB, the run may take beyond what the
    // process held when it began (the engine's and the results' both).
    qint64 memoryLimitMb = 1024;
};

// Splits console input into statements: a statement ends with ";" at the
// end of a line, or, for a block (BEGIN or DECLARE first), with a line
// holding only "/". The final ";" of a plain statement is dropped; a
// block keeps its text. What is left at the end is a statement too.
QStringList splitConsoleInput(const QString& text);

// Runs the statements on the started host session's database, in one
// transaction, and prints each result on `out`. A run of statements that
// only read (SELECT, WITH) takes no write lock, so it never holds up a
// writer. The transaction is the console's: statements that would control
// it (COMMIT, ROLLBACK, SAVEPOINT, BEGIN, END), reach files or the engine's
// internals are refused by the engine. A failing statement, Ctrl+C, the
// timeout or the memory limit stop the run, roll everything back and throw
// (a HostError saying which, for the last three).
void runSqlConsole(HostSession& session, const QStringList& statements, const SqlConsoleOptions& options,
                   QTextStream& out);

// A result as CSV: a header line of column names, then one line per row;
// a field with a comma, a quote or a line break is quoted, quotes doubled.
QString csvField(const QString& text);

} // namespace norva::host
