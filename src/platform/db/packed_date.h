#pragma once

// A DATE as one integer. An Oracle DATE is a calendar date and a clock time
// with no time zone, so every day and every time of day exists, also on the
// days a daylight-saving change skips an hour. The data layer keeps that
// wall-clock reading untouched end to end:
//   - in the engine, as ISO text "yyyy-MM-dd HH:mm:ss";
//   - in the record store, packed: seconds from 1970-01-01 00:00:00 of the
//     reading, counted as if every day had 86,400 seconds (no zone, no
//     offset), so packed dates sort and subtract as the dates do;
//   - in C++, as a QDateTime with timeSpec Qt::UTC whose date() and time()
//     are the reading (UTC is the one timeSpec Qt never shifts).
// No routine here consults the local time zone.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace norva::db {

// Days from 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(int year, int month, int day);

std::int64_t packDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// The date and time as they read, whatever the timeSpec; `v` must be valid.
std::int64_t packDate(const QDateTime& v);

// The zone-less QDateTime (timeSpec Qt::UTC) of a packed date.
QDateTime unpackDate(std::int64_t packed);

// Reads exactly "yyyy-MM-dd HH:mm:ss", or also "yyyy-MM-dd" when
// `allowDateOnly`, from ASCII bytes. Nothing for any other shape or for an
// impossible date or time.
std::optional<std::int64_t> packIsoDate(const char* text, std::size_t size, bool allowDateOnly);

// Reads ISO dates as packIsoDate does, remembering the day numbers of the
// last days it read: the dates of a result repeat (a day's records), and
// the calendar arithmetic is then done once per day, not once per value.
class IsoDateReader {
public:
    std::optional<std::int64_t> read(const char* text, std::size_t size, bool allowDateOnly);

private:
    struct Day {
        char text[10];
        std::int64_t days;
        bool used;
    };
    Day days_[32] = {};
};

// A zone-less date and time: timeSpec Qt::UTC, date() and time() as given.
// Invalid when either part is invalid.
QDateTime zonelessDateTime(const QDate& date, const QTime& time = QTime(0, 0));
// The same reading of any QDateTime, zone-less; invalid stays invalid.
QDateTime zonelessDateTime(const QDateTime& v);

} // namespace norva::db
