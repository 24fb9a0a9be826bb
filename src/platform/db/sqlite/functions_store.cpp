// The declared types of columns, held as Oracle holds them on every INSERT
// and UPDATE (the dialect wraps each value bound for a typed column), and
// CAST to a declared type:
//   ORA_STORE_NUMBER(v, p, s, 'column')  NUMBER(p,s): rounded to s places,
//       ORA-01438 beyond p - s whole digits; p -1 for NUMBER alone
//   ORA_STORE_TEXT(v, n, 'column', fixed) VARCHAR2(n) and CHAR(n): ORA-12899
//       beyond n characters; CHAR padded with blanks to n
//   ORA_CAST_TEXT(v, n, fixed)           CAST(v AS VARCHAR2(n)), ORA-25137
// A text that is no number, bound for a NUMBER, is ORA-01722.

#include "function_call.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/date_format.h"
#include "platform/db/oracle/number_format.h"

#include <sqlite3.h>

namespace norva::db::sqlite {

namespace {

// The column's name comes as the fourth argument, read only for the message:
// the store of every value that fits must not pay for it.
[[noreturn]] void throwPrecision(const Call& c, std::int64_t precision, std::int64_t scale)
{
    const QString column = c.count() > 3 ? c.text(3) : QString();
    QString message = QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    if (!column.isEmpty())
        message += QStringLiteral(" %1 (precision: %2, scale: %3)").arg(column).arg(precision).arg(scale);
    throw DatabaseError(message);
}

// True when |v| < 10^digits.
bool fitsDigits(std::int64_t v, std::int64_t digits)
{
    if (digits >= 19)
        return true;
    if (digits <= 0)
        return v == 0;
    const std::int64_t limit = powerOfTen(static_cast<int>(digits));
    return v > -limit && v < limit;
}

void storeNumber(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    const std::int64_t precision = c.integer(1);
    const std::int64_t scale = c.integer(2, -84, 127);
    // The common case: a whole number for a whole-number column, or a
    // short decimal already within the scale.
    ScaledNumber fast;
    if (scaledArgument(c.raw(0), &fast) && fast.scale <= scale && scale >= 0) {
        if (precision < 0 || fitsDigits(fast.coefficient, precision - scale + fast.scale))
            return c.setValue(0);
        throwPrecision(c, precision, scale);
    }
    if (c.date(0))
        throwInconsistent("NUMBER", "DATE");
    Decimal v = c.number(0);
    if (precision >= 0) {
        v = v.roundedAt(static_cast<int>(scale));
        if (!v.isZero() && v.point() > precision - scale)
            throwPrecision(c, precision, scale);
    }
    c.setNumber(v);
}

// The text a value becomes in a character column.
QString textOf(const Call& c, int i)
{
    if (const auto date = c.date(i))
        return defaultDateText(*date, c.nls());
    return c.text(i);
}

void storeText(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    const std::int64_t limit = c.integer(1);
    const bool fixed = c.count() > 3 && c.integer(3) != 0;
    // A text of no more bytes than the limit has no more characters.
    if (!fixed && sqlite3_value_type(c.raw(0)) == SQLITE_TEXT && sqlite3_value_bytes(c.raw(0)) <= limit)
        return c.setValue(0);
    QString text = textOf(c, 0);
    const qsizetype length = text.toUcs4().size();
    if (length > limit) {
        throw DatabaseError(QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                                .arg(c.text(2))
                                .arg(length)
                                .arg(limit));
    }
    if (fixed && length < limit)
        text += QString(static_cast<qsizetype>(limit - length), u' ');
    c.setText(text);
}

void castText(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    const std::int64_t limit = c.integer(1);
    const bool fixed = c.integer(2) != 0;
    QString text = textOf(c, 0);
    const qsizetype length = text.toUcs4().size();
    if (length > limit)
        throw DatabaseError(QStringLiteral("ORA-25137: Data value out of range"));
    if (fixed && length < limit)
        text += QString(static_cast<qsizetype>(limit - length), u' ');
    c.setText(text);
}

const FunctionDefinition kFunctions[] = {
    {"ORA_STORE_NUMBER", 3, storeNumber, true},
    {"ORA_STORE_NUMBER", 4, storeNumber, true},
    {"ORA_STORE_TEXT", 4, storeText, true},
    {"ORA_CAST_TEXT", 3, castText, true},
};

} // namespace

std::span<const FunctionDefinition> storeFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
