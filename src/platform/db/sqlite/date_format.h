#pragma once

// Oracle's text forms of dates: the TO_CHAR and TO_DATE format models the
// suite's statements use, and TRUNC and ROUND of a date to a unit. A format
// model is read into elements once per call, then written or matched
// element by element. Dates are zone-less (date_arithmetic.h): what these
// return has timeSpec Qt::UTC, and they read any QDateTime by its date() and
// time().

#include <QDate>
#include <QDateTime>
#include <QString>

namespace norva::db::sqlite {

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
