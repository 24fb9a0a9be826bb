/*
 * Does exact decimal arithmetic within Oracle's precision and range. A Decimal is a sign, a digit
 * string and a point, with the value 0.DIGITS × 10^point; computed digits pass through
 * Decimal::normalized, which strips, rounds and range-checks them so that each value has one form,
 * and comparison and division depend on that form. Sums align two digit strings, while products,
 * quotients and remainders work on whole numbers and put the point back afterwards. ScaledNumber
 * is the quick form, a 64-bit coefficient over a power of ten, whose operations return false when
 * a result does not fit. The conversions between double and Decimal try it first and fall back to
 * text.
 */
#include "decimal.h"
#include "scaled_double.h"

#include "platform/db/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace norva::db {

namespace {

// Oracle's range: below 1E126, and nothing smaller than 1E-130 but zero.
constexpr int kMaxPoint = 126;
// Points count from in front of the first digit: 1E-130 is 0.1 × 10^-129, and 9.9E125 is 0.99 ×
// 10^126, so these two limits frame Oracle's range.
constexpr int kMinPoint = -129;
// A text whose number lies beyond 10^±100000 is no number: far outside
// Oracle's range, and so the reading stays in plain integers.
constexpr int kExponentLimit = 100000;

// 10^0 to 10^18, the powers of ten that a signed 64-bit integer holds. Indexes come from scales,
// which is why scales are kept at 18 or below.
const std::int64_t kPowers[] = {1,
                                10,
                                100,
                                1000,
                                10000,
                                100000,
                                1000000,
                                10000000,
                                100000000,
                                1000000000,
                                10000000000,
                                100000000000,
                                1000000000000,
                                10000000000000,
                                100000000000000,
                                1000000000000000,
                                10000000000000000,
                                100000000000000000,
                                1000000000000000000};

// 10^22 is the last power of ten that a double holds exactly. A single multiplication or division
// by one of these therefore rounds only once.
const double kDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Up to here every whole number is exact in a double.
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53

[[noreturn]] void throwOverflow()
{
    throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
}

[[noreturn]] void throwDivisionByZero()
{
    throw DatabaseError(QStringLiteral("ORA-01476: divisor is equal to zero"));
}

// Oracle keeps 20 digits of base 100: 40 decimal digits when the point
// falls between pairs of them, 39 when the first pair holds one digit.
int precisionAt(int point)
{
    // The sum and second % handle negative points, for which C++ gives -1: point -3 counts as odd
    // and allows 39 digits, point 4 allows 40.
    return ((point % 2) + 2) % 2 == 0 ? Decimal::kMaxDigits : Decimal::kMaxDigits - 1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Adds one unit to the last digit of `digits`; true when the carry left
// it (all nines became zeros and a 1 goes in front).
bool incrementDigits(std::string& digits)
{
    // 199 becomes 200 with no carry left; 999 becomes 1000, one digit longer, and the caller must
    // then raise the point by one. An empty string becomes 1 in the same way, which roundedAt()
    // uses.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// ---------------------------------------------------------------------------
// Whole numbers as digit strings, most significant first, for the general
// path of multiplication, division and remainders.

using Digits = std::vector<std::uint8_t>;

// Each added zero multiplies the number by ten, which is how operands are brought to a common
// scale.
Digits toDigits(const std::string& text, std::size_t zeros = 0)
{
    Digits d;
    d.reserve(text.size() + zeros);
    for (char c : text)
        d.push_back(static_cast<std::uint8_t>(c - '0'));
    d.insert(d.end(), zeros, 0);
    return d;
}

void stripLeadingZeros(Digits& d)
{
    // Keeps the last digit even when it is zero, so the number zero is a single 0 and never an
    // empty list.
    std::size_t lead = 0;
    while (lead + 1 < d.size() && d[lead] == 0)
        ++lead;
    d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(lead));
}

int compareDigits(const Digits& a, const Digits& b)
{
    // Lengths are compared first, so neither number may have leading zeros.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// a -= b, with a >= b.
void subtractDigits(Digits& a, const Digits& b)
{
    int borrow = 0;
    std::size_t j = b.size();
    for (std::size_t i = a.size(); i-- > 0;) {
        // Past the front of the shorter number its digits count as zero. With a >= b no borrow is
        // left at the end.
        int v = a[i] - borrow - (j > 0 ? b[--j] : 0);
        borrow = v < 0 ? 1 : 0;
        a[i] = static_cast<std::uint8_t>(v + 10 * borrow);
    }
    stripLeadingZeros(a);
}

std::string digitText(const Digits& d)
{
    std::string text;
    text.reserve(d.size());
    for (std::uint8_t v : d)
        text.push_back(static_cast<char>('0' + v));
    return text;
}

// The quotient and remainder of whole numbers, schoolbook: one quotient
// digit per dividend digit. A divisor below 10^19 keeps the remainder in a
// machine integer.
void divideDigits(const Digits& dividend, const Digits& divisor, Digits* quotient, Digits* remainder)
{
    quotient->clear();
    quotient->reserve(dividend.size());
    // With a divisor below 10^19 the running remainder times ten stays below 10^20, which fits
    // easily in 128 bits. The divisor must not be zero; the callers rule that out.
    if (divisor.size() <= 19) {
        UInt128 d = 0;
        for (std::uint8_t v : divisor)
            d = d * 10 + v;
        UInt128 r = 0;
        for (std::uint8_t v : dividend) {
            r = r * 10 + v;
            // The remainder was below the divisor before the next digit came in, so this quotient
            // is a single digit, 0 to 9.
            quotient->push_back(static_cast<std::uint8_t>(r / d));
            r %= d;
        }
        remainder->clear();
        if (r == 0)
            remainder->push_back(0);
        // The digits come out lowest first and go in at the front. A zero remainder is written as
        // one 0 above, because this loop would leave the list empty.
        while (r > 0) {
            remainder->insert(remainder->begin(), static_cast<std::uint8_t>(r % 10));
            r /= 10;
        }
    } else {
        Digits r{0};
        for (std::uint8_t v : dividend) {
            // Replacing a lone zero instead of appending to it keeps the remainder free of leading
            // zeros, which compareDigits needs.
            if (r.size() == 1 && r[0] == 0)
                r[0] = v;
            else
                r.push_back(v);
            std::uint8_t q = 0;
            // Runs nine times at most, for the same reason as the single digit in the branch
            // above.
            while (compareDigits(r, divisor) >= 0) {
                subtractDigits(r, divisor);
                ++q;
            }
            quotient->push_back(q);
        }
        *remainder = r;
    }
    stripLeadingZeros(*quotient);
}

// The whole coefficients of a and b scaled to a common exponent:
// a = A × 10^e, b = B × 10^e.
void commonScale(const Decimal& a, const Decimal& b, Digits* A, Digits* B, int* e)
{
    // The power of ten of the last digit. 12.5 has digits 125 and point 2, so -1; 0.25 has digits
    // 25 and point 0, so -2. At the lower one, -2, they become 1250 and 25.
    const int ea = a.point() - static_cast<int>(a.digits().size());
    const int eb = b.point() - static_cast<int>(b.digits().size());
    *e = std::min(ea, eb);
    *A = toDigits(a.digits(), static_cast<std::size_t>(ea - *e));
    *B = toDigits(b.digits(), static_cast<std::size_t>(eb - *e));
}

// a / b in whole numbers at their common scale: the quotient, and the
// remainder in units of 10^exponent.
struct WholeDivision {
    // The second operand at the common scale, kept because remainder() compares the rest with half
    // of it.
    Digits divisor;
    Digits quotient;
    Digits rest;
    int exponent = 0;
};

// `b` must not be zero. For 10 and 3.5 the common scale is -1: 100 / 35 gives quotient 2 and rest
// 30, which is 3.0. The scale cancels out of the quotient and remains only on the rest.
WholeDivision divideWhole(const Decimal& a, const Decimal& b)
{
    WholeDivision d;
    Digits dividend;
    commonScale(a, b, &dividend, &d.divisor, &d.exponent);
    divideDigits(dividend, d.divisor, &d.quotient, &d.rest);
    return d;
}

Decimal fromWhole(bool negative, const Digits& whole, int exponent)
{
    const std::string text = digitText(whole);
    // A whole number's point lies behind its last digit, moved by the exponent: 30 at exponent -1
    // gets point 1 and is 3.
    return Decimal::normalized(negative, text, static_cast<int>(text.size()) + exponent);
}

} // namespace

// `n` must lie between 0 and 18, the span of the table.
std::int64_t powerOfTen(int n)
{
    return kPowers[n];
}

Decimal::Decimal(std::int64_t v)
{
    *this = fromScaled(v, 0);
}

Decimal Decimal::normalized(bool negative, std::string digits, int point, bool checkRange)
{
    // Leading zeros go first and lower the point, 00125 at point 5 becoming 125 at point 3,
    // because the precision below depends on the point of the first real digit.
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    point -= static_cast<int>(lead);
    const std::size_t precision = static_cast<std::size_t>(precisionAt(point));
    if (digits.size() > precision) {
        // Only the first dropped digit decides, and the sign plays no part: a half goes away from
        // zero.
        const bool up = digits[precision] >= '5';
        digits.resize(precision);
        if (up && incrementDigits(digits))
            ++point;
    }
    // Without trailing zeros equal values have equal digits, so magnitudes can be compared as
    // strings. This also removes the extra digit a carry leaves behind.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    Decimal d;
    // A number too small for the range becomes zero, without its sign, while one too large throws
    // below. Both tests come after the rounding, since a carry can still raise the point.
    if (digits.empty() || (checkRange && point < kMinPoint))
        return d;
    if (checkRange && point > kMaxPoint)
        throwOverflow();
    d.negative_ = negative;
    d.point_ = point;
    d.digits_ = std::move(digits);
    return d;
}

// Accepts blanks, a sign, digits with at most one decimal point, and an exponent, and gives
// nothing unless all of the text is used. Digits and the count of whole places are gathered apart,
// so 12.5e3 becomes 125 with point 2 + 3.
std::optional<Decimal> Decimal::parse(std::string_view text, char decimalPoint)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    int whole = 0;
    bool seenPoint = false;
    // Tells a zero, whose digits may all be skipped, from a text with no digits at all, such as a
    // lone sign or point.
    bool anyDigit = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            // Leading zeros of the whole part change nothing.
            if (!seenPoint && digits.empty() && c == '0')
                continue;
            // Zeros after the point are kept because they hold places: 0.05 gives the digits 05
            // with no whole places, and normalized() turns that into 5 at point -1.
            digits.push_back(c);
            if (!seenPoint)
                ++whole;
        } else if (c == decimalPoint && !seenPoint) {
            seenPoint = true;
        } else {
            // The exponent and blank tests below take over from here; a second decimal point fits
            // neither and so ends in no number.
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i >= n || text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // The cap stops a long row of exponent digits from overflowing the int, yet stays above
        // the limit, so such a text is still refused.
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 2 * kExponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    // The exponent of a number's scientific text is one below its point.
    if (i != n || exponent > kExponentLimit + 1 || exponent < -kExponentLimit - 1)
        return std::nullopt;
    // Built without Oracle's range check, so 1e200 parses; only the wide exponent limit applies
    // here.
    const Decimal d = normalized(negative, std::move(digits), whole + exponent, false);
    if (d.point_ > kExponentLimit || d.point_ < -kExponentLimit)
        return std::nullopt;
    return d;
}

std::optional<Decimal> Decimal::fromDouble(double v)
{
    // Infinities and NaN have no decimal form.
    if (!std::isfinite(v))
        return std::nullopt;
    if (v == 0)
        return Decimal();
    ScaledNumber scaled;
    // Ordinary values such as 0.1 come back as the short decimal they were written as, not as the
    // long binary expansion.
    if (ScaledNumber::fromDouble(v, &scaled))
        return scaled.toDecimal();
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so this path adds no stray digits either.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    return parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Decimal Decimal::fromScaled(std::int64_t coefficient, int scale)
{
    const bool negative = coefficient < 0;
    // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude has no
    // signed form.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(coefficient) : static_cast<std::uint64_t>(coefficient);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, result.ptr);
    // Coefficient 1250 at scale 2 has four digits and so point 2: 12.50, stored as 125.
    const int point = static_cast<int>(digits.size()) - scale;
    return normalized(negative, std::move(digits), point, false);
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    if (isZero())
        return 0;
    // The largest int64 has 19 digits, so a longer number cannot fit. A fraction gives nothing
    // rather than a rounded value.
    if (!isInteger() || point_ > 19)
        return std::nullopt;
    UInt128 v = 0;
    // Places past the stored digits are the trailing zeros that normalized() dropped: 1200 is
    // stored as 12 with point 4.
    for (int i = 0; i < point_; ++i)
        v = v * 10 + static_cast<unsigned>(i < static_cast<int>(digits_.size()) ? digits_[static_cast<std::size_t>(i)] - '0' : 0);
    // The negative side reaches one further, to -2^63, and the unsigned negation below produces
    // that value without overflow.
    const UInt128 limit = static_cast<UInt128>(std::numeric_limits<std::int64_t>::max()) + (negative_ ? 1 : 0);
    if (v > limit)
        return std::nullopt;
    return negative_ ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)) : static_cast<std::int64_t>(v);
}

