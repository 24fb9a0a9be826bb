#pragma once

// The host's two custody operations, free of widgets: the host's windows and
// its command line both run them. Each builds the contract object the module
// reads (norva/custody_windows.h), owns the queries and the transaction, and
// records what the module did only when the module succeeded.

#include <QString>

#include <vector>

namespace norva::host {

class HostSession;

// Sends a batch of the current company: sets its DATA_ENVIO, has the module
// write the file and records the sending, committed only when the file was
// written. Returns the number of cheques written; throws when anything
// refused or failed (a blank path and another company's batch are refused
// before the module is called).
int sendRemittance(HostSession& session, double batchId, const QString& path);

// One cheque line of a return file: what it was recorded as, or why it is
// refused.
struct ReturnLine {
    qint64 line = 0;
    QString item;     // the custody item; empty when refused
    QString cheque;   // the cheque's number
    double value = 0; // the cheque's value
    QString refusal;  // empty when the line is (or would be) recorded
};

// What an import recorded, or what a check found, line by line.
struct ReturnReport {
    double returnId = 0; // the return recorded; 0 for a check
    QString path;        // the file, as an absolute path
    std::vector<ReturnLine> lines;

    qsizetype refusedCount() const;
    double total() const; // of the lines accepted
};

// Imports a return file for an account of the current company (by its
// number): a new return header naming the file by its absolute path, the
// module's import, commit on success and rollback otherwise. Returns what
// was recorded.
ReturnReport importReturn(HostSession& session, double accountNumber, const QString& path);

// Reads a return file as the import would and judges every cheque line,
// storing nothing (all in a transaction that is always rolled back). A
// refused header is said by the module and throws as the import does.
ReturnReport checkReturn(HostSession& session, double accountNumber, const QString& path);

} // namespace norva::host
