// NVL, NVL2, DECODE, GREATEST and LEAST: choices among arguments, compared
// as Oracle compares them (numbers as numbers, with the first argument's type).

#include "function_call.h"

#include "platform/db/errors.h"

namespace norva::db::sqlite {

namespace {

void nvl(Call& c)
{
    c.setValue(c.isNull(0) ? 1 : 0);
}

void nvl2(Call& c)
{
    c.setValue(c.isNull(0) ? 2 : 1);
}

// Oracle compares a DECODE search with the expression's type: numerically
// when the expression is a number, as text otherwise; null matches null.
bool decodeMatches(const Call& c, int expression, int search)
{
    if (c.isNull(expression) || c.isNull(search))
        return c.isNull(expression) && c.isNull(search);
    if (!c.isNumeric(expression))
        return c.text(expression) == c.text(search);
    const auto value = decimalArgument(c.raw(search), c.nls());
    return value && *value == c.number(expression);
}

void decode(Call& c)
{
    if (c.count() < 3)
        throw DatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
    int i = 1;
    for (; i + 1 < c.count(); i += 2) {
        if (decodeMatches(c, 0, i)) {
            c.setValue(i + 1);
            return;
        }
    }
    if (i < c.count())
        c.setValue(i);
    else
        c.setNull();
}

// GREATEST and LEAST compare as the first argument: numbers or text.
void extreme(Call& c, bool greatest)
{
    if (c.count() < 1)
        throw DatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
    if (c.anyNull())
        return c.setNull();
    if (c.isNumeric(0)) {
        Decimal best = c.number(0);
        for (int i = 1; i < c.count(); ++i) {
            const Decimal v = c.number(i);
            if (greatest ? best < v : v < best)
                best = v;
        }
        return c.setNumber(best);
    }
    QString best = c.text(0);
    for (int i = 1; i < c.count(); ++i) {
        const QString v = c.text(i);
        if (greatest ? v > best : v < best)
            best = v;
    }
    c.setText(best);
}

void greatest(Call& c)
{
    extreme(c, true);
}

void least(Call& c)
{
    extreme(c, false);
}

const FunctionDefinition kFunctions[] = {
    {"NVL", 2, nvl, true},
    {"NVL2", 3, nvl2, true},
    {"DECODE", -1, decode, true},
    {"GREATEST", -1, greatest, true},
    {"LEAST", -1, least, true},
};

} // namespace

std::span<const FunctionDefinition> generalFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
