/*
 * Turns a Decimal into text and text into a Decimal, with or without an Oracle number format
 * model. parseModel reads the format into a NumberModel, and both directions work from it.
 * Formatting shifts and rounds the value, lays the digits into the model's slots and then puts
 * sign and currency around them. Parsing goes the other way: it strips sign and currency from the
 * outside in, then matches the digits against the slots. Nothing is kept between calls; the
 * session's characters come in through NlsSettings.
 */
#include "number_format.h"

#include "platform/db/errors.h"

#include <algorithm>
#include <string>

namespace norva::db {

namespace {

[[noreturn]] void throwBadNumberFormat()
{
    throw DatabaseError(QStringLiteral("ORA-01481: invalid number format model"));
}

[[noreturn]] void throwInvalidNumber()
{
    throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
}

// ---------------------------------------------------------------------------
// Number format models

enum class SignStyle { Default, Leading, Trailing, TrailingMinus, Brackets };

// Digits after V are put in integerPart and counted in shift too: 99V9 gives integerPart 999 and
// shift 1. Separators keep their positions in integerPart, so its size is not the number of digit
// slots.
struct NumberModel {
    bool fill = false;       // FM: no padding blanks, no trailing 9-zeros
    bool textMinimum = false; // TM: the text without a format
    bool blankZero = false;  // B
    SignStyle sign = SignStyle::Default;
    bool dollar = false;
    bool currency = false;         // L
    bool currencyTrailing = false; // L after the digits
    bool point = false;            // D or '.'
    char pointKind = '.';          // 'D' or '.'
    bool scientific = false;       // EEEE
    int shift = 0;                 // digits after V
    std::string integerPart;       // '0', '9', 'G' and ',' left of the point
    std::string fractionPart;      // '0' and '9' right of the point
    int width = 0;                 // characters of the model, for '#' overflow
};

bool isDigitSlot(char c)
{
    return c == '0' || c == '9';
}

NumberModel parseModel(const QString& format)
{
    const QString f = format.toUpper();
    NumberModel m;
    if (f == u"TM" || f == u"TM9" || f == u"TME") {
        m.textMinimum = true;
        return m;
    }
    qsizetype i = 0;
    if (f.startsWith(u"FM")) {
        m.fill = true;
        i = 2;
    }
    bool afterV = false;
    bool anyDigit = false;
    // Each branch also checks that its element may stand at this place. A second point, a
    // separator before the first digit or an S between digits matches no branch and reaches the
    // throw.
    for (; i < f.size(); ++i) {
        const QChar c = f[i];
        const bool last = i == f.size() - 1;
        if (c == u'0' || c == u'9') {
            anyDigit = true;
            if (afterV)
                ++m.shift;
            if (m.point && !afterV)
                m.fractionPart += static_cast<char>(c.unicode());
            else
                m.integerPart += static_cast<char>(c.unicode());
        } else if ((c == u',' || c == u'G') && !m.point && !afterV && anyDigit) {
            m.integerPart += c == u'G' ? 'G' : ',';
        } else if ((c == u'.' || c == u'D') && !m.point && !afterV) {
            m.point = true;
            m.pointKind = c == u'D' ? 'D' : '.';
        } else if (c == u'V' && !afterV && !m.point) {
            afterV = true;
        } else if (c == u'$' && !m.dollar) {
            m.dollar = true;
        } else if (c == u'L' && !m.currency) {
            m.currency = true;
            m.currencyTrailing = anyDigit;
        } else if (c == u'B' && !anyDigit) {
            m.blankZero = true;
        } else if (c == u'S' && m.sign == SignStyle::Default && (!anyDigit || last)) {
            m.sign = anyDigit ? SignStyle::Trailing : SignStyle::Leading;
        } else if (c == u'M' && i + 1 == f.size() - 1 && f[i + 1] == u'I' && m.sign == SignStyle::Default) {
            m.sign = SignStyle::TrailingMinus;
            ++i;
        } else if (c == u'P' && i + 1 == f.size() - 1 && f[i + 1] == u'R' && m.sign == SignStyle::Default) {
            m.sign = SignStyle::Brackets;
            ++i;
        } else if (c == u'E' && f.mid(i, 4) == u"EEEE" && !m.scientific && anyDigit) {
            m.scientific = true;
            i += 3;
        } else {
            throwBadNumberFormat();
        }
    }
    // scientificText reads neither shift nor the separators, so a model that combines them with
    // EEEE is refused here rather than printed without them.
    if (m.scientific && (m.shift > 0 || m.integerPart.find_first_of("G,") != std::string::npos))
        throwBadNumberFormat();
    // Every character but a leading FM counts, so 999MI has width 5 and FM999 has width 3.
    m.width = static_cast<int>(f.size()) - (m.fill ? 2 : 0);
    return m;
}

int digitSlots(const std::string& pattern)
{
    return static_cast<int>(std::count_if(pattern.begin(), pattern.end(), isDigitSlot));
}

// Digits left of the point; empty below 1.
std::string integerDigits(const Decimal& d)
{
    // Digits 125 with point 2 stand for 12.5. Where the digits end before the point, zeros fill
    // up: 12 with point 4 is 1200.
    if (d.isZero() || d.point() <= 0)
        return std::string();
    std::string digits = d.digits().substr(0, static_cast<std::size_t>(std::min<int>(d.point(), static_cast<int>(d.digits().size()))));
    digits.resize(static_cast<std::size_t>(d.point()), '0');
    return digits;
}

// Exactly `places` digits right of the point.
std::string fractionDigits(const Decimal& d, int places)
{
    std::string digits;
    if (!d.isZero()) {
        // Digits 5 with point -1 stand for 0.05, so one zero goes in ahead of the 5. The resize at
        // the end cuts without rounding, so callers round to `places` first.
        if (d.point() < 0)
            digits.assign(static_cast<std::size_t>(-d.point()), '0');
        if (d.point() < static_cast<int>(d.digits().size()))
            digits += d.digits().substr(static_cast<std::size_t>(std::max(d.point(), 0)));
    }
    digits.resize(static_cast<std::size_t>(places), '0');
    return digits;
}

// The integer part laid into its slots from the right: a slot without a
// digit prints '0' from the first '0' of the model on, a blank before it.
QString layIntegerPart(const std::string& pattern, const std::string& digits, bool needZero, const NlsSettings& nls)
{
    // 12 under 9,999 fills the last two slots and leaves the rest blank, the comma too; under
    // 0,999 the leading zero forces 0,012. The digits must not outnumber the slots, since the
    // surplus on the left would be lost; formatNumberModel checks that beforehand.
    const std::size_t firstZero = pattern.find('0');
    QString out(static_cast<qsizetype>(pattern.size()), u' ');
    std::size_t remaining = digits.size();
    bool rightmost = true;
    for (std::size_t p = pattern.size(); p-- > 0;) {
        const bool forcedZero = firstZero != std::string::npos && p >= firstZero;
        const auto at = static_cast<qsizetype>(p);
        if (!isDigitSlot(pattern[p])) {
            if (remaining > 0 || (firstZero != std::string::npos && p > firstZero))
                out[at] = pattern[p] == 'G' ? nls.group : QChar(u',');
            continue;
        }
        if (remaining > 0)
            out[at] = QChar::fromLatin1(digits[--remaining]);
        else if (forcedZero || (needZero && rightmost))
            out[at] = u'0';
        rightmost = false;
    }
    return out;
}

QString scientificText(const Decimal& v, const NumberModel& m, const NlsSettings& nls)
{
    const int places = static_cast<int>(m.fractionPart.size());
    int exponent = 0;
    Decimal mantissa;
    if (!v.isZero()) {
        exponent = v.point() - 1;
        mantissa = Decimal::normalized(false, v.digits(), 1).roundedAt(places);
        // Rounding can carry into a second whole digit. 996 starts as 9.96 with exponent 2; at one
        // place it becomes 10.0, so the mantissa goes back to 1 and the exponent to 3, printed as
        // 1.0E+03.
        if (mantissa.point() > 1) {
            ++exponent;
            mantissa = Decimal::normalized(false, mantissa.digits(), 1);
        }
    }
    QString text = m.fill ? QString() : QStringLiteral(" ");
    if (v.isNegative())
        text += u'-';
    else if (!m.fill)
        text += u' ';
    const std::string whole = integerDigits(mantissa);
    text += QString::fromStdString(whole.empty() ? std::string("0") : whole);
    if (m.point)
        text += (m.pointKind == 'D' ? nls.decimal : QChar(u'.')) + QString::fromStdString(fractionDigits(mantissa, places));
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QStringLiteral("%1").arg(magnitude, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QString oracleNumberText(const Decimal& v, const NlsSettings& nls)
{
    QString text = QString::fromStdString(v.oracleText('.'));
    if (nls.decimal != u'.')
        text.replace(u'.', nls.decimal);
    return text;
}

std::optional<Decimal> readNumberText(QStringView text, const NlsSettings& nls)
{
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    bool comma = false;
    for (QChar c : text) {
        // The decimal character becomes a marker byte, so that a '.' in a session with another
        // decimal character is not taken for the point. Testing it before the ASCII check lets a
        // decimal character beyond ASCII through.
        if (c == nls.decimal) {
            ascii.push_back('\x01');
            continue;
        }
        if (c.unicode() >= 0x80)
            return std::nullopt;
        comma = comma || c == u',';
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    // With ',' as the decimal character, 1.5 holds no marker and is parsed with '.', while 1.234,5
    // holds one and is parsed with the marker as its point.
    if (nls.decimal == u',' && !comma && ascii.find('\x01') == std::string::npos)
        return Decimal::parse(ascii, '.');
    return Decimal::parse(ascii, '\x01');
}

QString formatNumberModel(const Decimal& value, const QString& format, const NlsSettings& nls)
{
    const NumberModel m = parseModel(format);
    if (m.textMinimum)
        return oracleNumberText(value, nls);
    if (m.scientific)
        return scientificText(value, m, nls);
    Decimal d = value;
    // V moves the point: 1.234 under 9V99 goes from point 1 to point 3 and prints as 123. Rounding
    // first would already have dropped the digits that V brings in front of the point.
    if (!d.isZero() && m.shift > 0)
        d = Decimal::normalized(d.isNegative(), d.digits(), d.point() + m.shift);
    d = d.roundedAt(static_cast<int>(m.fractionPart.size()));

    if (m.blankZero && d.isZero())
        return m.fill ? QString() : QString(m.width + 1, u' ');
    const std::string whole = integerDigits(d);
    // Counted after rounding, which can add a digit: 99.96 under 99.9 becomes 100.0, three digits
    // for two slots, and gives five '#', the width of 4 and one for the sign.
    if (static_cast<int>(whole.size()) > digitSlots(m.integerPart))
        return QString(m.width + 1, u'#');

    // Without fraction slots a value below 1 would print no digit at all, so 0 under 99 gets a 0,
    // while 0.5 under 9.9 stays .5.
    const bool needZero = whole.empty() && m.fractionPart.empty();
    QString body = layIntegerPart(m.integerPart, whole, needZero, nls);
    if (m.point) {
        std::string fraction = fractionDigits(d, static_cast<int>(m.fractionPart.size()));
        if (m.fill) {
            // Only zeros in '9' slots are dropped: 1.5 prints as 1.5 under FM9.99 but as 1.50
            // under FM9.90. The point stays even when no fraction digit is left.
            while (!fraction.empty() && fraction.back() == '0' && m.fractionPart[fraction.size() - 1] == '9')
                fraction.pop_back();
        }
        body += (m.pointKind == 'D' ? nls.decimal : QChar(u'.')) + QString::fromStdString(fraction);
    }

    // The blanks are split off so that sign and currency stand right against the number: -12 under
    // 9,999 is three blanks followed by -12.
    qsizetype firstPrinted = 0;
    while (firstPrinted < body.size() && body[firstPrinted] == u' ')
        ++firstPrinted;
    const QString blanks = body.left(firstPrinted);
    const QString printed = body.mid(firstPrinted);

    const bool negative = d.isNegative();
    QString prefix;
    QString suffix;
    switch (m.sign) {
    case SignStyle::Leading:
        prefix = negative ? QStringLiteral("-") : QStringLiteral("+");
        break;
    case SignStyle::Trailing:
        suffix = negative ? QStringLiteral("-") : QStringLiteral("+");
        break;
    case SignStyle::TrailingMinus:
        suffix = negative ? QStringLiteral("-") : (m.fill ? QString() : QStringLiteral(" "));
        break;
    case SignStyle::Brackets:
        prefix = negative ? QStringLiteral("<") : (m.fill ? QString() : QStringLiteral(" "));
        suffix = negative ? QStringLiteral(">") : (m.fill ? QString() : QStringLiteral(" "));
        break;
    case SignStyle::Default:
        prefix = negative ? QStringLiteral("-") : (m.fill ? QString() : QStringLiteral(" "));
        break;
    }
    if (m.dollar)
        prefix += u'$';
    if (m.currency && !m.currencyTrailing)
        prefix += nls.currency;
    // The trailing sign stays outermost, which is why parseNumberModel removes the sign before the
    // currency.
    if (m.currency && m.currencyTrailing)
        suffix = nls.currency + suffix;
    return (m.fill ? QString() : blanks) + prefix + printed + suffix;
}

Decimal parseNumberModel(const QString& text, const QString& format, const NlsSettings& nls)
{
    const NumberModel m = parseModel(format);
    if (m.textMinimum || m.scientific) {
        const auto v = readNumberText(text, nls);
        if (!v)
            throwInvalidNumber();
        return *v;
    }
    QString t = text.trimmed();
    bool negative = false;
    if (m.sign == SignStyle::Brackets && t.startsWith(u'<') && t.endsWith(u'>')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    } else if ((m.sign == SignStyle::TrailingMinus || m.sign == SignStyle::Trailing)
               && (t.endsWith(u'-') || (m.sign == SignStyle::Trailing && t.endsWith(u'+')))) {
        negative = t.endsWith(u'-');
        t.chop(1);
    } else if (m.sign != SignStyle::Brackets && (t.startsWith(u'-') || t.startsWith(u'+'))) {
        // A leading sign is also read when the model names none, or when its MI or trailing S
        // found no sign at the end.
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    if (m.dollar && t.startsWith(u'$'))
        t.remove(0, 1);
    if (m.currency && !m.currencyTrailing && t.startsWith(nls.currency))
        t.remove(0, nls.currency.size());
    if (m.currency && m.currencyTrailing && t.endsWith(nls.currency))
        t.chop(nls.currency.size());
    if (t.isEmpty())
        throwInvalidNumber();

    const QChar point = m.pointKind == 'D' ? nls.decimal : QChar(u'.');
    // Without a point in the model the text is not split, and a point in it fails the match below
    // unless it is the group separator.
    const qsizetype at = m.point ? t.indexOf(point) : -1;
    const QString whole = at < 0 ? t : t.left(at);
    const QString fraction = at < 0 ? QString() : t.mid(at + 1);

    // The integer part against the model, both from the right; a group
    // separator the text leaves out is not missed.
    std::string digits;
    qsizetype ti = whole.size();
    std::size_t pi = m.integerPart.size();
    while (ti > 0) {
        const QChar c = whole[ti - 1];
        if (pi == 0)
            throwInvalidNumber();
        const char p = m.integerPart[pi - 1];
        if (isDigitSlot(p)) {
            if (!c.isDigit() || c.unicode() > 127)
                throwInvalidNumber();
            digits.insert(digits.begin(), static_cast<char>(c.unicode()));
            --ti;
            --pi;
            continue;
        }
        const QChar separator = p == 'G' ? nls.group : QChar(u',');
        // On a digit only the model steps on, and the same character meets the next slot: 1234
        // under 9,999 passes the comma and puts its 1 in the first slot.
        if (c == separator)
            --ti;
        else if (!c.isDigit())
            throwInvalidNumber();
        --pi;
    }
    const int integerCount = static_cast<int>(digits.size());
    if (fraction.size() > static_cast<qsizetype>(m.fractionPart.size()))
        throwInvalidNumber();
    for (QChar c : fraction) {
        if (!c.isDigit() || c.unicode() > 127)
            throwInvalidNumber();
        digits.push_back(static_cast<char>(c.unicode()));
    }
    if (digits.empty())
        throwInvalidNumber();
    // The point goes behind the whole digits, less the shift of V: 123 under 99V9 has point 3 - 1
    // = 2 and is read as 12.3.
    return Decimal::normalized(negative, digits, integerCount - m.shift);
}

} // namespace norva::db
