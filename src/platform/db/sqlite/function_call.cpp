/*
 * Reads the arguments of an SQL function call and writes its result, mapping between SQLite's
 * storage classes and Oracle's types. Numbers arrive as integers, floats or blobs in the number
 * encoding; dates arrive as text that parses as one. Readers that cannot convert a value throw a
 * DatabaseError with the Oracle code, and a function ends by calling one of the setters. Argument
 * indexes are not checked here, so the caller must keep them below argc_.
 */
#include "function_call.h"

#include "sqlite_values.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/date_arithmetic.h"
#include "platform/db/oracle/date_format.h"
#include "platform/db/oracle/number_format.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace norva::db::sqlite {

void throwInvalidNumber()
{
    throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
}

void throwInconsistent(const char* expected, const char* got)
{
    throw DatabaseError(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                            .arg(QLatin1String(expected), QLatin1String(got)));
}

bool Call::isNull(int i) const
{
    // Only SQLite's own NULL counts; empty text is not null here.
    return sqlite3_value_type(argv_[i]) == SQLITE_NULL;
}

bool Call::anyNull() const
{
    for (int i = 0; i < argc_; ++i) {
        if (isNull(i))
            return true;
    }
    return false;
}

bool Call::isNumeric(int i) const
{
    switch (sqlite3_value_type(argv_[i])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return true;
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(argv_[i]));
        // A blob counts only if it holds an encoded number. Text does not, even when its
        // characters are digits.
        return isNumberBlob(std::string_view(data, static_cast<std::size_t>(sqlite3_value_bytes(argv_[i]))));
    }
    default:
        return false;
    }
}

QString Call::text(int i) const
{
    switch (sqlite3_value_type(argv_[i])) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(argv_[i]));
    case SQLITE_FLOAT:
        return oracleNumberText(number(i), nls());
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(argv_[i]));
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(argv_[i]));
        if (const auto n = numberFromBlob(std::string_view(data, size)))
            return oracleNumberText(*n, nls());
        // A blob that is no number is shown as upper-case hex: the bytes 0A FF give "0AFF".
        return QString::fromLatin1(QByteArray(data, static_cast<qsizetype>(size)).toHex().toUpper());
    }
    default:
        break;
    }
    // The text is fetched before its length, since fetching may convert the value and the count
    // must fit the result.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
    return QString::fromUtf8(data, sqlite3_value_bytes(argv_[i]));
}

Decimal Call::number(int i) const
{
    // Text that reads as a date is reported as a wrong type, not as a malformed number.
    if (sqlite3_value_type(argv_[i]) == SQLITE_TEXT && date(i))
        throwInconsistent("NUMBER", "DATE");
    const auto v = decimalArgument(argv_[i], nls());
    if (!v)
        throwInvalidNumber();
    return *v;
}

std::int64_t Call::integer(int i, std::int64_t low, std::int64_t high) const
{
    if (sqlite3_value_type(argv_[i]) == SQLITE_INTEGER)
        return std::clamp<std::int64_t>(sqlite3_value_int64(argv_[i]), low, high);
    if (sqlite3_value_type(argv_[i]) == SQLITE_FLOAT) {
        // A double beyond Oracle's range (1e300) still only says "as far
        // as it goes".
        const double v = std::trunc(sqlite3_value_double(argv_[i]));
        if (std::isnan(v))
            throwInvalidNumber();
        // The limits are compared before the cast, because casting a double outside the range of
        // int64 is undefined.
        if (v >= static_cast<double>(high))
            return high;
        if (v <= static_cast<double>(low))
            return low;
        return static_cast<std::int64_t>(v);
    }
    const Decimal whole = number(i).truncatedAt(0);
    if (const auto v = whole.toInt64())
        return std::clamp(*v, low, high);
    // Too large for 64 bits, so the sign alone decides which limit applies.
    return whole.isNegative() ? low : high;
}

std::optional<QDateTime> Call::date(int i) const
{
    if (sqlite3_value_type(argv_[i]) != SQLITE_TEXT)
        return std::nullopt;
    const int bytes = sqlite3_value_bytes(argv_[i]);
    if (bytes != 19 && bytes != 10)
        return std::nullopt;
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
    return parseCivilText(QString::fromLatin1(data, bytes));
}

QDateTime Call::dateArgument(int i) const
{
    if (const auto d = date(i))
        return *d;
    // A NULL argument ends here as well, so callers have to test isNull first.
    if (sqlite3_value_type(argv_[i]) != SQLITE_TEXT)
        throwInconsistent("DATE", "NUMBER");
    // Text that is not already a date is read with the session's format, or with this one when
    // none is set.
    const QString format = nls().dateFormat.isEmpty() ? QStringLiteral("DD/MM/YYYY HH24:MI:SS") : nls().dateFormat;
    return parseOracleDate(text(i), format, QDate::currentDate(), nls());
}

void Call::setNull()
{
    sqlite3_result_null(ctx_);
}

void Call::setValue(int i)
{
    // Passes the argument through unchanged, storage class included.
    sqlite3_result_value(ctx_, argv_[i]);
}

void Call::setText(const QString& v)
{
    resultValue(ctx_, Value(v));
}

void Call::setDate(const QDateTime& v)
{
    // Invalid dates and years outside 1 to 9999 are refused, so adding a day to 31 December 9999
    // is an error and not a longer text.
    if (!v.isValid() || v.date().year() < 1 || v.date().year() > 9999)
        throw DatabaseError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
    setText(civilText(v));
}

void Call::setInteger(std::int64_t v)
{
    sqlite3_result_int64(ctx_, v);
}

void Call::setNumber(const Decimal& v)
{
    resultDecimal(ctx_, v);
}

} // namespace norva::db::sqlite
