#pragma once

// The text to show for the exception being handled: a database error's
// message, a host error's, any other exception's what(). Empty for the
// silent abort, whose message the module has already shown. Call it only
// inside a catch block.

#include <QString>

namespace norva::host {

QString currentFailureText();

} // namespace norva::host