// Gives the value as a whole coefficient over 10^scale, or returns false and leaves both outputs
// alone when it is too long for an exact double.
bool Decimal::toScaled(std::int64_t* coefficient, int* scale) const
{
    if (isZero()) {
        *coefficient = 0;
        *scale = 0;
        return true;
    }
    const int size = static_cast<int>(digits_.size());
    // 0.05 is the digit 5 at point -1: two places, coefficient 5. 1200 needs no places, but its
    // length of 4 brings the dropped zeros back.
    const int places = std::max(0, size - point_);
    const int length = std::max(size, point_);
    // Sixteen digits cannot overflow the 64-bit sum; the finer limit of 2^53 is tested once the
    // value is known. Eighteen places is where kPowers ends.
    if (places > 18 || length > 16)
        return false;
    std::uint64_t v = 0;
    for (int i = 0; i < length; ++i)
        v = v * 10 + static_cast<std::uint64_t>(i < size ? digits_[static_cast<std::size_t>(i)] - '0' : 0);
    if (static_cast<double>(v) >= kExactIntegerLimit)
        return false;
    *coefficient = negative_ ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    *scale = places;
    return true;
}

double Decimal::toDouble() const
{
    std::int64_t coefficient = 0;
    int scale = 0;
    // Coefficient and power of ten are both exact doubles here, so the one division gives the
    // nearest double. Longer numbers go through strtod.
    if (toScaled(&coefficient, &scale))
        return ScaledNumber{coefficient, scale}.toDouble();
    const std::string text = (negative_ ? "-0." : "0.") + digits_ + "e" + std::to_string(point_);
    return std::strtod(text.c_str(), nullptr);
}

