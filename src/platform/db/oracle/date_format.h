#pragma once

// Oracle's text forms of dates: the TO_CHAR and TO_DATE format models the
// suite's statements use, and TRUNC and ROUND of a date to a unit. A format
// model is read into elements once per call, then written or matched
// element by element. Dates are zone-less (date_arithmetic.h): what these
// return has timeSpec Qt::UTC, and they read any QDateTime by its date() and
// time().

#include "nls.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace norva::db {

// TO_CHAR(date, format): YYYY YYY YY Y RRRR RR IYYY IYY IY MM MON MONTH WW IW
// W DD DDD D DY DAY J HH24 HH12 HH MI SS SSSSS AM PM Q FM, "quoted text" and
// punctuation. Names of months and days are in the settings' date
// language, D counts from its first day of the week.
QString formatOracleDate(const QDateTime& v, const QString& format, const NlsSettings& nls = NlsSettings());

// A date in the settings' date format; without one, the engine's own:
// "DD/MM/YYYY", with " HH24:MI:SS" when the time is not midnight.
QString defaultDateText(const QDateTime& v, const NlsSettings& nls);

// TO_DATE(text, format), with Oracle's leniency: a separator in the format
// matches any separator (or none) in the text, numbers may have fewer
// digits, and the text may stop early. Missing fields are the current year
// and month (from `today`), day 1, midnight. Throws DatabaseError with
// Oracle's message for text that does not fit.
QDateTime parseOracleDate(const QString& text, const QString& format, const QDate& today,
                          const NlsSettings& nls = NlsSettings());

// TRUNC(date, format) and ROUND(date, format): DD (the default), MM/MON/
// MONTH, YYYY/YEAR/YY, Q, IW (the ISO week's Monday), WW and W (weeks
// from the first day of the year or month), D/DY/DAY (the week's first
// day), HH/HH24, MI.
QDateTime truncOracleDate(const QDateTime& v, const QString& format, const NlsSettings& nls = NlsSettings());
QDateTime roundOracleDate(const QDateTime& v, const QString& format, const NlsSettings& nls = NlsSettings());

} // namespace norva::db
