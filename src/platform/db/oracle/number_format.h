#pragma once

// Oracle's text forms of numbers: the text of a number without a format,
// the conversion of a text to a number (implicit, and TO_NUMBER with a
// format model), and TO_CHAR's number format models. Engine-independent,
// so every engine writes the same bytes.

#include "decimal.h"
#include "nls.h"

#include <QString>

#include <optional>

namespace norva::db {

// A number as Oracle writes it without a format: 12, 1.5, .5, -.25, with
// the session's decimal character.
QString oracleNumberText(const Decimal& v, const NlsSettings& nls);

// A text read as a number the way Oracle converts it implicitly (TO_NUMBER
// without a format, arithmetic, comparisons): blanks, a sign, digits with
// the session's decimal character, an exponent. A session whose decimal
// character is ',' also reads a '.' when the text holds no ','. Nothing for
// a text that is not a number.
std::optional<Decimal> readNumberText(QStringView text, const NlsSettings& nls);

// TO_CHAR(number, format): 0 9 , . G D V S MI PR $ L B EEEE FM TM. A number
// too wide for the format gives '#' characters. Throws DatabaseError
// (ORA-01481) for a format element it does not know.
QString formatNumberModel(const Decimal& v, const QString& format, const NlsSettings& nls);

// TO_NUMBER(text, format): the text must fit the model (digits where it
// has 0 or 9, its group and decimal characters where it has G , D .,
// the sign and currency it names); ORA-01722 otherwise.
Decimal parseNumberModel(const QString& text, const QString& format, const NlsSettings& nls);

} // namespace norva::db