std::string Decimal::toString() const
{
    if (isZero())
        return "0";
    std::string text = negative_ ? "-" : "";
    const int size = static_cast<int>(digits_.size());
    // The point falls before, behind or among the digits: 5 at point -1 is 0.05, 12 at point 4 is
    // 1200, 125 at point 2 is 12.5.
    if (point_ <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point_), '0');
        text += digits_;
    } else if (point_ >= size) {
        text += digits_;
        text.append(static_cast<std::size_t>(point_ - size), '0');
    } else {
        text += digits_.substr(0, static_cast<std::size_t>(point_));
        text += '.';
        text += digits_.substr(static_cast<std::size_t>(point_));
    }
    return text;
}

std::string Decimal::oracleText(char decimalPoint) const
{
    if (isZero())
        return "0";
    std::string text = toString();
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        // toString() always writes a dot, so the session's decimal character is put in afterwards.
        text[dot] = decimalPoint;
        // Oracle writes no zero before the point: .5, -.25
        const std::size_t zero = negative_ ? 1 : 0;
        if (text[zero] == '0' && dot == zero + 1)
            text.erase(zero, 1);
    }
    // The length includes sign and point. Anything longer is written with an exponent: 1E100 would
    // take 101 characters and becomes 1E+100.
    if (text.size() <= 64)
        return text;
    std::string scientific = negative_ ? "-" : "";
    scientific += digits_[0];
    if (digits_.size() > 1) {
        scientific += decimalPoint;
        scientific += digits_.substr(1);
    }
    // One less than the point, because here one digit stands in front of the decimal character.
    const int exponent = point_ - 1;
    scientific += exponent < 0 ? "E-" : "E+";
    const std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2)
        scientific += '0';
    return scientific + power;
}

