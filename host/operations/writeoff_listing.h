#pragma once

// The listing of every write-off type written to a PDF file without anyone
// at the screen: the module's own list window is opened (modeless, so no
// clock check stands in the way), its "&Imprime" pressed, and the preview
// that comes up saved to the file. The module draws the listing; the host
// only plays the user.

#include <QString>

namespace norva::host {

class HostSession;

// Writes the listing to `path` (".pdf" appended when the name has no
// extension, as the preview's save does) and returns the file written, as
// an absolute path. Throws a HostError when no preview came up, the error
// window came instead, or the file could not be written; the module's own
// messages have gone through the prompts in force by then.
QString writeWriteOffListing(HostSession& session, const QString& path);

} // namespace norva::host
