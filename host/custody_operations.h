#pragma once

// The host's two custody operations, free of widgets: the host's windows and
// its command line both run them. Each builds the contract object the module
// reads (norva/custody_windows.h), owns the queries and the transaction, and
// records what the module did only when the module succeeded.

#include <QString>

namespace norva::host {

class HostSession;

// Sends a batch: sets its DATA_ENVIO, has the module write the file and
// records the sending, committed only when the file was written. Returns the
// number of cheques written; throws when anything refused or failed.
int sendRemittance(HostSession& session, double batchId, const QString& path);

// Imports a return file for an account of the current company (by its
// number): a new return header, the module's import, commit on success and
// rollback otherwise. Returns the number of return items recorded.
int importReturn(HostSession& session, double accountNumber, const QString& path);

} // namespace norva::host
