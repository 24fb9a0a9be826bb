// Oracle's operators as the dialect writes them (dialect_expressions.cpp):
//   ORA_ADD(a, b), ORA_SUB(a, b)   + and -, on numbers and dates
//   ORA_MUL(a, b), ORA_DIV(a, b)   * and /, on numbers
//   ORA_NEG(a)                     unary minus
//   ORA_CONCAT(a, b, ...)          ||: nulls as '', numbers and dates in
//                                  Oracle's text forms, '' as null
//   ORA_ARITH(a, '+', b, ...)      a long chain of + - ||, left to right
//   ORA_TO_NUM(a)                  a text compared with a number
// Numbers are exact decimals. Two short decimals (money) take a 64-bit
// path that builds nothing; anything else goes through Decimal.

#include "function_call.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/date_arithmetic.h"
#include "platform/db/oracle/date_format.h"
#include "platform/db/oracle/number_format.h"

#include <sqlite3.h>

#include <limits>

namespace norva::db::sqlite {

namespace {

// One operand of + and -: a text shaped as the engine's date is a date,
// any other text is read as a number.
struct Operand {
    enum class Kind { Null, Number, Date };
    Kind kind = Kind::Null;
    Decimal number;
    QDateTime date;
};

Operand operand(const Call& c, int i)
{
    Operand o;
    if (c.isNull(i))
        return o;
    if (const auto date = c.date(i)) {
        o.kind = Operand::Kind::Date;
        o.date = *date;
        return o;
    }
    o.kind = Operand::Kind::Number;
    o.number = c.number(i);
    return o;
}

void setOperand(Call& c, const Operand& o)
{
    switch (o.kind) {
    case Operand::Kind::Null:
        return c.setNull();
    case Operand::Kind::Number:
        return c.setNumber(o.number);
    case Operand::Kind::Date:
        return c.setDate(o.date);
    }
}

Operand numberOperand(const Decimal& v)
{
    Operand o;
    o.kind = Operand::Kind::Number;
    o.number = v;
    return o;
}

Operand dateOperand(const QDateTime& v)
{
    Operand o;
    o.kind = Operand::Kind::Date;
    o.date = v;
    return o;
}

Operand plus(const Operand& a, const Operand& b)
{
    if (a.kind == Operand::Kind::Null || b.kind == Operand::Kind::Null)
        return {};
    const bool aDate = a.kind == Operand::Kind::Date;
    const bool bDate = b.kind == Operand::Kind::Date;
    if (aDate && bDate)
        throw DatabaseError(QStringLiteral("ORA-00975: date + date not allowed"));
    if (aDate)
        return dateOperand(addDays(a.date, b.number));
    if (bDate)
        return dateOperand(addDays(b.date, a.number));
    return numberOperand(Decimal::add(a.number, b.number));
}

Operand minus(const Operand& a, const Operand& b)
{
    if (a.kind == Operand::Kind::Null || b.kind == Operand::Kind::Null)
        return {};
    const bool aDate = a.kind == Operand::Kind::Date;
    const bool bDate = b.kind == Operand::Kind::Date;
    if (aDate && bDate)
        return numberOperand(daysBetween(a.date, b.date));
    if (aDate)
        return dateOperand(addDays(a.date, b.number.negated()));
    if (bDate)
        throwInconsistent("NUMBER", "DATE");
    return numberOperand(Decimal::subtract(a.number, b.number));
}

bool fastOperands(const Call& c, ScaledNumber* a, ScaledNumber* b)
{
    return scaledArgument(c.raw(0), a) && scaledArgument(c.raw(1), b);
}

void add(Call& c)
{
    ScaledNumber a;
    ScaledNumber b;
    ScaledNumber r;
    if (fastOperands(c, &a, &b) && ScaledNumber::add(a, b, &r))
        return resultScaled(c.context(), r);
    setOperand(c, plus(operand(c, 0), operand(c, 1)));
}

void subtract(Call& c)
{
    ScaledNumber a;
    ScaledNumber b;
    ScaledNumber r;
    if (fastOperands(c, &a, &b) && b.coefficient != std::numeric_limits<std::int64_t>::min()
        && ScaledNumber::add(a, ScaledNumber{-b.coefficient, b.scale}, &r))
        return resultScaled(c.context(), r);
    setOperand(c, minus(operand(c, 0), operand(c, 1)));
}

Decimal numberOnly(const Call& c, int i)
{
    if (c.date(i))
        throwInconsistent("NUMBER", "DATE");
    return c.number(i);
}

void multiply(Call& c)
{
    ScaledNumber a;
    ScaledNumber b;
    ScaledNumber r;
    if (fastOperands(c, &a, &b) && ScaledNumber::multiply(a, b, &r))
        return resultScaled(c.context(), r);
    if (c.anyNull())
        return c.setNull();
    c.setNumber(Decimal::multiply(numberOnly(c, 0), numberOnly(c, 1)));
}

// a / b exactly in 64 bits when the quotient ends within a few places.
bool fastQuotient(ScaledNumber a, ScaledNumber b, ScaledNumber* out)
{
    if (b.coefficient == 0)
        return false;
    const Int128 divisor = static_cast<Int128>(b.coefficient) * powerOfTen(a.scale);
    for (int s = 0; s <= 8 && b.scale + s <= 18; ++s) {
        const Int128 dividend = static_cast<Int128>(a.coefficient) * powerOfTen(b.scale + s);
        if (dividend % divisor != 0)
            continue;
        const Int128 q = dividend / divisor;
        if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
            return false;
        *out = ScaledNumber{static_cast<std::int64_t>(q), s};
        return true;
    }
    return false;
}

void divide(Call& c)
{
    ScaledNumber a;
    ScaledNumber b;
    ScaledNumber r;
    if (fastOperands(c, &a, &b) && fastQuotient(a, b, &r))
        return resultScaled(c.context(), r);
    if (c.anyNull())
        return c.setNull();
    c.setNumber(Decimal::divide(numberOnly(c, 0), numberOnly(c, 1)));
}

void negate(Call& c)
{
    switch (sqlite3_value_type(c.raw(0))) {
    case SQLITE_NULL:
        return c.setNull();
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_value_int64(c.raw(0));
        if (v != std::numeric_limits<std::int64_t>::min())
            return c.setInteger(-v);
        break;
    }
    case SQLITE_FLOAT:
        sqlite3_result_double(c.context(), -sqlite3_value_double(c.raw(0)));
        return;
    default:
        break;
    }
    c.setNumber(numberOnly(c, 0).negated());
}

// An operand of || as Oracle writes it.
QString concatText(const Call& c, int i)
{
    if (c.isNull(i))
        return QString();
    if (const auto date = c.date(i))
        return defaultDateText(*date, c.nls());
    return c.text(i);
}

void concatenate(Call& c)
{
    QString text;
    for (int i = 0; i < c.count(); ++i)
        text += concatText(c, i);
    c.setText(text);
}

// ORA_ARITH(a, '+', b, '-', c, '||', d, ...): left to right, as Oracle
// reads + - and || (one level of precedence).
void arith(Call& c)
{
    if (c.count() < 1 || c.count() % 2 == 0)
        throw DatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
    // What the chain holds so far: an operand, or a text after a ||.
    Operand value = operand(c, 0);
    QString text;
    bool isText = false;
    for (int i = 1; i + 1 < c.count(); i += 2) {
        const QString op = c.text(i);
        if (op == u"||") {
            if (!isText) {
                text = value.kind == Operand::Kind::Null   ? QString()
                    : value.kind == Operand::Kind::Date ? defaultDateText(value.date, c.nls())
                                                          : oracleNumberText(value.number, c.nls());
                isText = true;
            }
            text += concatText(c, i + 1);
            continue;
        }
        if (isText) {
            // The text so far is an operand again: a number, or null.
            value = Operand();
            if (!text.isEmpty()) {
                const auto n = readNumberText(text, c.nls());
                if (!n)
                    throwInvalidNumber();
                value = numberOperand(*n);
            }
            isText = false;
        }
        const Operand next = operand(c, i + 1);
        if (op == u"+")
            value = plus(value, next);
        else if (op == u"-")
            value = minus(value, next);
        else
            throw DatabaseError(QStringLiteral("ORA-00907: unknown operator %1").arg(op));
    }
    if (isText)
        return c.setText(text);
    setOperand(c, value);
}

// A text compared with a number is read as a number (ORA-01722 when it is
// none); a number stays as it is.
void toNum(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    if (c.isNumeric(0))
        return c.setValue(0);
    c.setNumber(numberOnly(c, 0));
}

const FunctionDefinition kFunctions[] = {
    {"ORA_ADD", 2, add, true},          {"ORA_SUB", 2, subtract, true},   {"ORA_MUL", 2, multiply, true},
    {"ORA_DIV", 2, divide, true},       {"ORA_NEG", 1, negate, true},     {"ORA_CONCAT", -1, concatenate, true},
    {"ORA_ARITH", -1, arith, true},     {"ORA_TO_NUM", 1, toNum, true},
};

} // namespace

std::span<const FunctionDefinition> operatorFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