Decimal Decimal::negated() const
{
    Decimal d = *this;
    // Zero never takes a minus sign, so there is only one zero.
    if (!d.isZero())
        d.negative_ = !d.negative_;
    return d;
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    d.negative_ = false;
    return d;
}

namespace {

// How many leading digits of `d` rounding at `places` keeps; nothing when
// it keeps them all. Beyond the range the digits are all kept or all dropped.
std::optional<int> keptDigits(const Decimal& d, int places)
{
    // 123.456 at one place keeps 3 + 1 = 4 digits; at -2 places it keeps one. The result can be
    // negative when the number starts below the place asked for. The clamp keeps the sum from
    // overflowing for extreme `places`.
    const int keep = d.point() + std::clamp(places, -1000, 1000);
    if (d.isZero() || keep >= static_cast<int>(d.digits().size()))
        return std::nullopt;
    return keep;
}

} // namespace

Decimal Decimal::roundedAt(int places) const
{
    const std::optional<int> keep = keptDigits(*this, places);
    if (!keep)
        return *this;
    // The first digit lies more than one place below the last kept one, so the number is under a
    // tenth of that unit: 0.04 at no places is zero.
    if (*keep < 0)
        return Decimal();
    std::string digits = digits_.substr(0, static_cast<std::size_t>(*keep));
    int point = point_;
    // When no digit is kept the string is empty, and the carry turns it into 1: 0.7 at no places
    // becomes 1 with point 1. Halves go away from zero, so -2.5 gives -3.
    if (digits_[static_cast<std::size_t>(*keep)] >= '5' && incrementDigits(digits))
        ++point;
    return normalized(negative_, std::move(digits), point);
}

