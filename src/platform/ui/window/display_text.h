#pragma once

// How values are written for the user to read, and how a number the user
// typed is read back. Numbers use the separators of the session's language:
// "1.234,56" in Portuguese and Spanish, "1,234.56" in English. Amounts (money)
// show two decimals and thousands separators; other numbers (codes, counts,
// account numbers) show their plain digits. A typed number may carry
// thousands separators or not. Texts built for SQL, parameters, the bank
// files and the console's CSV never come from here.

#include "platform/db/value.h"

#include <QChar>
#include <QString>

#include <optional>

namespace norva::ui {

// The separators of the language given (1 Portuguese, 2 Spanish, 3 English;
// anything else is Portuguese), for the whole process. Set with the
// interface language (interface_language.h).
void setDisplayLanguage(int language);
QChar decimalSeparator();
QChar groupSeparator();

// A value as a grid cell, an edit, a listing or a window shows it.
QString displayText(const db::Value& value);

// A money value as the user reads it: two decimals, thousands grouped.
QString amountText(double value);
// The same for a value of the database; empty for null, and a value that
// is no number shows its default text.
QString amountText(const db::Value& value);

// A number as the user writes it: optional sign, digits (either plain or
// grouped by threes with the language's thousands separator), at most one
// decimal separator of the language, optional exponent. Empty when the text
// is not such a number: a "." typed in Portuguese is no decimal point, and a
// group that is not three digits long ("1.23") is no thousands group.
std::optional<double> readDisplayNumber(const QString& text);

// Whether more typing could still make `text` such a number.
bool couldBecomeDisplayNumber(const QString& text);

} // namespace norva::ui
