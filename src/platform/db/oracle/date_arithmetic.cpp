/*
 * Does calendar arithmetic for years 1 to 9999: text conversion, shifts by days or months, and
 * differences in either unit. Results built from parts go through civilDateTime(), which sets UTC,
 * so no clock change disturbs them. The shifts throw DatabaseError when the year leaves the range,
 * while the text functions answer unusable input with an empty result.
 */
#include "date_arithmetic.h"

#include "platform/db/errors.h"

#include <cmath>
#include <cstdio>

namespace norva::db {

namespace {

[[noreturn]] void throwYearOutOfRange()
{
    throw DatabaseError(
        QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
}

QDateTime checkedYear(const QDateTime& v)
{
    // An invalid date-time gets the same error as a year outside the range.
    if (!v.isValid() || v.date().year() < 1 || v.date().year() > 9999)
        throwYearOutOfRange();
    return v;
}

bool isDigitAt(QStringView s, qsizetype i)
{
    return s[i] >= u'0' && s[i] <= u'9';
}

int numberAt(QStringView s, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        // One non-digit spoils the whole group, so signs and blanks are refused; -1 cannot be a
        // parsed number.
        if (!isDigitAt(s, i))
            return -1;
        n = n * 10 + (s[i].unicode() - u'0');
    }
    return n;
}

bool isLastDayOfMonth(const QDate& d)
{
    return d.day() == d.daysInMonth();
}

} // namespace

QDateTime civilDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

QString civilText(const QDateTime& v)
{
    if (!v.isValid())
        return QString();
    const QDate d = v.date();
    const QTime t = v.time();
    char buffer[40];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                                t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buffer, n);
}

std::optional<QDateTime> parseCivilText(QStringView s)
{
    const bool full = s.size() == 19;
    // Checking the length first keeps the fixed positions below within the text. The 10-character
    // form is a date alone and reads as midnight.
    if (!full && s.size() != 10)
        return std::nullopt;
    if (s[4] != u'-' || s[7] != u'-' || (full && (s[10] != u' ' || s[13] != u':' || s[16] != u':')))
        return std::nullopt;
    const int year = numberAt(s, 0, 4);
    const int month = numberAt(s, 5, 2);
    const int day = numberAt(s, 8, 2);
    const int hour = full ? numberAt(s, 11, 2) : 0;
    const int minute = full ? numberAt(s, 14, 2) : 0;
    const int second = full ? numberAt(s, 17, 2) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // Digits alone do not make a date: "2024-02-30" gets this far and is refused as an invalid
    // QDate.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return civilDateTime(date, time);
}

QDateTime addDays(const QDateTime& date, const Decimal& days)
{
    // Beyond 4 million days no result is a year from 1 to 9999.
    if (Decimal::compare(days.abs(), Decimal(4000000)) > 0)
        throwYearOutOfRange();
    // Half a day gives 43200 seconds. The limit above keeps the product within 345,600,000,000,
    // which fits the 64-bit result read below.
    const Decimal seconds = Decimal::multiply(days, Decimal(86400)).roundedAt(0);
    return checkedYear(date.addSecs(*seconds.toInt64()));
}

Decimal daysBetween(const QDateTime& a, const QDateTime& b)
{
    // Positive when a is the later one: noon against midnight of the same day gives 0.5.
    return Decimal::divide(Decimal(b.secsTo(a)), Decimal(86400));
}

QDateTime addMonths(const QDateTime& date, std::int64_t months)
{
    // Beyond 120,000 months no result is a year from 1 to 9999.
    if (months > 120000 || months < -120000)
        throwYearOutOfRange();
    const QDate d = date.date();
    // Months are counted from zero in one running number. January 2024 less one month is 24288 - 1
    // = 24287, which splits into year 2023 and remainder 11, so December.
    const std::int64_t index = static_cast<std::int64_t>(d.year()) * 12 + (d.month() - 1) + months;
    // Division truncates toward zero, so a negative remainder takes one more year off; the month
    // then stays within 1 to 12.
    const auto year = static_cast<int>(index / 12 - (index % 12 < 0 ? 1 : 0));
    const int month = static_cast<int>(index - static_cast<std::int64_t>(year) * 12) + 1;
    if (year < 1 || year > 9999)
        throwYearOutOfRange();
    const int last = QDate(year, month, 1).daysInMonth();
    // The last day of a month stays the last: 29 February 2024 plus one month is 31 March. Other
    // days are only capped: 30 January 2023 plus one gives 28 February.
    const int day = isLastDayOfMonth(d) ? last : std::min(d.day(), last);
    return civilDateTime(QDate(year, month, day), date.time());
}

QDateTime lastDay(const QDateTime& date)
{
    const QDate d = date.date();
    return civilDateTime(QDate(d.year(), d.month(), d.daysInMonth()), date.time());
}

Decimal monthsBetween(const QDateTime& a, const QDateTime& b)
{
    const QDate da = a.date();
    const QDate db = b.date();
    const Decimal months((da.year() - db.year()) * 12 + (da.month() - db.month()));
    // Whole months ignore the time of day. 31 March against 28 February 2023 is exactly 1, both
    // being last days.
    if (da.day() == db.day() || (isLastDayOfMonth(da) && isLastDayOfMonth(db)))
        return months;
    // The rest is counted in months of 31 days and may be negative: 1 March against 30 January,
    // both at midnight, is 2 - 29/31, about 1.06.
    const std::int64_t seconds = (da.day() - db.day()) * 86400LL + b.time().secsTo(a.time());
    return Decimal::add(months, Decimal::divide(Decimal(seconds), Decimal(31 * 86400)));
}

} // namespace norva::db