Decimal Decimal::truncatedAt(int places) const
{
    const std::optional<int> keep = keptDigits(*this, places);
    if (!keep)
        return *this;
    // With no digits kept nothing can be left; unlike in roundedAt(), the next digit does not
    // matter.
    if (*keep <= 0)
        return Decimal();
    return normalized(negative_, digits_.substr(0, static_cast<std::size_t>(*keep)), point_);
}

Decimal Decimal::floor() const
{
    const Decimal whole = truncatedAt(0);
    // Cutting goes towards zero, which is already the floor for positive numbers. A negative
    // number with a fraction needs one less: -2.5 is cut to -2 and becomes -3.
    return negative_ && whole != *this ? subtract(whole, Decimal(1)) : whole;
}

Decimal Decimal::ceil() const
{
    const Decimal whole = truncatedAt(0);
    return !negative_ && whole != *this ? add(whole, Decimal(1)) : whole;
}

namespace {

// |a| + |b| or |a| - |b| (|a| >= |b|) on the digits aligned between the
// places `high` (exclusive, as a point) and `low`.
std::string alignedDigits(const Decimal& x, int high, int low)
{
    // Every place from `high` down to `low` gets a digit, zeros included: 12.5 between 3 and -1 is
    // 0125. `low` must not lie above the number's own last place.
    std::string out(static_cast<std::size_t>(high - low), '0');
    const std::size_t offset = static_cast<std::size_t>(high - x.point());
    out.replace(offset, x.digits().size(), x.digits());
    return out;
}

int compareMagnitudes(const Decimal& a, const Decimal& b)
{
    if (a.isZero() || b.isZero())
        return a.isZero() == b.isZero() ? 0 : a.isZero() ? -1 : 1;
    // The first digit is never zero, so the larger point means the larger number.
    if (a.point() != b.point())
        return a.point() < b.point() ? -1 : 1;
    // With equal points, string order is number order, a shorter prefix being smaller: 12 comes
    // before 125 as 0.12 comes before 0.125.
    const int c = a.digits().compare(b.digits());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

Decimal addSigned(const Decimal& a, const Decimal& b, bool negateB)
{
    // Subtraction is addition with the second sign turned; `b` itself is left as it is, so its
    // sign has to be read from here on through this flag.
    const bool bNegative = b.isNegative() != negateB;
    if (b.isZero())
        return a;
    if (a.isZero())
        return negateB ? b.negated() : b;
    // An operand smaller than half a unit of the other's last kept digit
    // leaves it as it is once rounded.
    const int gap = Decimal::kMaxDigits + 3;
    // This also bounds the digit strings below, which would otherwise grow with the distance
    // between the two numbers.
    if (a.point() - b.point() > gap)
        return a;
    if (b.point() - a.point() > gap)
        return negateB ? b.negated() : b;

    // The extra place in front takes the last carry: 9.5 + 0.7 is added as 095 + 007 = 102 with
    // point 2, which is 10.2.
    const int high = std::max(a.point(), b.point()) + 1;
    const int low = std::min(a.point() - static_cast<int>(a.digits().size()),
                             b.point() - static_cast<int>(b.digits().size()));
    if (a.isNegative() == bNegative) {
        std::string x = alignedDigits(a, high, low);
        const std::string y = alignedDigits(b, high, low);
        int carry = 0;
        for (std::size_t i = x.size(); i-- > 0;) {
            const int v = (x[i] - '0') + (y[i] - '0') + carry;
            carry = v / 10;
            x[i] = static_cast<char>('0' + v % 10);
        }
        return Decimal::normalized(a.isNegative(), std::move(x), high);
    }
    // With unlike signs the smaller magnitude is taken from the larger, so no borrow is left over
    // and the result has the larger one's sign. Equal magnitudes end here as a zero without a
    // sign.
    const int order = compareMagnitudes(a, b);
    if (order == 0)
        return Decimal();
    const Decimal& big = order > 0 ? a : b;
    const Decimal& small = order > 0 ? b : a;
    const bool negative = order > 0 ? a.isNegative() : bNegative;
    std::string x = alignedDigits(big, high, low);
    const std::string y = alignedDigits(small, high, low);
    int borrow = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        int v = (x[i] - '0') - (y[i] - '0') - borrow;
        borrow = v < 0 ? 1 : 0;
        x[i] = static_cast<char>('0' + v + 10 * borrow);
    }
    return Decimal::normalized(negative, std::move(x), high);
}

} // namespace

