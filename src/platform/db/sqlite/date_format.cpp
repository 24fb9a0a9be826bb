/*
 * Writes dates as text, reads them back, and cuts or rounds them to a unit, all steered by Oracle
 * format models. Writing and reading both begin with parseDateFormat, which turns the model into
 * elements; formatElement then yields the text of each, while DateReader consumes the input and
 * gathers its findings in a DateParts. assemble fills the gaps in those parts, checks their ranges
 * and builds the date. Truncating and rounding need no element list: dateUnit maps the whole
 * format to one unit, and rounding starts from the truncated value. Formats and texts that do not
 * fit end in a DatabaseError.
 */
#include "date_format.h"

#include "date_arithmetic.h"

#include "platform/db/errors.h"

#include <vector>

namespace norva::db::sqlite {

namespace {

// ---------------------------------------------------------------------------
// Date format models

enum class DateField {
    // Fill (FM) prints nothing and only switches padding. The Round years differ from the plain
    // ones in reading alone; formatElement writes both alike.
    Literal, Fill, Year4, Year3, Year2, Year1, RoundYear4, RoundYear2, Month, MonthAbbrev, MonthName,
    Day, DayOfYear, DayOfWeek, DayAbbrev, DayName, Hour24, Hour12, Minute, Second, Meridian,
    MeridianDots, Quarter,
};

struct DateElement {
    DateField field;
    QString text; // the literal, or the element as written (its letter case)
};

struct ElementName {
    const char* name;
    DateField field;
};

// Longest names first, so HH24 wins over HH and MONTH over MON.
const ElementName kDateElements[] = {
    {"HH24", DateField::Hour24}, {"HH12", DateField::Hour12}, {"HH", DateField::Hour12},
    {"MI", DateField::Minute}, {"SS", DateField::Second}, {"YYYY", DateField::Year4},
    {"YYY", DateField::Year3}, {"YY", DateField::Year2}, {"Y", DateField::Year1},
    {"RRRR", DateField::RoundYear4}, {"RR", DateField::RoundYear2}, {"MONTH", DateField::MonthName},
    {"MON", DateField::MonthAbbrev}, {"MM", DateField::Month}, {"DDD", DateField::DayOfYear},
    {"DD", DateField::Day}, {"DAY", DateField::DayName}, {"DY", DateField::DayAbbrev},
    {"D", DateField::DayOfWeek}, {"A.M.", DateField::MeridianDots}, {"P.M.", DateField::MeridianDots},
    {"AM", DateField::Meridian}, {"PM", DateField::Meridian}, {"FM", DateField::Fill},
    {"Q", DateField::Quarter},
};

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Starts with Sunday, so that Qt's dayOfWeek() (Monday 1 to Sunday 7) modulo 7 is the index:
// Sunday gives 0, Saturday 6.
const char* const kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

[[noreturn]] void throwBadDateFormat()
{
    throw DatabaseError(QStringLiteral("ORA-01821: date format not recognized"));
}

// Works from left to right. Quoted text and single punctuation marks or blanks become literals;
// the rest must match an entry of kDateElements, or the format is refused. "DD.MM" gives Day,
// Literal ".", Month, and an empty format gives an empty list.
std::vector<DateElement> parseDateFormat(const QString& format)
{
    std::vector<DateElement> elements;
    // Matching runs on the upper-case copy, while the stored text is cut from `format` at the same
    // index, because inCaseOf needs the letter case as written.
    const QString upper = format.toUpper();
    qsizetype i = 0;
    while (i < upper.size()) {
        const QChar c = upper[i];
        if (c == u'"') {
            const qsizetype close = upper.indexOf(u'"', i + 1);
            if (close < 0)
                throwBadDateFormat();
            elements.push_back({DateField::Literal, format.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            elements.push_back({DateField::Literal, QString(format[i])});
            ++i;
            continue;
        }
        bool found = false;
        for (const ElementName& e : kDateElements) {
            const QLatin1String name(e.name);
            if (QStringView(upper).mid(i).startsWith(name)) {
                elements.push_back({e.field, format.mid(i, name.size())});
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found)
            throwBadDateFormat();
    }
    return elements;
}

// A name in the letter case of the element: MON -> JAN, Mon -> Jan, mon -> jan.
QString inCaseOf(const QString& element, const QString& upperName)
{
    // The first two letters decide: a lower-case first makes the whole name lower case, a
    // lower-case second keeps one capital, and anything else leaves the name in capitals.
    if (element.front().isLower())
        return upperName.toLower();
    if (element.size() > 1 && element[1].isLower())
        return upperName.left(1) + upperName.mid(1).toLower();
    return upperName;
}

QString padded(int value, int width, bool fill)
{
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Keeps the last `count` digits: for 2024 and 3, modulo becomes 1000 and the remainder 24 is
// written "024", or "24" under FM.
QString lastDigits(int year, int count, bool fill)
{
    int modulo = 1;
    for (int k = 0; k < count; ++k)
        modulo *= 10;
    return padded(year % modulo, count, fill);
}

QString formatElement(const DateElement& e, const QDateTime& v, bool fill)
{
    const QDate d = v.date();
    const QTime t = v.time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    switch (e.field) {
    case DateField::Literal:
    case DateField::Fill:
        return e.text;
    case DateField::Year4:
    case DateField::RoundYear4:
        return padded(d.year(), 4, fill);
    case DateField::Year3:
        return lastDigits(d.year(), 3, fill);
    case DateField::Year2:
    case DateField::RoundYear2:
        return lastDigits(d.year(), 2, fill);
    case DateField::Year1:
        return lastDigits(d.year(), 1, fill);
    case DateField::Month:
        return padded(d.month(), 2, fill);
    case DateField::MonthAbbrev:
        return inCaseOf(e.text, QString::fromLatin1(kMonths[d.month() - 1]).left(3));
    case DateField::MonthName: {
        const QString name = inCaseOf(e.text, QString::fromLatin1(kMonths[d.month() - 1]));
        // Nine is the length of SEPTEMBER, the longest month name, so full names come out equally
        // wide. FM drops the trailing blanks.
        return fill ? name : name.leftJustified(9);
    }
    case DateField::Day:
        return padded(d.day(), 2, fill);
    case DateField::DayOfYear:
        return padded(d.dayOfYear(), 3, fill);
    case DateField::DayOfWeek:
        return QString::number(d.dayOfWeek() % 7 + 1);
    case DateField::DayAbbrev:
        return inCaseOf(e.text, QString::fromLatin1(kDays[d.dayOfWeek() % 7]).left(3));
    case DateField::DayName: {
        const QString name = inCaseOf(e.text, QString::fromLatin1(kDays[d.dayOfWeek() % 7]));
        return fill ? name : name.leftJustified(9);
    }
    case DateField::Hour24:
        return padded(t.hour(), 2, fill);
    case DateField::Hour12:
        return padded(hour12, 2, fill);
    case DateField::Minute:
        return padded(t.minute(), 2, fill);
    case DateField::Second:
        return padded(t.second(), 2, fill);
    case DateField::Meridian:
        return inCaseOf(e.text, t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    case DateField::MeridianDots:
        return inCaseOf(e.text, t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."));
    case DateField::Quarter:
        return QString::number((d.month() - 1) / 3 + 1);
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Reading dates

struct DateParts {
    // Zero in year, month or dayOfYear stands for a field that was not read; assemble deals with
    // it.
    int year = 0;
    int month = 0;
    int day = 1;
    int dayOfYear = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Set by HH and HH12 as well as by AM and PM. assemble then accepts only the hours 1 to 12 and
    // converts them.
    bool twelveHour = false;
    bool afternoon = false;
};

// A cursor over the input text. pos_ only moves forward and each reading method starts where the
// last one stopped, so elements have to be read in the order of the format.
class DateReader {
public:
    DateReader(const QString& text, const QDate& today) : text_(text), today_(today) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    void skipSeparators()
    {
        // Accepts a run of separators of any length, even none: "2024/03" and "2024 - 03" both fit
        // a "-" in the format.
        while (pos_ < text_.size() && !text_[pos_].isLetterOrNumber())
            ++pos_;
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    // Up to `width` digits, at least one; `count` says how many were read.
    int number(int width, int* count = nullptr)
    {
        skipBlanks();
        int value = 0;
        int read = 0;
        // Stops at `width` even when more digits follow, which is how undivided text is split:
        // "0315" read for MMDD gives 3 and 15.
        while (read < width && pos_ < text_.size() && text_[pos_].isDigit()) {
            value = value * 10 + text_[pos_].digitValue();
            ++pos_;
            ++read;
        }
        if (read == 0)
            throw DatabaseError(
                QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected"));
        if (count)
            *count = read;
        return value;
    }

    void literal(const QString& expected)
    {
        skipBlanks();
        if (!QStringView(text_).mid(pos_).startsWith(expected, Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("ORA-01861: literal does not match format string"));
        pos_ += expected.size();
    }

    QString letters()
    {
        skipBlanks();
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (text_[pos_].isLetter() || text_[pos_] == u'.'))
            ++pos_;
        return text_.mid(start, pos_ - start).toUpper();
    }

    int monthByName()
    {
        const QString name = letters();
        for (int m = 0; m < 12; ++m) {
            const QString full = QString::fromLatin1(kMonths[m]);
            // Either the full name or exactly its first three letters: MAR and MARCH pass, MARC
            // does not. MON and MONTH share this test, so both take both forms.
            if (name == full || (name.size() >= 3 && name == full.left(3)))
                return m + 1;
        }
        throw DatabaseError(QStringLiteral("ORA-01843: not a valid month"));
    }

    // A year of `written` digits read for an element of `width` digits.
    int year(int value, int written, bool roundYear) const
    {
        if (written > 2)
            return value;
        // For 2024 the century is 2000, so YY turns 99 into 2099.
        const int century = today_.year() / 100 * 100;
        if (!roundYear)
            return century + value;
        // RR: a two-digit year near the current one, across a century end.
        const int current = today_.year() % 100;
        // Seen from 1998, 24 lies in the next century: 1900 + 100 + 24 = 2024.
        if (value < 50 && current >= 50)
            return century + 100 + value;
        // Seen from 2024, 99 lies in the previous century: 2000 - 100 + 99 = 1999.
        if (value >= 50 && current < 50)
            return century - 100 + value;
        return century + value;
    }

    void read(const DateElement& e, DateParts& parts)
    {
        int written = 0;
        switch (e.field) {
        case DateField::Fill:
            return;
        case DateField::Literal:
            if (e.text.size() == 1 && !e.text.front().isLetterOrNumber())
                skipSeparators();
            else
                literal(e.text);
            return;
        case DateField::Year4:
        case DateField::RoundYear4:
        case DateField::Year2:
        case DateField::RoundYear2: {
            const int value = number(4, &written);
            const bool roundYear = e.field == DateField::RoundYear2 || e.field == DateField::RoundYear4;
            parts.year = year(value, written, roundYear);
            return;
        }
        case DateField::Year3:
            parts.year = today_.year() / 1000 * 1000 + number(3);
            return;
        case DateField::Year1:
            parts.year = today_.year() / 10 * 10 + number(1);
            return;
        case DateField::Month:
            parts.month = number(2);
            return;
        case DateField::MonthAbbrev:
        case DateField::MonthName:
            parts.month = monthByName();
            return;
        case DateField::Day:
            parts.day = number(2);
            return;
        case DateField::DayOfYear:
            parts.dayOfYear = number(3);
            return;
        case DateField::DayOfWeek:
            // The weekday number is consumed but has no effect on the date. Weekday names and the
            // quarter are treated the same way.
            number(1);
            return;
        case DateField::DayAbbrev:
        case DateField::DayName:
            letters();
            return;
        case DateField::Hour24:
            parts.hour = number(2);
            return;
        case DateField::Hour12:
            parts.hour = number(2);
            parts.twelveHour = true;
            return;
        case DateField::Minute:
            parts.minute = number(2);
            return;
        case DateField::Second:
            parts.second = number(2);
            return;
        case DateField::Meridian:
        case DateField::MeridianDots: {
            const QString m = letters();
            // The marker may stand before or after the hour, because the conversion waits until
            // assemble has both.
            parts.twelveHour = true;
            if (m == u"PM" || m == u"P.M.")
                parts.afternoon = true;
            else if (m != u"AM" && m != u"A.M.")
                throw DatabaseError(QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required"));
            return;
        }
        case DateField::Quarter:
            number(1);
            return;
        }
    }

    void expectEnd()
    {
        skipBlanks();
        if (pos_ < text_.size())
            throw DatabaseError(
                QStringLiteral("ORA-01830: date format picture ends before converting entire input string"));
    }

private:
    // A reference, so the text passed in must outlive the reader.
    const QString& text_;
    QDate today_;
    qsizetype pos_ = 0;
};

QDateTime assemble(DateParts p, const QDate& today)
{
    if (p.year == 0)
        p.year = today.year();
    // Today's month stands in for a missing one, but January does when a day of the year was read,
    // since that counts from January 1.
    if (p.month == 0)
        p.month = p.dayOfYear ? 1 : today.month();
    if (p.month < 1 || p.month > 12)
        throw DatabaseError(QStringLiteral("ORA-01843: not a valid month"));
    // A coarse limit only: April 31 passes here and is caught by the isValid test below.
    if (p.day < 1 || p.day > 31)
        throw DatabaseError(QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    if (p.twelveHour) {
        if (p.hour < 1 || p.hour > 12)
            throw DatabaseError(QStringLiteral("ORA-01849: hour must be between 1 and 12"));
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        p.hour = p.hour % 12 + (p.afternoon ? 12 : 0);
    }
    if (p.hour > 23)
        throw DatabaseError(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
    if (p.minute > 59)
        throw DatabaseError(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
    if (p.second > 59)
        throw DatabaseError(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
    QDate date(p.year, p.month, p.day);
    // Day 60 is January 1 plus 59 days: February 29 in 2024, March 1 in 2023. It replaces the date
    // made from month and day.
    if (p.dayOfYear)
        date = QDate(p.year, 1, 1).addDays(p.dayOfYear - 1);
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("ORA-01839: date not valid for month specified"));
    return civilDateTime(date, QTime(p.hour, p.minute, p.second));
}

enum class DateUnit { Year, Month, Day, Hour, Minute };

DateUnit dateUnit(const QString& format)
{
    const QString f = format.trimmed().toUpper();
    if (f.isEmpty() || f == u"DD" || f == u"DDD" || f == u"J")
        return DateUnit::Day;
    if (f == u"MM" || f == u"MON" || f == u"MONTH" || f == u"RM")
        return DateUnit::Month;
    if (f == u"YYYY" || f == u"YEAR" || f == u"YYY" || f == u"YY" || f == u"Y" || f == u"RRRR" || f == u"RR")
        return DateUnit::Year;
    if (f == u"HH" || f == u"HH24" || f == u"HH12")
        return DateUnit::Hour;
    if (f == u"MI")
        return DateUnit::Minute;
    throwBadDateFormat();
}

} // namespace

QString formatOracleDate(const QDateTime& v, const QString& format)
{
    QString text;
    bool fill = false;
    for (const DateElement& e : parseDateFormat(format)) {
        if (e.field == DateField::Fill) {
            // FM is a switch that a second FM turns off again: "FMDD-FMMM" writes March 5 as
            // "5-03".
            fill = !fill;
            continue;
        }
        text += formatElement(e, v, fill);
    }
    return text;
}

QDateTime parseOracleDate(const QString& text, const QString& format, const QDate& today)
{
    const std::vector<DateElement> elements = parseDateFormat(format);
    DateReader reader(text, today);
    DateParts parts;
    for (const DateElement& e : elements) {
        // Skipped ahead of the end test, so that text with nothing but blanks left counts as
        // finished.
        if (e.field != DateField::Literal)
            reader.skipBlanks();
        // Text that stops early leaves the other parts at their defaults: "2024-03" under
        // YYYY-MM-DD gives March 1, 2024.
        if (reader.atEnd())
            break;
        reader.read(e, parts);
    }
    reader.expectEnd();
    return assemble(parts, today);
}

QDateTime truncOracleDate(const QDateTime& v, const QString& format)
{
    const QDate d = v.date();
    const QTime t = v.time();
    // Everything smaller than the unit goes back to its start: 2024-08-17 14:35:20 becomes
    // 14:00:00 that day for HH, August 1 for MM.
    switch (dateUnit(format)) {
    case DateUnit::Year:
        return civilDateTime(QDate(d.year(), 1, 1));
    case DateUnit::Month:
        return civilDateTime(QDate(d.year(), d.month(), 1));
    case DateUnit::Day:
        return civilDateTime(d);
    case DateUnit::Hour:
        return civilDateTime(d, QTime(t.hour(), 0));
    case DateUnit::Minute:
        return civilDateTime(d, QTime(t.hour(), t.minute()));
    }
    return v;
}

QDateTime roundOracleDate(const QDateTime& v, const QString& format)
{
    // Rounding up adds one whole unit to the truncated start, so QDateTime does the carrying:
    // December 31 at 12:00, rounded to the day, becomes January 1 of the next year.
    const QDateTime start = truncOracleDate(v, format);
    const QDate d = v.date();
    const QTime t = v.time();
    switch (dateUnit(format)) {
    case DateUnit::Year:
        return d.month() >= 7 ? start.addYears(1) : start;
    case DateUnit::Month:
        // The 16th is the limit whatever the month's length: February 15 goes down, February 16
        // goes up to March 1. Counting from day 1, addMonths never has to shorten the date.
        return d.day() >= 16 ? start.addMonths(1) : start;
    case DateUnit::Day:
        return t.hour() >= 12 ? start.addDays(1) : start;
    case DateUnit::Hour:
        // Seconds play no part: 10:29:59 goes down to 10:00, 10:30:00 up to 11:00.
        return t.minute() >= 30 ? start.addSecs(3600) : start;
    case DateUnit::Minute:
        return t.second() >= 30 ? start.addSecs(60) : start;
    }
    return v;
}

} // namespace norva::db::sqlite
