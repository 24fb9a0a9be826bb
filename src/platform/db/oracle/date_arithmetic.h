#pragma once

// Oracle's DATE arithmetic on zone-less dates. An Oracle DATE is a calendar
// date and a clock time with no time zone: every day has 24 hours and every
// time of day exists, also on the days a daylight-saving change skips an
// hour where the process runs. Here a DATE is a QDateTime with timeSpec
// Qt::UTC whose date() and time() are that reading (UTC is the one timeSpec Qt
// never shifts), and in SQLite the text "yyyy-MM-dd HH:mm:ss". Nothing here
// consults the local time zone.

#include "decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>
#include <optional>

namespace norva::db {

// The zone-less date and time of that reading.
QDateTime civilDateTime(const QDate& date, const QTime& time = QTime(0, 0));

// "yyyy-MM-dd HH:mm:ss" of the reading of `v`, whatever its timeSpec; empty
// for an invalid date.
QString civilText(const QDateTime& v);

// Reads the engine's text of a date, "yyyy-MM-dd HH:mm:ss" or
// "yyyy-MM-dd"; nothing for any other text.
std::optional<QDateTime> parseCivilText(QStringView text);

// date + days (fractions of a day to the nearest second). Throws ORA-01841
// when the result leaves the years 1 to 9999.
QDateTime addDays(const QDateTime& date, const Decimal& days);

// a - b in days, with the fraction of a day.
Decimal daysBetween(const QDateTime& a, const QDateTime& b);

// ADD_MONTHS: the same day `months` later (earlier when negative), the
// last day of the month when the day does not exist there or `date` is the
// last day of its month; the time is kept.
QDateTime addMonths(const QDateTime& date, std::int64_t months);

// LAST_DAY: the last day of the date's month, the time kept.
QDateTime lastDay(const QDateTime& date);

// MONTHS_BETWEEN(a, b): whole months when the days of month are equal or
// both are last days, else the difference over months of 31 days.
Decimal monthsBetween(const QDateTime& a, const QDateTime& b);

} // namespace norva::db