Decimal Decimal::add(const Decimal& a, const Decimal& b)
{
    return addSigned(a, b, false);
}

Decimal Decimal::subtract(const Decimal& a, const Decimal& b)
{
    return addSigned(a, b, true);
}

Decimal Decimal::multiply(const Decimal& a, const Decimal& b)
{
    if (a.isZero() || b.isZero())
        return Decimal();
    const std::size_t na = a.digits_.size();
    const std::size_t nb = b.digits_.size();
    // A product has at most as many digits as both factors together. The columns are summed
    // without carrying, which an int holds easily at this precision.
    std::vector<int> product(na + nb, 0);
    for (std::size_t i = na; i-- > 0;) {
        const int x = a.digits_[i] - '0';
        for (std::size_t j = nb; j-- > 0;)
            product[i + j + 1] += x * (b.digits_[j] - '0');
    }
    // Carries move from the last column to the front in one pass, leaving one digit in each.
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    digits.reserve(product.size());
    for (int v : product)
        digits.push_back(static_cast<char>('0' + v));
    // 2.5 × 4 multiplies 25 by 4 to 100; the points 1 and 1 add up to 2, giving 10. A leading zero
    // in the product is handled by normalized().
    return normalized(a.negative_ != b.negative_, std::move(digits), a.point_ + b.point_);
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throwDivisionByZero();
    if (a.isZero())
        return Decimal();
    const int na = static_cast<int>(a.digits_.size());
    const int nb = static_cast<int>(b.digits_.size());
    // Enough quotient digits for the precision and the one that rounds it.
    const int k = std::max(0, kMaxDigits + 2 + nb - na + 1);
    Digits quotient;
    Digits remainder;
    // Zeros added to the dividend become quotient digits. For 1 / 3 they are 43, the quotient is a
    // row of 43 threes, and the exponent -43 makes it 0.333... The remainder is not needed, since
    // rounding looks only at the next digit.
    divideDigits(toDigits(a.digits_, static_cast<std::size_t>(k)), toDigits(b.digits_), &quotient, &remainder);
    return fromWhole(a.negative_ != b.negative_, quotient, a.point_ - na - b.point_ + nb - k);
}

