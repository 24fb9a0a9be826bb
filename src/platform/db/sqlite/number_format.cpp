/*
 * Turns doubles into Oracle's number text, rounds or truncates them at a decimal place, and lays
 * them out by a number format model. A finite value is first split into a sign, decimal digits and
 * a point position, and the work is done on those digits, so binary fractions do not disturb the
 * rounding. Rounding and truncating then go back to a double, while the text functions join the
 * digits left and right of the point. The helpers rely on normalized digits: no outer zeros, and
 * zero as an empty string.
 */
#include "number_format.h"

#include "platform/db/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace norva::db::sqlite {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a double: value = 0.digits x 10^point, digits without
// leading or trailing zeros (empty for zero). The shortest text that reads
// back as the same double is what a user typed, so rounding works on it.

struct Decimal {
    bool negative = false;
    std::string digits;
    // 1200 is '12' with point 4, and 0.05 is '5' with point -1.
    int point = 0;
};

// Must follow any step that builds or cuts digits. Each leading zero dropped moves the point one
// place left; trailing zeros carry no value. Zero loses its minus too, so a small negative value
// rounded away does not print as -0.
void normalize(Decimal& d)
{
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

Decimal toDecimal(double v)
{
    // In fixed notation the largest double takes 309 digits and the smallest ones some 326
    // characters, so the buffer holds any finite value.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    const size_t dot = text.find('.');
    const std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // The point starts behind the whole digits: 0.05 gives '005' with point 1, which normalize
    // turns into '5' with point -1.
    Decimal d{v < 0, whole + fraction, static_cast<int>(whole.size())};
    normalize(d);
    return d;
}

double toDouble(const Decimal& d)
{
    if (d.digits.empty())
        return 0;
    const std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    return std::strtod(text.c_str(), nullptr);
}

// Rounds halves away from zero, since the sign stands apart from the digits. 1.005 at 2 places is
// '1005' with point 1: three digits are kept, the '5' behind them rounds up, and 1.01 results.
void roundAt(Decimal& d, int places)
{
    const int keep = d.point + places;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies beyond the deciding place, so the value rounds to zero: 4 at -2 places.
    // With keep at 0 the first digit still decides, and 60 at -2 places becomes 100.
    if (keep < 0) {
        d.digits.clear();
        normalize(d);
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // Nines turn to zeros as the carry moves left. When it passes the first digit, a new '1'
        // goes in front and the point moves: 9.996 at 2 places goes from '999' to '1000' with
        // point 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(0, 1, '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    normalize(d);
}

void truncAt(Decimal& d, int places)
{
    const int keep = d.point + places;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // A negative keep counts as 0: all digits go and the value is zero. Dropping digits whatever
    // the sign cuts toward zero, so -1.29 at 1 place is -1.2.
    d.digits.resize(static_cast<size_t>(std::max(keep, 0)));
    normalize(d);
}

// Digits left of the point; empty below 1.
std::string integerDigits(const Decimal& d)
{
    if (d.point <= 0)
        return std::string();
    std::string digits = d.digits.substr(0, static_cast<size_t>(d.point));
    // Trailing zeros are not stored, so they are put back here: '12' with point 4 gives '1200'.
    digits.resize(static_cast<size_t>(d.point), '0');
    return digits;
}

// Digits right of the point: exactly `places` of them, or all when -1.
std::string fractionDigits(const Decimal& d, int places)
{
    std::string digits;
    // Zeros between the point and the first digit are not stored either: '5' with point -1 gives
    // '05'.
    if (d.point < 0)
        digits.assign(static_cast<size_t>(-d.point), '0');
    if (d.point < static_cast<int>(d.digits.size()))
        digits += d.digits.substr(static_cast<size_t>(std::max(d.point, 0)));
    // This cuts surplus digits without rounding, so formatOracleNumber rounds to the same number
    // of places first.
    if (places >= 0)
        digits.resize(static_cast<size_t>(places), '0');
    return digits;
}

// `v` with `cut` applied to its decimal digits at `places`; NaN and the
// infinities pass unchanged.
double atDecimalPlaces(double v, int places, void (*cut)(Decimal&, int))
{
    if (std::isnan(v) || std::isinf(v))
        return v;
    Decimal d = toDecimal(v);
    cut(d, places);
    return toDouble(d);
}

[[noreturn]] void throwBadNumberFormat()
{
    throw DatabaseError(QStringLiteral("ORA-01481: invalid number format model"));
}

// ---------------------------------------------------------------------------
// Number format models

struct NumberFormat {
    bool fill = false;          // FM: no padding blanks, no trailing 9-zeros
    bool leadingSign = false;   // S first
    bool trailingSign = false;  // S last
    bool trailingMinus = false; // MI last
    bool dollar = false;
    bool point = false;         // D or '.'
    int shift = 0;              // digits after V
    std::string integerPart;    // '0', '9' and ',' left of the point (and after V)
    std::string fractionPart;   // '0' and '9' right of the point
    int width = 0;              // characters of the model, for '#' overflow
};

NumberFormat parseNumberFormat(const QString& format)
{
    const QString f = format.toUpper();
    NumberFormat model;
    qsizetype i = 0;
    if (f.startsWith(u"FM")) {
        model.fill = true;
        i = 2;
    }
    if (i < f.size() && f[i] == u'S') {
        model.leadingSign = true;
        ++i;
    }
    bool afterV = false;
    for (; i < f.size(); ++i) {
        const QChar c = f[i];
        // A leading S was taken above, so here S passes only as the last character; elsewhere it
        // ends in ORA-01481.
        const bool last = i == f.size() - 1;
        if (c == u'0' || c == u'9') {
            if (afterV)
                ++model.shift;
            if (model.point && !afterV)
                model.fractionPart += static_cast<char>(c.unicode());
            else
                model.integerPart += static_cast<char>(c.unicode());
        } else if ((c == u',' || c == u'G') && !model.point) {
            model.integerPart += ',';
        } else if ((c == u'.' || c == u'D') && !model.point && !afterV) {
            model.point = true;
        } else if (c == u'V' && !afterV && !model.point) {
            afterV = true;
        } else if (c == u'$') {
            model.dollar = true;
        } else if (c == u'S' && last) {
            model.trailingSign = true;
        } else if (c == u'M' && i + 1 == f.size() - 1 && f[i + 1] == u'I') {
            model.trailingMinus = true;
            ++i;
        } else {
            throwBadNumberFormat();
        }
    }
    model.width = static_cast<int>(f.size()) - (model.fill ? 2 : 0);
    return model;
}

int digitSlots(const std::string& pattern)
{
    int count = 0;
    for (char c : pattern) {
        if (c != ',')
            ++count;
    }
    return count;
}

// The integer part laid into its slots from the right: a slot without a
// digit prints '0' from the first '0' of the model on, a blank before it.
std::string layIntegerPart(const std::string& pattern, const std::string& digits, bool needZero)
{
    const size_t firstZero = pattern.find('0');
    std::string out(pattern.size(), ' ');
    size_t remaining = digits.size();
    bool rightmost = true;
    for (size_t p = pattern.size(); p-- > 0;) {
        const bool forcedZero = firstZero != std::string::npos && p >= firstZero;
        if (pattern[p] == ',') {
            // A comma prints only with something to its left, a digit still to lay or a forced
            // zero: 123 under 9,999 prints without it, 12 under 0,999 gives 0,012.
            if (remaining > 0 || (firstZero != std::string::npos && p > firstZero))
                out[p] = ',';
            continue;
        }
        if (remaining > 0) {
            // The caller has checked that the digits fit the slots; surplus leading digits would
            // be lost here.
            out[p] = digits[--remaining];
        } else if (forcedZero || (needZero && rightmost)) {
            out[p] = '0';
        }
        rightmost = false;
    }
    return out;
}

} // namespace

QString oracleNumberText(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QString::number(v);
    const Decimal d = toDecimal(v);
    if (d.digits.empty())
        return QStringLiteral("0");
    const std::string fraction = fractionDigits(d, -1);
    // Below 1 the integer part is empty and no zero replaces it: 0.5 gives '.5' and -0.05 gives
    // '-.05'.
    std::string text = (d.negative ? "-" : "") + integerDigits(d);
    if (!fraction.empty())
        text += "." + fraction;
    return QString::fromStdString(text);
}

double roundDecimal(double v, int places)
{
    return atDecimalPlaces(v, places, roundAt);
}

double truncDecimal(double v, int places)
{
    return atDecimalPlaces(v, places, truncAt);
}

QString formatOracleNumber(double v, const QString& format)
{
    const NumberFormat model = parseNumberFormat(format);
    Decimal d = toDecimal(v);
    // Each digit after V multiplies the value by ten: 1.25 under 99V9 becomes 12.5 and prints as
    // 13. Zero keeps point 0, or integerDigits would make digits for it.
    if (!d.digits.empty())
        d.point += model.shift;
    // Rounding comes before the slot check because it can add a digit: 99.96 under 99.9 becomes
    // 100.0, which needs three slots where there are two, and prints as five '#'.
    roundAt(d, static_cast<int>(model.fractionPart.size()));

    const std::string whole = integerDigits(d);
    if (static_cast<int>(whole.size()) > digitSlots(model.integerPart))
        return QString(model.width + 1, u'#');

    // 0 under 999 prints a 0 in the last slot, while 0.5 under 9.9 leaves the slot blank and
    // prints '.5'.
    const bool needZero = whole.empty() && model.fractionPart.empty();
    std::string body = layIntegerPart(model.integerPart, whole, needZero);
    if (model.point) {
        std::string fraction = fractionDigits(d, static_cast<int>(model.fractionPart.size()));
        if (model.fill) {
            // FM drops a trailing zero only where the model has a 9: 1.5 is '1.5' under FM9.99 but
            // '1.50' under FM9.90.
            while (!fraction.empty() && fraction.back() == '0' && model.fractionPart[fraction.size() - 1] == '9')
                fraction.pop_back();
        }
        body += "." + fraction;
    }

    // The padding is split off so that sign and $ stand right before the first printed character:
    // -12 under 9999 is two blanks, then '-12'.
    const size_t firstPrinted = body.find_first_not_of(' ');
    const std::string blanks = body.substr(0, std::min(firstPrinted, body.size()));
    const std::string printed = firstPrinted == std::string::npos ? std::string() : body.substr(firstPrinted);

    // A leading S goes before a trailing S, and that before MI. Where no plus is asked for, a
    // blank holds the place of the minus unless FM is set.
    std::string prefix;
    std::string suffix;
    if (model.leadingSign)
        prefix = d.negative ? "-" : "+";
    else if (model.trailingSign)
        suffix = d.negative ? "-" : "+";
    else if (model.trailingMinus)
        suffix = d.negative ? "-" : (model.fill ? "" : " ");
    else
        prefix = d.negative ? "-" : (model.fill ? "" : " ");
    if (model.dollar)
        prefix += "$";

    const std::string text = (model.fill ? std::string() : blanks) + prefix + printed + suffix;
    return QString::fromStdString(text);
}

} // namespace norva::db::sqlite
