// Functions on dates: ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, NEXT_DAY (a day
// named in the session's date language), EXTRACT, and the implicit
// conversion of a value assigned to a DATE column.

#include "function_call.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/date_arithmetic.h"

namespace norva::db::sqlite {

namespace {

void addMonthsFunction(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    c.setDate(addMonths(c.dateArgument(0), c.integer(1, -1000000, 1000000)));
}

void lastDayFunction(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setDate(lastDay(c.dateArgument(0)));
}

void monthsBetweenFunction(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    c.setNumber(monthsBetween(c.dateArgument(0), c.dateArgument(1)));
}

// NEXT_DAY(d, 'day'): the first later date on that day of the week, the
// time kept; the day named in full or abbreviated in the date language.
void nextDay(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const QDateTime date = c.dateArgument(0);
    const QString name = c.text(1).trimmed().toUpper();
    const DateLanguage& language = *c.nls().dateLanguage;
    int wanted = static_cast<int>(language.days.indexOf(name));
    if (wanted < 0)
        wanted = static_cast<int>(language.dayAbbrev.indexOf(name));
    if (wanted < 0)
        throw DatabaseError(QStringLiteral("ORA-01846: not a valid day of the week"));
    // Sunday first in the names, Monday first (1..7) in Qt.
    const int target = wanted == 0 ? 7 : wanted;
    int ahead = (target - date.date().dayOfWeek() + 7) % 7;
    if (ahead == 0)
        ahead = 7;
    c.setDate(date.addDays(ahead));
}

// EXTRACT('unit', d): the dialect writes EXTRACT(unit FROM d) so.
void extract(Call& c)
{
    if (c.isNull(1))
        return c.setNull();
    const auto date = c.date(1);
    if (!date)
        throw DatabaseError(QStringLiteral("ORA-30076: invalid extract field for extract source"));
    const QString unit = c.text(0);
    const QDate d = date->date();
    const QTime t = date->time();
    if (unit == u"YEAR")
        return c.setInteger(d.year());
    if (unit == u"MONTH")
        return c.setInteger(d.month());
    if (unit == u"DAY")
        return c.setInteger(d.day());
    if (unit == u"HOUR")
        return c.setInteger(t.hour());
    if (unit == u"MINUTE")
        return c.setInteger(t.minute());
    if (unit == u"SECOND")
        return c.setInteger(t.second());
    throw DatabaseError(QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

// A value assigned to a DATE column (the dialect wraps it so): a date stays
// one; a text in the session's format becomes one, as Oracle converts it
// implicitly.
void asDate(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setDate(c.dateArgument(0));
}

const FunctionDefinition kFunctions[] = {
    {"ADD_MONTHS", 2, addMonthsFunction, true},
    {"LAST_DAY", 1, lastDayFunction, true},
    {"MONTHS_BETWEEN", 2, monthsBetweenFunction, true},
    {"NEXT_DAY", 2, nextDay, true},
    {"EXTRACT", 2, extract, true},
    {"ORA_AS_DATE", 1, asDate, true},
};

} // namespace

std::span<const FunctionDefinition> dateFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