Decimal Decimal::mod(const Decimal& a, const Decimal& b)
{
    // A zero divisor returns the dividend, as Oracle's MOD does, while divide() and remainder()
    // throw.
    if (b.isZero())
        return a;
    if (a.isZero())
        return Decimal();
    const WholeDivision d = divideWhole(a, b);
    // The rest takes the dividend's sign and the divisor's sign has no effect: -10 and 3 give -1,
    // and so do -10 and -3.
    return fromWhole(a.negative_, d.rest, d.exponent);
}

Decimal Decimal::remainder(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throwDivisionByZero();
    if (a.isZero())
        return Decimal();
    const WholeDivision d = divideWhole(a, b);
    const Digits& rest = d.rest;
    // The quotient rounded half to even: past half of B, or at half with an
    // odd quotient, one more B is taken and the remainder changes sign.
    Digits twice = rest;
    // Doubles the rest digit by digit, so that it can be compared with the whole divisor and no
    // half has to be formed.
    int carry = 0;
    for (std::size_t i = twice.size(); i-- > 0;) {
        const int v = twice[i] * 2 + carry;
        carry = v / 10;
        twice[i] = static_cast<std::uint8_t>(v % 10);
    }
    if (carry)
        twice.insert(twice.begin(), static_cast<std::uint8_t>(carry));
    const int half = compareDigits(twice, d.divisor);
    // The last digit alone tells odd from even, and the list always holds at least one.
    const bool odd = d.quotient.back() % 2 == 1;
    if (half > 0 || (half == 0 && odd)) {
        Digits complement = d.divisor;
        // For 11 and 4 the quotient is 2 and the rest 3, past half, so the result is 4 - 3 = 1
        // with the sign turned: -1. At exactly half, 6 and 4 give -2 because the quotient 1 is
        // odd, and 10 and 4 give 2.
        subtractDigits(complement, rest);
        return fromWhole(!a.negative_, complement, d.exponent);
    }
    return fromWhole(a.negative_, rest, d.exponent);
}

int Decimal::compare(const Decimal& a, const Decimal& b)
{
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    const int magnitude = compareMagnitudes(a, b);
    // Between two negative numbers the larger magnitude is the smaller value.
    return a.negative_ ? -magnitude : magnitude;
}

// ---------------------------------------------------------------------------

