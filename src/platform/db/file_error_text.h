#pragma once

// The user's words for a failure to write an output file (a bank file, a
// PDF): the system's errno text is English and says nothing of what to do,
// and QFile's errorString() can be "Unknown error" after a failed flush.
// Shared by the module's writers and the host's, which both publish files.

#include <QString>

namespace norva::db {

// A whole sentence naming the file: what went wrong, that no file was
// written, and what to do, in the interface language (Qt's translation).
// `errorNumber` is the errno of the failed call.
QString fileWriteFailure(const QString& path, int errorNumber);

} // namespace norva::db
