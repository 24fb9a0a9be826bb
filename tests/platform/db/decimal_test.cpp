// The data layer's decimal number: reading, writing, Oracle's precision and
// the four operations, with answers worked out by hand.

#include "platform/db/errors.h"
#include "platform/db/oracle/decimal.h"
#include "platform/db/oracle/number_format.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <limits>

namespace norva::db {
namespace {

// Throws with the offending text when a literal does not parse, so a slip in a test shows by name
// instead of as a read of an empty result.
Decimal number(const char* text)
{
    const auto v = Decimal::parse(text);
    if (!v)
        throw DatabaseError(QStringLiteral("not a number: %1").arg(QLatin1String(text)));
    return *v;
}

// Comparing texts is stricter than comparing values: a lost digit or a stray trailing zero shows
// up.
std::string text(const Decimal& v)
{
    return v.toString();
}

TEST(DecimalText, ReadsAndWritesPlainDecimals)
{
    // The two written forms differ below one: the plain text keeps the zero before the point
    // (0.5), Oracle's drops it (.5). Both lose padding zeros, and a negative zero loses its sign.
    const struct {
        const char* in;
        const char* plain;
        const char* oracle;
    } cases[] = {
        {"0", "0", "0"},
        {"-0.00", "0", "0"},
        {"0012.500", "12.5", "12.5"},
        {".5", "0.5", ".5"},
        {"-.25", "-0.25", "-.25"},
        {"1e3", "1000", "1000"},
        {"1.5E-3", "0.0015", ".0015"},
        {"  +7  ", "7", "7"},
        {"12345678901234567890", "12345678901234567890", "12345678901234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const Decimal v = number(c.in);
        EXPECT_EQ(v.toString(), c.plain);
        EXPECT_EQ(v.oracleText(), c.oracle);
    }
    // Beyond 10^±100000 a text is no number: its texts could not be read back.
    for (const char* bad : {"", "-", ".", "1.2.3", "1e", "1e+", "12a", "1 2", "--1", "1e100002", "99e99999", "1e-100002"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
    // The decimal sign is an argument; with a comma given, "1,5" is one and a half.
    EXPECT_EQ(text(*Decimal::parse("1,5", ',')), "1.5");
    // The scientific text of a number at the limit reads back (found by fuzzing).
    const Decimal tiny = number("0.9999999e-99999");
    // Moving the point one place turns 0.9999999e-99999 into 9.999999E-100000, whose exponent is
    // just at the limit.
    EXPECT_EQ(tiny.oracleText(), "9.999999E-100000");
    EXPECT_EQ(*Decimal::parse(tiny.oracleText()), tiny);
}

TEST(DecimalText, ADoubleIsTheDecimalItPrintsAs)
{
    // A double becomes the shortest decimal that reads back as the same double, not its full
    // binary expansion. So 0.1 stays 0.1, while 0.1 + 0.2 shows its 17 digits.
    EXPECT_EQ(text(*Decimal::fromDouble(0.1)), "0.1");
    EXPECT_EQ(text(*Decimal::fromDouble(4.35)), "4.35");
    EXPECT_EQ(text(*Decimal::fromDouble(0.1 + 0.2)), "0.30000000000000004");
    EXPECT_EQ(text(*Decimal::fromDouble(-1234.56)), "-1234.56");
    EXPECT_EQ(text(*Decimal::fromDouble(1e20)), "100000000000000000000");
    // Not a number has no decimal form, so the result is empty, not zero.
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(number("4.35").toDouble(), 4.35);
}

TEST(DecimalPrecision, KeepsTwentyDigitsOfBaseHundred)
{
    // 40 digits when the point falls between pairs, 39 when it does not.
    EXPECT_EQ(text(Decimal::divide(Decimal(1), Decimal(3))), "0.3333333333333333333333333333333333333333");
    // The last kept digit is rounded, not cut: the endless sixes end in 7.
    EXPECT_EQ(text(Decimal::divide(Decimal(2), Decimal(3))), "0.6666666666666666666666666666666666666667");
    // The single 3 before the point fills a whole pair (03), leaving 19 pairs, or 38 digits, after
    // it.
    EXPECT_EQ(text(Decimal::divide(Decimal(10), Decimal(3))), "3.33333333333333333333333333333333333333");
    EXPECT_EQ(text(Decimal::divide(Decimal(1), Decimal(30))), "0.0333333333333333333333333333333333333333");
    // With 43 digits the first pair holds only the leading 1, so 39 digits are kept. The last
    // four, 0123, round down to zeros.
    EXPECT_EQ(text(number("1234567890123456789012345678901234567890123")),
              "1234567890123456789012345678901234567890000");
    // Out of range differs by direction: 1e130 is too large and throws, while 1e-140 is too small
    // and becomes zero.
    EXPECT_THROW(Decimal::multiply(number("1e100"), number("1e30")), DatabaseError);
    EXPECT_TRUE(Decimal::multiply(number("1e-100"), number("1e-40")).isZero());
}

TEST(DecimalArithmetic, IsExact)
{
    EXPECT_EQ(text(Decimal::add(number("0.1"), number("0.2"))), "0.3");
    EXPECT_EQ(text(Decimal::subtract(number("0.1"), number("0.3"))), "-0.2");
    EXPECT_EQ(text(Decimal::multiply(number("4.35"), Decimal(100))), "435");
    EXPECT_EQ(text(Decimal::multiply(number("1.1"), Decimal(3))), "3.3");
    EXPECT_EQ(text(Decimal::add(number("12345678901234567890"), Decimal(1))), "12345678901234567891");
    // The exact sum would need 101 digits, so the small term is dropped.
    EXPECT_EQ(text(Decimal::add(number("1e50"), number("1e-50"))), "100000000000000000000000000000000000000000000000000");
    EXPECT_EQ(text(Decimal::divide(Decimal(-7), Decimal(2))), "-3.5");
    // A default Decimal is zero. Dividing by it throws, whereas mod() by zero gives back the
    // dividend, as Oracle's MOD does.
    EXPECT_THROW(Decimal::divide(Decimal(1), Decimal()), DatabaseError);
    // The quotient -2.75 is cut to -2, and -5.5 + 4 is -1.5: the result takes the dividend's sign.
    EXPECT_EQ(text(Decimal::mod(number("-5.5"), Decimal(2))), "-1.5");
    EXPECT_EQ(text(Decimal::mod(Decimal(7), Decimal())), "7");
    // Here the quotient goes to the nearest whole number instead: 2.75 becomes 3, and 5.5 - 6 is
    // -0.5.
    EXPECT_EQ(text(Decimal::remainder(number("5.5"), Decimal(2))), "-0.5");
    EXPECT_EQ(text(Decimal::remainder(Decimal(5), Decimal(2))), "1");  // 2.5 rounds to 2, the even one
    EXPECT_EQ(text(Decimal::remainder(Decimal(7), Decimal(2))), "-1"); // 3.5 rounds to 4
}

TEST(DecimalArithmetic, RoundsHalfAwayFromZero)
{
    // A double holds 2.675 slightly below that value and would give 2.67; the decimal sees a true
    // half.
    EXPECT_EQ(text(number("2.675").roundedAt(2)), "2.68");
    EXPECT_EQ(text(number("-2.5").roundedAt(0)), "-3");
    // The carry runs through all the nines, and the zeros after the point are dropped from the
    // text.
    EXPECT_EQ(text(number("999.995").roundedAt(2)), "1000");
    // Negative places round to the left of the point, here to hundreds.
    EXPECT_EQ(text(number("1234.5").roundedAt(-2)), "1200");
    EXPECT_EQ(text(number("0.4").roundedAt(0)), "0");
    EXPECT_EQ(text(number("4.359").truncatedAt(2)), "4.35");
    // Truncating goes towards zero, so -4.359 gives -4, while floor() below takes -4.1 down to -5.
    EXPECT_EQ(text(number("-4.359").truncatedAt(0)), "-4");
    EXPECT_EQ(text(number("-4.1").floor()), "-5");
    EXPECT_EQ(text(number("4.1").ceil()), "5");
}

TEST(DecimalArithmetic, ComparesByValue)
{
    // Only the sign of the result counts, as with strcmp.
    EXPECT_LT(Decimal::compare(number("-1"), number("0.5")), 0);
    EXPECT_LT(Decimal::compare(number("9"), number("10")), 0);
    EXPECT_LT(Decimal::compare(number("-10"), number("-9")), 0);
    EXPECT_EQ(Decimal::compare(number("1.50"), number("1.5")), 0);
    EXPECT_GT(Decimal::compare(number("0.30000000000000004"), number("0.3")), 0);
}

TEST(ScaledNumbers, AgreeWithTheGeneralForm)
{
    ScaledNumber a;
    ASSERT_TRUE(ScaledNumber::fromDouble(4.35, &a));
    // The value is the coefficient divided by ten to the scale: 435 with scale 2 is 4.35.
    EXPECT_EQ(a.reduced().coefficient, 435);
    EXPECT_EQ(a.reduced().scale, 2);
    ScaledNumber b;
    ASSERT_TRUE(ScaledNumber::fromDouble(0.29, &b));
    ScaledNumber sum;
    ASSERT_TRUE(ScaledNumber::add(a, b, &sum));
    EXPECT_EQ(text(sum.toDecimal()), "4.64");
    ScaledNumber product;
    // 435 times 100 is 43500, still at scale 2; as a Decimal the trailing zeros go and 435 is
    // left.
    ASSERT_TRUE(ScaledNumber::multiply(a, ScaledNumber{100, 0}, &product));
    EXPECT_EQ(text(product.toDecimal()), "435");
    // A false return is not an error: it tells the caller that the number does not fit this form
    // and needs Decimal.
    EXPECT_FALSE(ScaledNumber::fromDouble(0.1 + 0.2, &a)) << "17 digits take the general path";
}

TEST(NumberValues, KeepTheNarrowestExactKind)
{
    // A whole number that fits becomes Integer, and 4.35 becomes Float because the double prints
    // back as the same decimal. Twenty digits fit neither and stay Decimal.
    EXPECT_EQ(Value::number(number("12")).kind(), Value::Kind::Integer);
    EXPECT_EQ(Value::number(number("4.35")).kind(), Value::Kind::Float);
    EXPECT_EQ(Value::number(number("12345678901234567890")).kind(), Value::Kind::Decimal);
    EXPECT_EQ(Value(number("12345678901234567890")).toString(), QStringLiteral("12345678901234567890"));
    // Equality goes by value across kinds: a double equals the decimal it prints as, so 0.1 + 0.2
    // is not 0.3.
    EXPECT_EQ(Value(4.35), Value(number("4.35")));
    EXPECT_NE(Value(0.1 + 0.2), Value(number("0.3")));
}

TEST(NumberFormats, WriteAndReadTheModels)
{
    NlsSettings dot;
    NlsSettings comma;
    // The first character is the decimal sign (D), the second the group separator (G).
    comma.set(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(",."));
    // V moves the point by the digits after it: 4.35 becomes 435, padded to 11 + 2 places.
    EXPECT_EQ(formatNumberModel(number("4.35"), QStringLiteral("FM00000000000V00"), dot), QStringLiteral("0000000000435"));
    // The leading blank is the place kept for a minus sign; FM would remove it.
    EXPECT_EQ(formatNumberModel(number("1234.5"), QStringLiteral("9G999D99"), comma), QStringLiteral(" 1.234,50"));
    EXPECT_EQ(formatNumberModel(number("-12"), QStringLiteral("99PR"), dot), QStringLiteral("<12>"));
    // A number too wide for its model gives hashes, not cut digits: three places and one for the
    // sign.
    EXPECT_EQ(formatNumberModel(number("12345"), QStringLiteral("999"), dot), QStringLiteral("####"));
    EXPECT_EQ(text(parseNumberModel(QStringLiteral("1.234,56"), QStringLiteral("9G999D99"), comma)), "1234.56");
    // The same text fails under the default settings, where the comma is the group separator and
    // the point the decimal sign.
    EXPECT_THROW(parseNumberModel(QStringLiteral("1.234,56"), QStringLiteral("9G999D99"), dot), DatabaseError);
    EXPECT_EQ(text(parseNumberModel(QStringLiteral("<12>"), QStringLiteral("99PR"), dot)), "-12");
    EXPECT_THROW(formatNumberModel(number("1"), QStringLiteral("9X9"), dot), DatabaseError);
}

} // namespace
} // namespace norva::db
