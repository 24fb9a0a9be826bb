// Oracle's operators as the dialect writes them (dialect_expressions.cpp):
//   ORA_ADD(a, b), ORA_SUB(a, b)   + and -, on numbers and dates
//   ORA_MUL(a, b), ORA_DIV(a, b)   * and /, on numbers
//   ORA_NEG(a)                     unary minus
//   ORA_CONCAT(a, b, ...)          ||: nulls as '', numbers and dates in
//                                  Oracle's text forms, '' as null
//   ORA_ARITH(a, '+', b, ...)      a long chain of + - ||, left to right
//   ORA_CALC('ab*c-', a, b, c)     a run of + - * / in one call: the
//                                  operations in postfix, n for a minus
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
#include <string_view>
#include <vector>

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

// ORA_CALC(program, a, b, ...): letters push an operand, + - * / take two,
// n negates. Short decimals are worked out in 64 bits; anything else (a
// null, a date, a long number, an overflow) again in full.
// An operand of ORA_CALC in 64 bits, through the cache when there is one.
bool calcOperand(sqlite3_value* v, int index, ScaledNumber* out, CalcCache* cache)
{
    if (!cache || sqlite3_value_type(v) != SQLITE_FLOAT || index >= 26)
        return scaledArgument(v, out, cache ? &cache->hint : nullptr);
    const double d = sqlite3_value_double(v);
    if (cache->valid[index] && cache->value[index] == d) {
        *out = cache->scaled[index];
        return true;
    }
    if (!scaledArgument(v, out, &cache->hint))
        return false;
    cache->value[index] = d;
    cache->scaled[index] = *out;
    cache->valid[index] = true;
    return true;
}

} // namespace

bool calculateFast(const Call& c, std::string_view program, ScaledNumber* result, CalcCache* cache)
{
    // The programs the dialect writes are at most three deep; a deeper one
    // takes the general path.
    constexpr int kDepth = 8;
    ScaledNumber stack[kDepth];
    int top = 0;
    for (const char ch : program) {
        if (ch >= 'a' && ch <= 'z') {
            const int i = ch - 'a' + 1;
            if (top == kDepth || i >= c.count() || !calcOperand(c.raw(i), i, &stack[top], cache))
                return false;
            ++top;
            continue;
        }
        if (ch == 'n') {
            if (top < 1 || stack[top - 1].coefficient == std::numeric_limits<std::int64_t>::min())
                return false;
            stack[top - 1].coefficient = -stack[top - 1].coefficient;
            continue;
        }
        if (top < 2)
            return false;
        const ScaledNumber a = stack[top - 2];
        ScaledNumber b = stack[top - 1];
        ScaledNumber& r = stack[top - 2];
        --top;
        bool ok = false;
        if (ch == '+') {
            ok = ScaledNumber::add(a, b, &r);
        } else if (ch == '-') {
            ok = b.coefficient != std::numeric_limits<std::int64_t>::min()
                && ScaledNumber::add(a, ScaledNumber{-b.coefficient, b.scale}, &r);
        } else if (ch == '*') {
            ok = ScaledNumber::multiply(a, b, &r);
        } else if (ch == '/') {
            ok = fastQuotient(a, b, &r);
        }
        if (!ok)
            return false;
    }
    if (top != 1)
        return false;
    *result = stack[0];
    return true;
}

namespace {

// ORA_CALC in full: numbers as decimals, dates, nulls.
Operand calculateOperand(Call& c)
{
    const QString program = c.text(0);
    std::vector<Operand> stack;
    for (QChar op : program) {
        const char16_t ch = op.unicode();
        if (ch >= u'a' && ch <= u'z') {
            const int i = ch - u'a' + 1;
            if (i >= c.count())
                throw DatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
            stack.push_back(operand(c, i));
            continue;
        }
        if (stack.empty())
            throw DatabaseError(QStringLiteral("ORA-00907: unknown operator %1").arg(program));
        if (ch == u'n') {
            Operand& v = stack.back();
            if (v.kind == Operand::Kind::Date)
                throwInconsistent("NUMBER", "DATE");
            v.number = v.number.negated();
            continue;
        }
        if (stack.size() < 2)
            throw DatabaseError(QStringLiteral("ORA-00907: unknown operator %1").arg(program));
        const Operand b = stack.back();
        stack.pop_back();
        Operand& a = stack.back();
        if (ch == u'+') {
            a = plus(a, b);
        } else if (ch == u'-') {
            a = minus(a, b);
        } else if (a.kind == Operand::Kind::Null || b.kind == Operand::Kind::Null) {
            a = Operand();
        } else if (a.kind == Operand::Kind::Date || b.kind == Operand::Kind::Date) {
            throwInconsistent("NUMBER", "DATE");
        } else {
            a = numberOperand(ch == u'*' ? Decimal::multiply(a.number, b.number) : Decimal::divide(a.number, b.number));
        }
    }
    if (stack.size() != 1)
        throw DatabaseError(QStringLiteral("ORA-00907: unknown operator %1").arg(program));
    return stack.back();
}

std::string_view programOf(const Call& c)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(c.raw(0)));
    return std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(c.raw(0))));
}

void calc(Call& c)
{
    ScaledNumber fast;
    if (calculateFast(c, programOf(c), &fast))
        return resultScaled(c.context(), fast);
    setOperand(c, calculateOperand(c));
}

} // namespace

std::optional<Decimal> calculateNumber(Call& c)
{
    const Operand v = calculateOperand(c);
    if (v.kind == Operand::Kind::Date)
        throwInconsistent("NUMBER", "DATE");
    if (v.kind == Operand::Kind::Null)
        return std::nullopt;
    return v.number;
}

namespace {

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
    {"ORA_ARITH", -1, arith, true},     {"ORA_TO_NUM", 1, toNum, true},   {"ORA_CALC", -1, calc, true},
};

} // namespace

std::span<const FunctionDefinition> operatorFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
