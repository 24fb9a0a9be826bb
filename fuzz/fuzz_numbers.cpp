// libFuzzer target of the data layer's numbers: the decimal parser, its
// arithmetic and the TO_CHAR / TO_NUMBER format models. Any input gives a
// value or a DatabaseError; never a crash, another exception, a sanitizer
// report or a hang. Beside that, what must hold for every number:
//   - its plain text and Oracle's text read back as the same number;
//   - a double reads back from the decimal it stands for;
//   - + and * do not depend on the order of their operands, a - a is 0,
//     and two short decimals add the same on the 64-bit path as on the
//     general one;
//   - comparison agrees with subtraction's sign.
// The input: an operation byte, then texts separated by '\x01' (two numbers,
// a format model, an NLS argument).

#include "platform/db/errors.h"
#include "platform/db/oracle/decimal.h"
#include "platform/db/oracle/number_format.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace norva::db;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void checkTexts(const Decimal& v)
{
    const auto plain = Decimal::parse(v.toString());
    require(plain && *plain == v, "plain text reads back");
    std::string oracle = v.oracleText('.');
    const auto back = Decimal::parse(oracle);
    require(back && *back == v, "Oracle's text reads back");
}

void checkArithmetic(const Decimal& a, const Decimal& b)
{
    try {
        require(Decimal::add(a, b) == Decimal::add(b, a), "+ commutes");
    } catch (const DatabaseError&) {
    }
    try {
        require(Decimal::multiply(a, b) == Decimal::multiply(b, a), "* commutes");
    } catch (const DatabaseError&) {
    }
    try {
        require(Decimal::subtract(a, a).isZero(), "a - a is 0");
        // A difference too small for the range is 0; any other has the
        // comparison's sign.
        const Decimal difference = Decimal::subtract(a, b);
        if (!difference.isZero())
            require(Decimal::compare(a, b) == difference.sign(), "compare agrees with -");
    } catch (const DatabaseError&) {
    }
    ScaledNumber x;
    ScaledNumber y;
    ScaledNumber sum;
    std::int64_t ca = 0;
    std::int64_t cb = 0;
    int sa = 0;
    int sb = 0;
    if (a.toScaled(&ca, &sa) && b.toScaled(&cb, &sb)) {
        x = ScaledNumber{ca, sa};
        y = ScaledNumber{cb, sb};
        if (ScaledNumber::add(x, y, &sum))
            require(sum.toDecimal() == Decimal::add(a, b), "the 64-bit sum is the general sum");
    }
    for (auto op : {Decimal::divide, Decimal::mod, Decimal::remainder}) {
        try {
            checkTexts(op(a, b));
        } catch (const DatabaseError&) {
        }
    }
}

void checkDouble(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return;
    double d = 0;
    std::memcpy(&d, data, sizeof d);
    const auto v = Decimal::fromDouble(d);
    if (!v)
        return;
    require(v->toDouble() == d || d == 0, "a double reads back from its decimal");
    checkTexts(*v);
}

void checkFormats(const Decimal& v, const QString& text, const QString& format, const QString& nlsArgument)
{
    NlsSettings nls;
    try {
        if (!nlsArgument.isEmpty())
            nls = nls.withArgument(nlsArgument);
    } catch (const DatabaseError&) {
    }
    try {
        const QString formatted = formatNumberModel(v, format, nls);
        try {
            parseNumberModel(formatted, format, nls);
        } catch (const DatabaseError&) {
        }
    } catch (const DatabaseError&) {
    }
    try {
        parseNumberModel(text, format, nls);
    } catch (const DatabaseError&) {
    }
    readNumberText(text, nls);
    try {
        checkTexts(v.roundedAt(static_cast<int>(text.size()) - 20));
        checkTexts(v.truncatedAt(20 - static_cast<int>(format.size())));
        checkTexts(v.floor());
        checkTexts(v.ceil());
    } catch (const DatabaseError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    checkDouble(data + 1, size - 1);
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split(u'\x01');
    const QString first = parts.value(0);
    const QString second = parts.value(1);
    const auto a = Decimal::parse(first.toStdString(), data[0] % 2 ? ',' : '.');
    const auto b = Decimal::parse(second.toStdString());
    if (a)
        checkTexts(*a);
    if (a && b)
        checkArithmetic(*a, *b);
    checkFormats(a.value_or(Decimal(static_cast<std::int64_t>(data[0]) - 128)), first, parts.value(2),
                 parts.value(3));
    return 0;
}
