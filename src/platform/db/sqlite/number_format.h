#pragma once

// Oracle's text forms of numbers: the default conversion of a number to
// text, the TO_CHAR number format models the suite's statements use, and
// rounding on decimal digits as Oracle's NUMBER rounds. Every routine works
// on the shortest decimal text that reads back as the same double, so 2.675
// is the 2.675 a user typed, not the binary value just below it.

#include <QString>

namespace norva::db::sqlite {

// A number as Oracle writes it without a format: 12, 1.5, .5, -.25.
QString oracleNumberText(double v);

// Rounds half away from zero, or truncates, at `places` decimal places
// (negative: left of the point). The decision is taken on the decimal
// digits, so ROUND(2.675, 2) is 2.68 as in Oracle.
double roundDecimal(double v, int places);
double truncDecimal(double v, int places);

// TO_CHAR(number, format): digits 0 and 9, D or '.', G or ',', V, S, MI,
// $ and FM. A number too wide for the format gives '#' characters. Throws
// DatabaseError for a format element it does not know.
QString formatOracleNumber(double v, const QString& format);

} // namespace norva::db::sqlite
