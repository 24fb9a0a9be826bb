#pragma once

// Oracle's text forms of numbers and dates: the TO_CHAR and TO_DATE format
// models the suite's statements use, the default conversion of a number to
// text, and rounding on decimal digits as Oracle's NUMBER rounds.

#include <QDate>
#include <QDateTime>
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

// TO_CHAR(date, format): YYYY YYY YY Y RRRR RR MM MON MONTH DD DDD D DY DAY
// HH24 HH12 HH MI SS AM PM Q FM, "quoted text" and punctuation.
QString formatOracleDate(const QDateTime& v, const QString& format);

// TO_DATE(text, format), with Oracle's leniency: a separator in the format
// matches any separator (or none) in the text, numbers may have fewer
// digits, and the text may stop early. Missing fields are the current year
// and month (from `today`), day 1, midnight. Throws DatabaseError with
// Oracle's message for text that does not fit.
QDateTime parseOracleDate(const QString& text, const QString& format, const QDate& today);

// TRUNC(date, format) and ROUND(date, format): DD (the default), MM/MON/
// MONTH, YYYY/YEAR/YY, HH/HH24, MI.
QDateTime truncOracleDate(const QDateTime& v, const QString& format);
QDateTime roundOracleDate(const QDateTime& v, const QString& format);

} // namespace norva::db::sqlite
