#include "packed_date.h"

#include <cstring>

namespace norva::db {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number written by `count` ASCII digits at `from`; -1 when any is not
// a digit.
int digitsAt(const char* s, std::size_t from, std::size_t count)
{
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!isDigit(s[i]))
            return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Floor division, for negative day counts.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

std::int64_t daysFromCivil(int year, int month, int day)
{
    // Howard Hinnant's days_from_civil: years start in March so the leap
    // day is the last of the year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::int64_t packDate(int year, int month, int day, int hour, int minute, int second)
{
    return daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::int64_t packDate(const QDateTime& v)
{
    const QDate d = v.date();
    const QTime t = v.time();
    return packDate(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QDateTime unpackDate(std::int64_t packed)
{
    return QDateTime::fromSecsSinceEpoch(packed, Qt::UTC);
}

namespace {

// The day number of "yyyy-MM-dd" at `text`; nothing for another shape or an
// impossible date.
std::optional<std::int64_t> isoDays(const char* text)
{
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return daysFromCivil(year, month, day);
}

// The seconds of " HH:mm:ss" at `text`; -1 for another shape or an
// impossible time.
std::int64_t isoSeconds(const char* text)
{
    if (text[0] != ' ' || text[3] != ':' || text[6] != ':')
        return -1;
    const int hour = digitsAt(text, 1, 2);
    const int minute = digitsAt(text, 4, 2);
    const int second = digitsAt(text, 7, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return -1;
    return hour * 3600 + minute * 60 + second;
}

// Joins a day number and the optional time that follows it in `text`.
std::optional<std::int64_t> withTime(std::optional<std::int64_t> days, const char* text, std::size_t size)
{
    if (!days)
        return std::nullopt;
    if (size == 10)
        return *days * kSecondsPerDay;
    const std::int64_t seconds = isoSeconds(text + 10);
    if (seconds < 0)
        return std::nullopt;
    return *days * kSecondsPerDay + seconds;
}

} // namespace

std::optional<std::int64_t> packIsoDate(const char* text, std::size_t size, bool allowDateOnly)
{
    if (size != 19 && !(allowDateOnly && size == 10))
        return std::nullopt;
    return withTime(isoDays(text), text, size);
}

std::optional<std::int64_t> IsoDateReader::read(const char* text, std::size_t size, bool allowDateOnly)
{
    if (size != 19 && !(allowDateOnly && size == 10))
        return std::nullopt;
    // The day and month digits pick the slot: the days of one month never
    // share one.
    const unsigned day = 10u * static_cast<unsigned char>(text[8]) + static_cast<unsigned char>(text[9]);
    Day& slot = days_[(day + 7u * static_cast<unsigned char>(text[6])) % 32];
    if (slot.used && std::memcmp(slot.text, text, sizeof slot.text) == 0)
        return withTime(slot.days, text, size);
    const std::optional<std::int64_t> days = isoDays(text);
    if (days) {
        std::memcpy(slot.text, text, sizeof slot.text);
        slot.days = *days;
        slot.used = true;
    }
    return withTime(days, text, size);
}

QDateTime zonelessDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

QDateTime zonelessDateTime(const QDateTime& v)
{
    if (!v.isValid())
        return QDateTime();
    if (v.timeSpec() == Qt::UTC)
        return v;
    return QDateTime(v.date(), v.time(), Qt::UTC);
}

} // namespace norva::db