bool scaledFromDouble(double v, ScaledNumber* out, int* hint)
{
    // Zero fits at every scale, so the hint is left as it was.
    if (v == 0) {
        *out = ScaledNumber{};
        return true;
    }
    const double magnitude = std::fabs(v);
    // Written with a negation so that NaN, for which every comparison is false, is refused along
    // with infinity.
    if (!(magnitude < 1e15) || magnitude < 1e-15)
        return false;
    // Any scale that fits gives the same number: below 10^15 one decimal of
    // at most 15 digits rounds to a double. So the hint (a column's values
    // share their places) is tried first.
    const auto fits = [&](int s) {
        const double m = v * kDoublePowers[s];
        if (std::fabs(m) >= 1e15)
            return false;
        const double r = std::nearbyint(m);
        // The product may carry a rounding error, so only dividing back settles it: 0.1 at scale 1
        // gives 1, and 1 / 10 is the same double again.
        if (r / kDoublePowers[s] != v)
            return false;
        *out = ScaledNumber{static_cast<std::int64_t>(r), s};
        *hint = s;
        return true;
    };
    // A hint outside the scales tried here counts as 0 and never reaches the table.
    const int tried = *hint >= 0 && *hint <= 15 ? *hint : 0;
    if (fits(tried))
        return true;
    for (int s = 0; s <= 15; ++s) {
        // The product only grows with the scale, so once it is too large no later scale can fit.
        if (std::fabs(v * kDoublePowers[s]) >= 1e15)
            return false;
        if (s != tried && fits(s))
            return true;
    }
    return false;
}

bool ScaledNumber::fromDouble(double v, ScaledNumber* out)
{
    int hint = 0;
    return scaledFromDouble(v, out, &hint);
}

double ScaledNumber::toDouble() const
{
    return static_cast<double>(coefficient) / kDoublePowers[scale];
}

ScaledNumber ScaledNumber::reduced() const
{
    ScaledNumber r = *this;
    // 1250 at scale 2 becomes 125 at scale 1. The value stays the same, and a zero coefficient
    // runs down to scale 0.
    while (r.scale > 0 && r.coefficient % 10 == 0) {
        r.coefficient /= 10;
        --r.scale;
    }
    return r;
}

bool ScaledNumber::add(ScaledNumber a, ScaledNumber b, ScaledNumber* out)
{
    // Both are brought to the finer scale, where the sum is exact: 1.5 + 0.25 is 150 + 25 at scale
    // 2. Any overflow on the way returns false with `out` untouched.
    const int scale = std::max(a.scale, b.scale);
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (__builtin_mul_overflow(a.coefficient, kPowers[scale - a.scale], &x)
        || __builtin_mul_overflow(b.coefficient, kPowers[scale - b.scale], &y))
        return false;
    std::int64_t sum = 0;
    if (__builtin_add_overflow(x, y, &sum))
        return false;
    *out = ScaledNumber{sum, scale};
    return true;
}

bool ScaledNumber::multiply(ScaledNumber a, ScaledNumber b, ScaledNumber* out)
{
    // The product's scale is the sum of both and must stay within kPowers. Trailing zeros are
    // removed only when that sum is too large, as they may be all that stands in the way.
    if (a.scale + b.scale > 18) {
        a = a.reduced();
        b = b.reduced();
        if (a.scale + b.scale > 18)
            return false;
    }
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a.coefficient, b.coefficient, &product))
        return false;
    *out = ScaledNumber{product, a.scale + b.scale};
    return true;
}

int ScaledNumber::compare(ScaledNumber a, ScaledNumber b)
{
    const int scale = std::max(a.scale, b.scale);
    // A 64-bit coefficient times at most 10^18 stays below 10^37, within 128 bits, so comparing
    // cannot fail as adding can.
    const Int128 x = static_cast<Int128>(a.coefficient) * kPowers[scale - a.scale];
    const Int128 y = static_cast<Int128>(b.coefficient) * kPowers[scale - b.scale];
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace norva::db
