#pragma once

// The text to show for the exception being handled: a database error's
// message, a host error's, any other exception's what(). Empty for the
// silent abort, whose message the module has already shown. Call it only
// inside a catch block.
// A database error reaches the user as the database's translation of it,
// in the session's language (userFailureText), with the engine's own text
// kept as technical detail.

#include <QString>

namespace norva::db {
class Connection;
}

namespace norva::host {

QString currentFailureText();

// That memory ran out, and what to do, in the host's language.
QString memoryText();

// The technical detail of the exception being handled (a HostError's);
// empty when there is none.
QString currentFailureDetail();

// What to tell the user for an engine's raw error text: the database's
// translation in the session's language when `connection` is open and knows
// the text, else the host's own words for the failures that strike before a
// database can be read (a file that cannot be opened, a damaged one, no
// memory), else the raw text itself.
QString userFailureText(const QString& raw, db::Connection* connection);

// Inside a catch block: a database error or a lack of memory is thrown
// again as a HostError in the user's words (userFailureText), the raw text
// as its detail; anything else is thrown again as it is. `connection`
// translates while it is open; it may be null.
[[noreturn]] void rethrowForUser(db::Connection* connection);

} // namespace norva::host
