/*
 * Writes, reads, truncates and rounds dates by Oracle format models. parseDateFormat cuts a model
 * into a DateElement list; formatOracleDate joins what formatElement writes for each element,
 * while parseOracleDate runs the same list through a DateReader, whose cursor only moves forward
 * over the text and fills a DateParts. assemble must come after the last element, because the
 * month, the day of the year, the Julian day and the AM/PM mark decide together what the fields
 * mean. truncOracleDate and roundOracleDate compare the whole model with unit names through
 * dateUnit instead, and rounding starts from the truncated date. No state outlives a call, and a
 * model or text that does not fit ends in a DatabaseError with an ORA code.
 */
#include "date_format.h"

#include "date_arithmetic.h"

#include "platform/db/errors.h"

#include <vector>

namespace norva::db {

namespace {

// ---------------------------------------------------------------------------
// Date format models

enum class DateField {
    Literal, Fill, Year4, Year3, Year2, Year1, RoundYear4, RoundYear2, IsoYear4, IsoYear3, IsoYear2, Month,
    MonthAbbrev, MonthName, WeekOfYear, IsoWeek, WeekOfMonth, Day, DayOfYear, DayOfWeek, DayAbbrev, DayName,
    Julian, Hour24, Hour12, Minute, Second, SecondsOfDay, Meridian, MeridianDots, Quarter,
};

// One piece of a parsed model. The text is kept beside the field because names and AM/PM marks
// take their letter case from it, and literals are written and matched from it.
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
    {"MI", DateField::Minute}, {"SSSSS", DateField::SecondsOfDay}, {"SS", DateField::Second},
    {"IYYY", DateField::IsoYear4}, {"IYY", DateField::IsoYear3}, {"IY", DateField::IsoYear2},
    {"IW", DateField::IsoWeek}, {"WW", DateField::WeekOfYear}, {"W", DateField::WeekOfMonth},
    {"J", DateField::Julian}, {"YYYY", DateField::Year4},
    {"YYY", DateField::Year3}, {"YY", DateField::Year2}, {"Y", DateField::Year1},
    {"RRRR", DateField::RoundYear4}, {"RR", DateField::RoundYear2}, {"MONTH", DateField::MonthName},
    {"MON", DateField::MonthAbbrev}, {"MM", DateField::Month}, {"DDD", DateField::DayOfYear},
    {"DD", DateField::Day}, {"DAY", DateField::DayName}, {"DY", DateField::DayAbbrev},
    {"D", DateField::DayOfWeek}, {"A.M.", DateField::MeridianDots}, {"P.M.", DateField::MeridianDots},
    {"AM", DateField::Meridian}, {"PM", DateField::Meridian}, {"FM", DateField::Fill},
    {"Q", DateField::Quarter},
};

// Shared by parseDateFormat and dateUnit. Being noreturn, it lets dateUnit end in this call
// without a return value.
[[noreturn]] void throwBadDateFormat()
{
    throw DatabaseError(QStringLiteral("ORA-01821: date format not recognized"));
}

std::vector<DateElement> parseDateFormat(const QString& format)
{
    std::vector<DateElement> elements;
    // Elements are recognised in the upper-case copy, while their text is cut from the original,
    // so that Mon and MON find the same field and still print differently.
    const QString upper = format.toUpper();
    qsizetype i = 0;
    while (i < upper.size()) {
        const QChar c = upper[i];
        // Quoted text becomes one literal without its quotes and is not searched for elements. A
        // quote that is never closed makes the whole model invalid.
        if (c == u'"') {
            const qsizetype close = upper.indexOf(u'"', i + 1);
            if (close < 0)
                throwBadDateFormat();
            elements.push_back({DateField::Literal, format.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        // A blank or punctuation mark is a literal of its own, one element per character. read()
        // relies on this one-character form to tell separators from quoted words.
        if (!c.isLetterOrNumber()) {
            elements.push_back({DateField::Literal, QString(format[i])});
            ++i;
            continue;
        }
        bool found = false;
        // The first table entry that fits wins, then matching goes on behind it: YYYYMMDD gives
        // Year4, Month and Day with no separators needed. A letter or digit that starts no entry,
        // such as a bare T, raises ORA-01821; it has to be quoted.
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
    // The first two characters decide. The element must not be empty, which the table's names
    // ensure, and the name must come in upper case, since the last return hands it back as it is.
    // A.M. has a dot in second place and so stays in capitals.
    if (element.front().isLower())
        return upperName.toLower();
    if (element.size() > 1 && element[1].isLower())
        return upperName.left(1) + upperName.mid(1).toLower();
    return upperName;
}

// `fill` is true while FM is in effect and then drops the leading zeros: 7 at width 2 gives 07
// without it and 7 with it.
QString padded(int value, int width, bool fill)
{
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString lastDigits(int year, int count, bool fill)
{
    // Builds 10^count to cut the year: for 2005 and two digits the modulo is 100, the rest 5, and
    // the text 05, or 5 under FM.
    int modulo = 1;
    for (int k = 0; k < count; ++k)
        modulo *= 10;
    return padded(year % modulo, count, fill);
}

// The day of the week counted from the territory's first day: 1 to 7.
int dayOfWeek(const QDate& d, const NlsSettings& nls)
{
    // Qt counts Monday as 1 and Sunday as 7, and firstDayOfWeek is taken in the same numbering.
    // With Sunday (7) first, a Monday gives (1 - 7 + 7) % 7 + 1 = 2. Adding 7 keeps the left side
    // of % from going negative.
    return (d.dayOfWeek() - nls.firstDayOfWeek + 7) % 7 + 1;
}

int isoYear(const QDate& d)
{
    // weekNumber() also reports the year that owns the ISO week, which can differ from the
    // calendar year around New Year: 1 January 2021 lies in week 53 of 2020.
    int year = 0;
    d.weekNumber(&year);
    return year;
}

// `v` must hold a valid date, because the month names are looked up by month() - 1. The date and
// time are read as they stand, with no change of time zone.
QString formatElement(const DateElement& e, const QDateTime& v, bool fill, const NlsSettings& nls)
{
    const QDate d = v.date();
    const QTime t = v.time();
    // Midnight and noon both show as 12 on the twelve-hour clock, and 13 shows as 1.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const DateLanguage& language = *nls.dateLanguage;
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
    case DateField::IsoYear4:
        return padded(isoYear(d), 4, fill);
    case DateField::IsoYear3:
        return lastDigits(isoYear(d), 3, fill);
    case DateField::IsoYear2:
        return lastDigits(isoYear(d), 2, fill);
    case DateField::Month:
        return padded(d.month(), 2, fill);
    case DateField::MonthAbbrev:
        return inCaseOf(e.text, language.monthAbbrev[d.month() - 1]);
    case DateField::MonthName: {
        const QString name = inCaseOf(e.text, language.months[d.month() - 1]);
        // Without FM the name is filled with blanks to the language's column width, so every month
        // takes the same room; FM leaves the bare name.
        return fill ? name : name.leftJustified(language.monthWidth);
    }
    case DateField::WeekOfYear:
        // Weeks here run in sevens from 1 January whatever its weekday: days 1 to 7 are week 1 and
        // day 8 gives (8 - 1) / 7 + 1 = 2. The ISO week below follows the calendar's Mondays
        // instead.
        return padded((d.dayOfYear() - 1) / 7 + 1, 2, fill);
    case DateField::IsoWeek:
        return padded(d.weekNumber(), 2, fill);
    case DateField::WeekOfMonth:
        return QString::number((d.day() - 1) / 7 + 1);
    case DateField::Day:
        return padded(d.day(), 2, fill);
    case DateField::DayOfYear:
        return padded(d.dayOfYear(), 3, fill);
    case DateField::DayOfWeek:
        return QString::number(dayOfWeek(d, nls));
    case DateField::DayAbbrev:
        // The language's day lists begin with Sunday: Qt's 7 becomes index 0 and Monday stays at
        // 1.
        return inCaseOf(e.text, language.dayAbbrev[d.dayOfWeek() % 7]);
    case DateField::DayName: {
        const QString name = inCaseOf(e.text, language.days[d.dayOfWeek() % 7]);
        return fill ? name : name.leftJustified(language.dayWidth);
    }
    case DateField::Julian:
        // The Julian day number, seven digits for present dates: 1 January 2000 is 2451545.
        return padded(static_cast<int>(d.toJulianDay()), 7, fill);
    case DateField::SecondsOfDay:
        return padded(t.msecsSinceStartOfDay() / 1000, 5, fill);
    case DateField::Hour24:
        return padded(t.hour(), 2, fill);
    case DateField::Hour12:
        return padded(hour12, 2, fill);
    case DateField::Minute:
        return padded(t.minute(), 2, fill);
    case DateField::Second:
        return padded(t.second(), 2, fill);
    case DateField::Meridian:
        // Noon already counts as PM, and midnight as AM.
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
    // Zero stands for a year that was not read; assemble() then takes the current one. The month
    // below works the same way.
    int year = 0;
    int month = 0;
    int day = 1;
    // Zero means that no day of the year was given, as with the Julian day below. Any other value
    // replaces the date made from month and day.
    int dayOfYear = 0;
    int julian = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Set by HH and HH12 and also by an AM/PM mark, so that assemble() knows to check the hour
    // against 1 to 12 and convert it.
    bool twelveHour = false;
    bool afternoon = false;
};

// A cursor over the input text. It keeps references to the text and the settings, so both must
// outlive the reader. Each reading method consumes what it accepts and throws on what it cannot
// use.
class DateReader {
public:
    DateReader(const QString& text, const QDate& today, const NlsSettings& nls)
        : text_(text), today_(today), nls_(nls) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    void skipSeparators()
    {
        // Passes over any run of blanks and punctuation, also an empty one, which is why a
        // separator in the model may be absent from the text.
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
        // Stops at `width` digits even when more follow, so YYYYMMDD splits 20240315 into 2024, 03
        // and 15. The callers ask for seven digits at most, which an int holds.
        while (read < width && pos_ < text_.size() && text_[pos_].isDigit()) {
            value = value * 10 + text_[pos_].digitValue();
            ++pos_;
            ++read;
        }
        // A sign is no digit either, so the fields never become negative and assemble() need not
        // test the hour, minute or second for that.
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
        // Letter case is ignored, but every character of the literal has to be there, unlike a
        // lone separator.
        if (!QStringView(text_).mid(pos_).startsWith(expected, Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("ORA-01861: literal does not match format string"));
        pos_ += expected.size();
    }

    QString letters()
    {
        skipBlanks();
        // Dots count as part of the word so that P.M. is read whole. A hyphen counts only between
        // letters: in 15-MAR-2024 the word ends at MAR because a digit follows. With no letter
        // present the result is empty, which the callers reject.
        const qsizetype start = pos_;
        // A '-' inside a word belongs to it (SEGUNDA-FEIRA).
        while (pos_ < text_.size()
               && (text_[pos_].isLetter() || text_[pos_] == u'.'
                   || (text_[pos_] == u'-' && pos_ > start && pos_ + 1 < text_.size() && text_[pos_ + 1].isLetter())))
            ++pos_;
        return text_.mid(start, pos_ - start).toUpper();
    }

    // A month's name or abbreviation in the session's date language.
    int monthByName()
    {
        skipBlanks();
        const QString name = letters();
        const DateLanguage& language = *nls_.dateLanguage;
        // Full names and abbreviations are both accepted, whether the model says MON or MONTH.
        // letters() returns upper case, so the language's names must be in upper case too.
        for (int m = 0; m < 12; ++m) {
            if (name == language.months[m] || name == language.monthAbbrev[m])
                return m + 1;
        }
        throw DatabaseError(QStringLiteral("ORA-01843: not a valid month"));
    }

    void dayByName()
    {
        // The name is only checked to be a day of the language; it is not compared with the date
        // that results.
        const QString name = letters();
        const DateLanguage& language = *nls_.dateLanguage;
        if (!language.days.contains(name) && !language.dayAbbrev.contains(name))
            throw DatabaseError(QStringLiteral("ORA-01846: not a valid day of the week"));
    }

    // A year of `written` digits read for an element of `width` digits.
    int year(int value, int written, bool roundYear) const
    {
        // Three or four written digits are the year itself, so 0024 stays the year 24 while 24
        // gains a century below.
        if (written > 2)
            return value;
        const int century = today_.year() / 100 * 100;
        if (!roundYear)
            return century + value;
        // RR: a two-digit year near the current one, across a century end.
        const int current = today_.year() % 100;
        // In 2060 the text 10 means 2110, since the nearer century end lies ahead.
        if (value < 50 && current >= 50)
            return century + 100 + value;
        // In 2024 the text 85 means 1985, while 49 still means 2049.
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
            // One punctuation mark matches any run of separators: YYYY-MM-DD reads 2024/03/15 as
            // well. Longer literals and single letters must match their own characters.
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
            // Three digits are completed with the current millennium and, below, a single digit
            // with the current decade: in 2024, Y with 7 gives 2027.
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
            number(1);
            return;
        case DateField::DayAbbrev:
        case DateField::DayName:
            dayByName();
            return;
        case DateField::Julian:
            parts.julian = number(7);
            return;
        case DateField::SecondsOfDay: {
            const int seconds = number(5);
            // Checked before the split, where the total is still known. 45296, for example,
            // becomes 12:34:56.
            if (seconds > 86399)
                throw DatabaseError(QStringLiteral("ORA-01853: seconds in day must be between 0 and 86399"));
            parts.hour = seconds / 3600;
            parts.minute = seconds / 60 % 60;
            parts.second = seconds % 60;
            return;
        }
        case DateField::IsoYear4:
        case DateField::IsoYear3:
        case DateField::IsoYear2:
        case DateField::IsoWeek:
        case DateField::WeekOfYear:
        case DateField::WeekOfMonth:
            // These can be written but not read, because a week or an ISO year alone does not fix
            // a day.
            throw DatabaseError(QStringLiteral("ORA-01820: format code cannot appear in date input format"));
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
            // The mark alone makes the hour a twelve-hour one, whichever hour element the model
            // has. Either spelling is accepted for either form, so P.M. also fits a model with AM.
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

    // Called once the elements are used up. Blanks at the end are allowed; any other leftover
    // means the text holds more than the model describes.
    void expectEnd()
    {
        skipBlanks();
        if (pos_ < text_.size())
            throw DatabaseError(
                QStringLiteral("ORA-01830: date format picture ends before converting entire input string"));
    }

private:
    const QString& text_;
    QDate today_;
    const NlsSettings& nls_;
    qsizetype pos_ = 0;
};

QDateTime assemble(DateParts p, const QDate& today)
{
    if (p.year == 0)
        p.year = today.year();
    // With a day of the year the month is set to 1 merely to pass the check below, as the date is
    // then counted from 1 January.
    if (p.month == 0)
        p.month = p.dayOfYear ? 1 : today.month();
    if (p.month < 1 || p.month > 12)
        throw DatabaseError(QStringLiteral("ORA-01843: not a valid month"));
    // A first bound only. A day that its month lacks, such as 30 February, passes here and is
    // caught by isValid() further down.
    if (p.day < 1 || p.day > 31)
        throw DatabaseError(QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    if (p.twelveHour) {
        if (p.hour < 1 || p.hour > 12)
            throw DatabaseError(QStringLiteral("ORA-01849: hour must be between 1 and 12"));
        // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 3 PM becomes 15.
        p.hour = p.hour % 12 + (p.afternoon ? 12 : 0);
    }
    if (p.hour > 23)
        throw DatabaseError(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
    if (p.minute > 59)
        throw DatabaseError(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
    if (p.second > 59)
        throw DatabaseError(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
    QDate date(p.year, p.month, p.day);
    // Day 60 of 2024 is 1 January plus 59 days, 29 February. A Julian day, applied after this,
    // overrides both forms because it names a date by itself.
    if (p.dayOfYear)
        date = QDate(p.year, 1, 1).addDays(p.dayOfYear - 1);
    if (p.julian)
        date = QDate::fromJulianDay(p.julian);
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("ORA-01839: date not valid for month specified"));
    return civilDateTime(date, QTime(p.hour, p.minute, p.second));
}

enum class DateUnit { Year, Quarter, Month, IsoWeek, YearWeek, MonthWeek, WeekDay, Day, Hour, Minute };

// The model must be a single unit name here, not a mix of elements; blanks around it and letter
// case do not matter, and an empty one means the day.
DateUnit dateUnit(const QString& format)
{
    const QString f = format.trimmed().toUpper();
    if (f.isEmpty() || f == u"DD" || f == u"DDD" || f == u"J")
        return DateUnit::Day;
    if (f == u"Q")
        return DateUnit::Quarter;
    if (f == u"IW")
        return DateUnit::IsoWeek;
    if (f == u"WW")
        return DateUnit::YearWeek;
    if (f == u"W")
        return DateUnit::MonthWeek;
    if (f == u"D" || f == u"DY" || f == u"DAY")
        return DateUnit::WeekDay;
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

QString formatOracleDate(const QDateTime& v, const QString& format, const NlsSettings& nls)
{
    QString text;
    bool fill = false;
    for (const DateElement& e : parseDateFormat(format)) {
        if (e.field == DateField::Fill) {
            // FM is a switch: each occurrence turns the padding off or on again for the elements
            // after it. FMDD/MM/YYYY writes 5 March 2024 as 5/3/2024.
            fill = !fill;
            continue;
        }
        text += formatElement(e, v, fill, nls);
    }
    return text;
}

QString defaultDateText(const QDateTime& v, const NlsSettings& nls)
{
    if (!nls.dateFormat.isEmpty())
        return formatOracleDate(v, nls.dateFormat, nls);
    const bool midnight = v.time() == QTime(0, 0);
    return formatOracleDate(v, midnight ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("DD/MM/YYYY HH24:MI:SS"),
                            nls);
}

QDateTime parseOracleDate(const QString& text, const QString& format, const QDate& today, const NlsSettings& nls)
{
    // The model is parsed before any text is read, so a bad model is reported first, whatever the
    // text holds.
    const std::vector<DateElement> elements = parseDateFormat(format);
    DateReader reader(text, today, nls);
    DateParts parts;
    for (const DateElement& e : elements) {
        if (e.field != DateField::Literal)
            reader.skipBlanks();
        // Text that ends early is no error: the elements left over keep their defaults, so 2024-03
        // under YYYY-MM-DD is 1 March 2024. Blanks are skipped before this test so that trailing
        // ones do not count as text.
        if (reader.atEnd())
            break;
        reader.read(e, parts);
    }
    reader.expectEnd();
    return assemble(parts, today);
}

QDateTime truncOracleDate(const QDateTime& v, const QString& format, const NlsSettings& nls)
{
    const QDate d = v.date();
    const QTime t = v.time();
    switch (dateUnit(format)) {
    case DateUnit::Year:
        return civilDateTime(QDate(d.year(), 1, 1));
    case DateUnit::Quarter:
        // Whole division finds the quarter's first month: for August (8 - 1) / 3 * 3 + 1 = 7.
        return civilDateTime(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
    case DateUnit::Month:
        return civilDateTime(QDate(d.year(), d.month(), 1));
    case DateUnit::IsoWeek:
        // Monday is day 1 and stays put; a Sunday goes back six days. The settings' first day of
        // the week plays no part here, only under D, DY and DAY.
        return civilDateTime(d.addDays(1 - d.dayOfWeek()));
    case DateUnit::YearWeek:
        // Goes back to the last day whose number is 1, 8, 15 and so on: for 10 January, (10 - 1) %
        // 7 = 2 days back to the 8th. W below does the same within the month.
        return civilDateTime(d.addDays(-((d.dayOfYear() - 1) % 7)));
    case DateUnit::MonthWeek:
        return civilDateTime(d.addDays(-((d.day() - 1) % 7)));
    case DateUnit::WeekDay:
        return civilDateTime(d.addDays(1 - dayOfWeek(d, nls)));
    case DateUnit::Day:
        return civilDateTime(d);
    case DateUnit::Hour:
        return civilDateTime(d, QTime(t.hour(), 0));
    case DateUnit::Minute:
        return civilDateTime(d, QTime(t.hour(), t.minute()));
    }
    return v;
}

QDateTime roundOracleDate(const QDateTime& v, const QString& format, const NlsSettings& nls)
{
    // The start of the unit is the result when rounding down and the base when rounding up. An
    // unknown unit throws here already.
    const QDateTime start = truncOracleDate(v, format, nls);
    const QDate d = v.date();
    const QTime t = v.time();
    switch (dateUnit(format)) {
    case DateUnit::Year:
        return d.month() >= 7 ? start.addYears(1) : start;
    case DateUnit::Quarter: {
        // Up from the sixteenth day of the quarter's second month.
        const int monthInQuarter = (d.month() - 1) % 3;
        // 15 February falls back to 1 January, 16 February goes on to 1 April. The start is the
        // first of a month, so adding months never has to shorten the day.
        const bool up = monthInQuarter == 2 || (monthInQuarter == 1 && d.day() >= 16);
        return up ? start.addMonths(3) : start;
    }
    case DateUnit::IsoWeek:
    case DateUnit::YearWeek:
    case DateUnit::MonthWeek:
    case DateUnit::WeekDay:
        // Up from the middle of the week: three and a half days in.
        return start.secsTo(v) >= 302400 ? start.addDays(7) : start;
    case DateUnit::Month:
        // The sixteenth is the limit in every month, February included, whatever the month's
        // length.
        return d.day() >= 16 ? start.addMonths(1) : start;
    case DateUnit::Day:
        return t.hour() >= 12 ? start.addDays(1) : start;
    case DateUnit::Hour:
        // Going up may cross midnight: 23:45 becomes 00:00 of the next day.
        return t.minute() >= 30 ? start.addSecs(3600) : start;
    case DateUnit::Minute:
        return t.second() >= 30 ? start.addSecs(60) : start;
    }
    return v;
}

} // namespace norva::db
