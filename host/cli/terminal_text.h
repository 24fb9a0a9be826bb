#pragma once

// Text shown on a terminal may come from a file or a command line: a
// control character in it (an escape sequence, a carriage return, a NUL)
// would act on the terminal instead of being read. printableText writes
// each one as \xNN; line feeds and tabs, which messages use themselves, stay.

#include <QString>

namespace norva::host {

QString printableText(const QString& text);

} // namespace norva::host
