#pragma once

// Oracle's NUMBER: a decimal number, never a binary fraction, so 0.1 + 0.2
// is 0.3 and money keeps its cents. A value is a sign, up to 40 significant
// decimal digits and the place of the decimal point. Results are rounded as
// Oracle rounds them: to 20 digits of base 100, that is 40 decimal digits,
// or 39 when the first base-100 digit holds a single decimal one (1/3 has 40
// threes, 10/3 has 39), half away from zero. The range is Oracle's: a result
// of 1E126 or more fails with ORA-01426, one below 1E-130 becomes 0.
//
// This is the engine-independent number of the data layer: every engine
// computes and prints numbers through it, so texts are byte-identical
// whatever engine holds the values. Arithmetic on the general form is
// digit by digit; the SQL functions take a 64-bit fast path first
// (ScaledNumber), which covers money.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norva::db {

// The 128-bit integers of GCC and Clang, for exact intermediate products.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

class Decimal {
public:
    static constexpr int kMaxDigits = 40;

    Decimal() = default; // zero
    explicit Decimal(std::int64_t v);

    // Oracle's number literal: optional blanks, a sign, digits with at most
    // one `decimalPoint`, an optional exponent (E or e), blanks. Nothing for
    // anything else (ORA-01722 for the caller). Digits beyond the precision
    // are rounded.
    static std::optional<Decimal> parse(std::string_view text, char decimalPoint = '.');
    // The decimal a user meant by a double: its shortest text that reads
    // back as the same double (0.1, not 0.1000000000000000055...).
    // NaN and the infinities give nothing.
    static std::optional<Decimal> fromDouble(double v);
    // coefficient × 10^-scale, exactly.
    static Decimal fromScaled(std::int64_t coefficient, int scale);

    bool isZero() const { return digits_.empty(); }
    bool isNegative() const { return negative_; }
    int sign() const { return isZero() ? 0 : negative_ ? -1 : 1; }
    bool isInteger() const { return isZero() || point_ >= static_cast<int>(digits_.size()); }

    // The significant digits, '0' to '9', without leading or trailing zeros
    // (empty for zero), and the place of the point: value = 0.digits × 10^point.
    const std::string& digits() const { return digits_; }
    int point() const { return point_; }

    // The value when it is whole and fits 64 bits.
    std::optional<std::int64_t> toInt64() const;
    // The value as coefficient × 10^-scale with |coefficient| < 2^53 and
    // 0 <= scale <= 18, when it can be written so.
    bool toScaled(std::int64_t* coefficient, int* scale) const;
    // The nearest double.
    double toDouble() const;

    // Plain decimal text, "-12.5", "0.25", "12345678901234567890": the data
    // layer's text form. Never an exponent.
    std::string toString() const;
    // The text Oracle gives a number without a format: ".25", "-.5", "12",
    // with `decimalPoint`; scientific ("1.5E+70") past 64 characters.
    std::string oracleText(char decimalPoint = '.') const;

    Decimal negated() const;
    Decimal abs() const;

    // Half away from zero, or towards zero, at `places` decimal places
    // (negative: left of the point).
    Decimal roundedAt(int places) const;
    Decimal truncatedAt(int places) const;
    Decimal floor() const;
    Decimal ceil() const;

    // Throw DatabaseError: ORA-01476 for a zero divisor, ORA-01426 when the
    // result is out of Oracle's range.
    static Decimal add(const Decimal& a, const Decimal& b);
    static Decimal subtract(const Decimal& a, const Decimal& b);
    static Decimal multiply(const Decimal& a, const Decimal& b);
    static Decimal divide(const Decimal& a, const Decimal& b);
    // a - b × n, n the quotient a / b truncated (MOD) or rounded half to
    // even (REMAINDER); a when b is 0 for MOD.
    static Decimal mod(const Decimal& a, const Decimal& b);
    static Decimal remainder(const Decimal& a, const Decimal& b);

    static int compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b)
    {
        return a.negative_ == b.negative_ && a.point_ == b.point_ && a.digits_ == b.digits_;
    }
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
    friend bool operator<(const Decimal& a, const Decimal& b) { return compare(a, b) < 0; }

    // Rounds to Oracle's precision and, with `checkRange`, checks the range
    // (ORA-01426); used by every operation, public for the readers that
    // build a Decimal from digits. A number read from outside (a text, a
    // double) is not checked: 1e300 as an argument still means "far".
    static Decimal normalized(bool negative, std::string digits, int point, bool checkRange = true);

private:
    bool negative_ = false;
    int point_ = 0;
    std::string digits_;
};

// A number as a 64-bit coefficient and a count of decimal places: the fast
// path of the SQL functions. Money (NUMBER(12,2)) always fits.
struct ScaledNumber {
    std::int64_t coefficient = 0;
    int scale = 0; // 0 to 18

    // The decimal a double stands for (as Decimal::fromDouble reads it),
    // when it has at most 15 significant digits and few places; false
    // otherwise, and the caller takes the general path.
    static bool fromDouble(double v, ScaledNumber* out);
    // The nearest double; exact round trip when the number has at most 15
    // significant digits.
    double toDouble() const;
    // Trailing zeros of the coefficient dropped.
    ScaledNumber reduced() const;
    Decimal toDecimal() const { return Decimal::fromScaled(coefficient, scale); }

    // False on overflow: the caller takes the general path.
    static bool add(ScaledNumber a, ScaledNumber b, ScaledNumber* out);
    static bool multiply(ScaledNumber a, ScaledNumber b, ScaledNumber* out);
    static int compare(ScaledNumber a, ScaledNumber b);
};

// 10^n for 0 <= n <= 18.
std::int64_t powerOfTen(int n);

} // namespace norva::db
