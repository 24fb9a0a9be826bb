// Functions on numbers, exact on decimals: TRUNC and ROUND (of dates too,
// by unit), ABS, SIGN, MOD, REMAINDER, FLOOR, CEIL and POWER.

#include "function_call.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/date_format.h"

#include <sqlite3.h>

#include <cmath>

namespace norva::db::sqlite {

namespace {

// Scales beyond these change nothing Oracle's range can hold.
constexpr std::int64_t kMaxScale = 400;

int placesArgument(Call& c)
{
    return c.count() > 1 ? static_cast<int>(c.integer(1, -kMaxScale, kMaxScale)) : 0;
}

bool isInteger(const Call& c, int i)
{
    return sqlite3_value_type(c.raw(i)) == SQLITE_INTEGER;
}

void trunc(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    if (const auto date = c.date(0))
        return c.setDate(truncOracleDate(*date, c.count() > 1 ? c.text(1) : QString(), c.nls()));
    const int places = placesArgument(c);
    if (isInteger(c, 0) && places >= 0)
        return c.setValue(0);
    c.setNumber(c.number(0).truncatedAt(places));
}

void round(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    if (const auto date = c.date(0))
        return c.setDate(roundOracleDate(*date, c.count() > 1 ? c.text(1) : QString(), c.nls()));
    const int places = placesArgument(c);
    if (isInteger(c, 0) && places >= 0)
        return c.setValue(0);
    c.setNumber(c.number(0).roundedAt(places));
}

void abs(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setNumber(c.number(0).abs());
}

void sign(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setInteger(c.number(0).sign());
}

// MOD takes the sign of the dividend; MOD(a, 0) is a.
void mod(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    c.setNumber(Decimal::mod(c.number(0), c.number(1)));
}

// REMAINDER(a, b): a - b × n, n the quotient rounded to the nearest whole
// number (an even one at a half).
void remainder(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    c.setNumber(Decimal::remainder(c.number(0), c.number(1)));
}

void floor(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setNumber(c.number(0).floor());
}

void ceil(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setNumber(c.number(0).ceil());
}

// POWER: exact for a whole exponent up to 1000 in size, a double otherwise.
void power(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const Decimal base = c.number(0);
    const Decimal exponent = c.number(1);
    const auto whole = exponent.toInt64();
    if (whole && *whole >= -1000 && *whole <= 1000) {
        if (base.isZero() && *whole < 0)
            throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.text(0)));
        Decimal result(1);
        Decimal factor = base;
        for (std::int64_t n = *whole < 0 ? -*whole : *whole; n > 0; n >>= 1) {
            if (n & 1)
                result = Decimal::multiply(result, factor);
            if (n > 1)
                factor = Decimal::multiply(factor, factor);
        }
        return c.setNumber(*whole < 0 ? Decimal::divide(Decimal(1), result) : result);
    }
    if (base.isNegative())
        throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.text(0)));
    const double v = std::pow(base.toDouble(), exponent.toDouble());
    if (!std::isfinite(v))
        throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
    c.setNumber(*Decimal::fromDouble(v));
}

const FunctionDefinition kFunctions[] = {
    {"TRUNC", 1, trunc, true},      {"TRUNC", 2, trunc, true}, {"ROUND", 1, round, true},
    {"ROUND", 2, round, true},      {"ABS", 1, abs, true},     {"SIGN", 1, sign, true},
    {"MOD", 2, mod, true},          {"REMAINDER", 2, remainder, true}, {"FLOOR", 1, floor, true},
    {"CEIL", 1, ceil, true},        {"POWER", 2, power, true},
};

} // namespace

std::span<const FunctionDefinition> numberFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
