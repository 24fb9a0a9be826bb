#pragma once

// How values are written for the user to read, and how a number the user
// typed is read back. Numbers use the decimal separator of the session's
// language ("," for Portuguese and Spanish, "." for English) and no
// thousands separator; everything else shows its default text. Texts built
// for SQL, parameters and the bank files never come from here.

#include "platform/db/value.h"

#include <QChar>
#include <QString>

#include <optional>

namespace norva::ui {

// The separator of the language given (1 Portuguese, 2 Spanish, 3 English;
// anything else is Portuguese), for the whole process.
void setDisplayLanguage(int language);
// The language last set (1 until then): that of the platform's own
// messages, such as a file that could not be written.
int displayLanguage();
QChar decimalSeparator();

// A value as a grid cell, an edit, a listing or a window shows it.
QString displayText(const db::Value& value);

// A number as the user writes it: optional sign, digits, at most one decimal
// separator of the language, optional exponent. Empty when the text is not
// such a number (a "." typed in Portuguese is no decimal point).
std::optional<double> readDisplayNumber(const QString& text);

// Whether more typing could still make `text` such a number.
bool couldBecomeDisplayNumber(const QString& text);

} // namespace norva::ui
