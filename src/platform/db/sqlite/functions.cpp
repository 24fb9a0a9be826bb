#include "functions.h"

#include "date_arithmetic.h"
#include "date_format.h"
#include "number_format.h"
#include "sqlite_handles.h"
#include "sqlite_values.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace norva::db::sqlite {

namespace {

// The arguments and the result of one call of an SQL function.
class Call {
public:
    Call(sqlite3_context* ctx, int argc, sqlite3_value** argv) : ctx_(ctx), argc_(argc), argv_(argv) {}

    int count() const { return argc_; }
    sqlite3_value* raw(int i) const { return argv_[i]; }
    bool isNull(int i) const { return sqlite3_value_type(argv_[i]) == SQLITE_NULL; }
    bool isNumeric(int i) const
    {
        const int type = sqlite3_value_type(argv_[i]);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    }

    bool anyNull() const
    {
        for (int i = 0; i < argc_; ++i) {
            if (isNull(i))
                return true;
        }
        return false;
    }

    // The argument as Oracle turns it into text: 12, 1.5, .5.
    QString text(int i) const
    {
        switch (sqlite3_value_type(argv_[i])) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(argv_[i]));
        case SQLITE_FLOAT:
            return oracleNumberText(sqlite3_value_double(argv_[i]));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_value_blob(argv_[i]));
            return QString::fromLatin1(QByteArray(data, sqlite3_value_bytes(argv_[i])).toHex().toUpper());
        }
        default:
            break;
        }
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
        return QString::fromUtf8(data, sqlite3_value_bytes(argv_[i]));
    }

    // The argument as a number; a text that is no number is Oracle's error.
    double number(int i) const
    {
        if (isNumeric(i))
            return sqlite3_value_double(argv_[i]);
        bool ok = false;
        const double v = text(i).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
        return v;
    }

    // Whole-number arguments (positions, lengths, scales) are truncated, as
    // in Oracle; beyond the 64-bit range they stop at its ends.
    std::int64_t integer(int i) const
    {
        if (sqlite3_value_type(argv_[i]) == SQLITE_INTEGER)
            return sqlite3_value_int64(argv_[i]);
        const double v = std::trunc(number(i));
        if (std::isnan(v))
            throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
        if (v >= 9.2e18)
            return std::numeric_limits<std::int64_t>::max();
        if (v <= -9.2e18)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(v);
    }

    // A whole-number argument kept within [low, high].
    std::int64_t integer(int i, std::int64_t low, std::int64_t high) const
    {
        return std::clamp(integer(i), low, high);
    }

    // Dates are the engine's ISO text; anything else is not a date.
    std::optional<QDateTime> date(int i) const
    {
        if (sqlite3_value_type(argv_[i]) != SQLITE_TEXT)
            return std::nullopt;
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(argv_[i]));
        const int bytes = sqlite3_value_bytes(argv_[i]);
        if (bytes != 19 && bytes != 10)
            return std::nullopt;
        return parseCivilText(QString::fromLatin1(data, bytes));
    }

    // The argument where Oracle wants a DATE: a date, or a text in the
    // session's format converted as Oracle converts it implicitly.
    QDateTime dateArgument(int i) const
    {
        if (const auto d = date(i))
            return *d;
        if (sqlite3_value_type(argv_[i]) != SQLITE_TEXT)
            throw DatabaseError(QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
        return parseOracleDate(text(i), QStringLiteral("DD/MM/YYYY HH24:MI:SS"), QDate::currentDate());
    }

    void setNull() { sqlite3_result_null(ctx_); }
    void setValue(int i) { sqlite3_result_value(ctx_, argv_[i]); }
    void setText(const QString& v) { resultValue(ctx_, Value(v)); }

    // A date as the engine keeps it; Oracle's error outside its years.
    void setDate(const QDateTime& v)
    {
        if (!v.isValid() || v.date().year() < 1 || v.date().year() > 9999)
            throw DatabaseError(
                QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        setText(civilText(v));
    }
    void setInteger(std::int64_t v) { sqlite3_result_int64(ctx_, v); }

    // Whole results come back as integers, so 12 prints as 12, never 12.0.
    void setNumber(double v)
    {
        if (std::trunc(v) == v && std::fabs(v) < 9.0e15)
            sqlite3_result_int64(ctx_, static_cast<sqlite3_int64>(v));
        else
            sqlite3_result_double(ctx_, v);
    }

private:
    sqlite3_context* ctx_;
    int argc_;
    sqlite3_value** argv_;
};

// ---------------------------------------------------------------------------
// Null handling and comparison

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
    bool ok = true;
    double value = 0;
    if (c.isNumeric(search))
        value = sqlite3_value_double(c.raw(search));
    else
        value = c.text(search).trimmed().toDouble(&ok);
    return ok && value == sqlite3_value_double(c.raw(expression));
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
        double best = c.number(0);
        for (int i = 1; i < c.count(); ++i) {
            const double v = c.number(i);
            if (greatest ? v > best : v < best)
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

// ---------------------------------------------------------------------------
// Conversions

QString defaultDateText(const QDateTime& v)
{
    const bool midnight = v.time() == QTime(0, 0);
    return formatOracleDate(v, midnight ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("DD/MM/YYYY HH24:MI:SS"));
}

void toChar(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const QString format = c.count() > 1 ? c.text(1) : QString();
    if (c.isNumeric(0))
        return c.setText(format.isEmpty() ? c.text(0) : formatOracleNumber(c.number(0), format));
    if (const auto date = c.date(0))
        return c.setText(format.isEmpty() ? defaultDateText(*date) : formatOracleDate(*date, format));
    if (format.isEmpty())
        return c.setText(c.text(0));
    c.setText(formatOracleNumber(c.number(0), format));
}

void toDate(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    if (c.count() == 1) {
        if (const auto date = c.date(0))
            return c.setDate(*date);
    }
    const QString format = c.count() > 1 ? c.text(1) : QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    c.setDate(parseOracleDate(c.text(0), format, QDate::currentDate()));
}

void toNumber(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    if (c.isNumeric(0))
        return c.setValue(0);
    QString text = c.text(0).trimmed();
    if (c.count() > 1) {
        // Group separators and the currency sign of the format are noise.
        text.remove(u',');
        text.remove(u'$');
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
    c.setNumber(v);
}

// ---------------------------------------------------------------------------
// Text

QString trimmed(const QString& s, const QString& set, bool left, bool right)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (left && first < last && set.contains(s[first]))
        ++first;
    while (right && last > first && set.contains(s[last - 1]))
        --last;
    return s.mid(first, last - first);
}

void trimSides(Call& c, bool left, bool right)
{
    if (c.anyNull())
        return c.setNull();
    const QString set = c.count() > 1 ? c.text(1) : QStringLiteral(" ");
    c.setText(trimmed(c.text(0), set, left, right));
}

void trim(Call& c)
{
    trimSides(c, true, true);
}

void ltrim(Call& c)
{
    trimSides(c, true, false);
}

void rtrim(Call& c)
{
    trimSides(c, false, true);
}

void upper(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(c.text(0).toUpper());
}

void lower(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setText(c.text(0).toLower());
}

// SUBSTR: start 0 acts as 1, a negative start counts from the end; a start
// outside the text or a length below 1 gives null.
void substr(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const QString s = c.text(0);
    const qsizetype size = s.size();
    std::int64_t start = c.integer(1);
    if (start == 0)
        start = 1;
    if (start < 0)
        start = start < -size ? 0 : start + size + 1;
    if (start < 1 || start > size)
        return c.setNull();
    qsizetype length = size - start + 1;
    if (c.count() > 2) {
        const std::int64_t wanted = c.integer(2);
        if (wanted < 1)
            return c.setNull();
        length = std::min<std::int64_t>(length, wanted);
    }
    c.setText(s.mid(start - 1, length));
}

// INSTR(s, sub [, position [, occurrence]]): a negative position searches
// backwards from that many characters before the end.
void instr(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const QString s = c.text(0);
    const QString sub = c.text(1);
    const std::int64_t position = c.count() > 2 ? c.integer(2) : 1;
    const std::int64_t occurrence = c.count() > 3 ? c.integer(3) : 1;
    if (occurrence < 1)
        throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occurrence));
    if (position == 0)
        return c.setInteger(0);
    if (position > s.size() || position < -s.size())
        return c.setInteger(0);
    qsizetype found = -1;
    qsizetype from = position > 0 ? position - 1 : s.size() + position;
    for (std::int64_t n = 0; n < occurrence; ++n) {
        found = position > 0 ? s.indexOf(sub, from) : s.lastIndexOf(sub, from);
        if (found < 0)
            return c.setInteger(0);
        from = position > 0 ? found + 1 : found - 1;
        if (from < 0 && n + 1 < occurrence)
            return c.setInteger(0);
    }
    c.setInteger(found + 1);
}

void length(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    if (sqlite3_value_type(c.raw(0)) == SQLITE_BLOB)
        return c.setInteger(sqlite3_value_bytes(c.raw(0)));
    c.setInteger(c.text(0).size());
}

// Oracle's longest text: no padded result is longer.
constexpr std::int64_t kMaxTextLength = 32767;

// LPAD/RPAD fill up to `width` (at most 32767) with the pad (a blank by
// default), or cut the text down to `width` characters. An empty pad is
// Oracle's null: the result is null.
void pad(Call& c, bool left)
{
    if (c.anyNull())
        return c.setNull();
    const QString s = c.text(0);
    const std::int64_t width = c.integer(1, 0, kMaxTextLength);
    const QString filler = c.count() > 2 ? c.text(2) : QStringLiteral(" ");
    if (width < 1 || filler.isEmpty())
        return c.setNull();
    if (s.size() >= width)
        return c.setText(s.left(static_cast<qsizetype>(width)));
    const qsizetype missing = static_cast<qsizetype>(width) - s.size();
    QString fill = filler.repeated((missing + filler.size() - 1) / filler.size());
    fill.truncate(missing);
    c.setText(left ? fill + s : s + fill);
}

void lpad(Call& c)
{
    pad(c, true);
}

void rpad(Call& c)
{
    pad(c, false);
}

void replace(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    QString s = c.text(0);
    if (c.isNull(1))
        return c.setText(s);
    const QString with = c.count() > 2 ? c.text(2) : QString();
    c.setText(s.replace(c.text(1), with));
}

// Oracle's CONCAT: a null argument counts as empty text.
void concat(Call& c)
{
    c.setText(c.text(0) + c.text(1));
}

// ---------------------------------------------------------------------------
// Numbers and dates

// Scales beyond these change nothing a double can hold.
constexpr std::int64_t kMaxScale = 400;

void trunc(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    if (const auto date = c.date(0))
        return c.setDate(truncOracleDate(*date, c.count() > 1 ? c.text(1) : QString()));
    const int places = c.count() > 1 ? static_cast<int>(c.integer(1, -kMaxScale, kMaxScale)) : 0;
    if (sqlite3_value_type(c.raw(0)) == SQLITE_INTEGER && places >= 0)
        return c.setValue(0);
    c.setNumber(truncDecimal(c.number(0), places));
}

void round(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    if (const auto date = c.date(0))
        return c.setDate(roundOracleDate(*date, c.count() > 1 ? c.text(1) : QString()));
    const int places = c.count() > 1 ? static_cast<int>(c.integer(1, -kMaxScale, kMaxScale)) : 0;
    if (sqlite3_value_type(c.raw(0)) == SQLITE_INTEGER && places >= 0)
        return c.setValue(0);
    c.setNumber(roundDecimal(c.number(0), places));
}

void abs(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    if (sqlite3_value_type(c.raw(0)) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(c.raw(0));
        if (v == std::numeric_limits<sqlite3_int64>::min())
            return c.setNumber(-static_cast<double>(v));
        return c.setInteger(v < 0 ? -v : v);
    }
    c.setNumber(std::fabs(c.number(0)));
}

// MOD takes the sign of the dividend; MOD(a, 0) is a.
void mod(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const bool integers =
        sqlite3_value_type(c.raw(0)) == SQLITE_INTEGER && sqlite3_value_type(c.raw(1)) == SQLITE_INTEGER;
    if (integers) {
        const sqlite3_int64 a = sqlite3_value_int64(c.raw(0));
        const sqlite3_int64 b = sqlite3_value_int64(c.raw(1));
        // a % -1 is 0, but the machine traps on the smallest a.
        return c.setInteger(b == 0 ? a : b == -1 ? 0 : a % b);
    }
    const double b = c.number(1);
    c.setNumber(b == 0 ? c.number(0) : std::fmod(c.number(0), b));
}

void floor(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setNumber(std::floor(c.number(0)));
}

void ceil(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setNumber(std::ceil(c.number(0)));
}

void power(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const double base = c.number(0);
    const double exponent = c.number(1);
    if (base < 0 && std::trunc(exponent) != exponent)
        throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.text(0)));
    const double v = std::pow(base, exponent);
    if (std::isnan(v))
        throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.text(0)));
    if (std::isinf(v))
        throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
    c.setNumber(v);
}

// ---------------------------------------------------------------------------
// Characters

// CHR(n): the character of code n, 0 to 255 as Latin-1 (Unicode's first
// 256), a larger n as the bytes of one UTF-8 character (as Oracle reads n in
// an AL32UTF8 database): CHR(50089) is 'é'.
void chr(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    const std::int64_t n = c.integer(0);
    if (n >= 0 && n < 256)
        return c.setText(QString(QChar(static_cast<char16_t>(n))));
    if (n > 0 && n <= 0xFFFFFFFFLL) {
        QByteArray bytes;
        for (std::int64_t v = n; v > 0; v >>= 8)
            bytes.prepend(static_cast<char>(v & 0xFF));
        const QString text = QString::fromUtf8(bytes);
        if (text.toUtf8() == bytes && text.toUcs4().size() == 1)
            return c.setText(text);
    }
    throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(c.text(0)));
}

// ASCII(s): the code of the first character, as CHR reads it back.
void ascii(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    const QList<uint> codes = c.text(0).left(2).toUcs4();
    if (codes.isEmpty())
        return c.setNull();
    if (codes.front() < 256)
        return c.setInteger(codes.front());
    std::int64_t value = 0;
    for (char byte : QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), 1).toUtf8())
        value = value * 256 + static_cast<unsigned char>(byte);
    c.setInteger(value);
}

// INITCAP: each word's first letter in upper case, the others in lower;
// words are runs of letters and digits.
void initcap(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    QString s = c.text(0).toLower();
    bool wordStart = true;
    for (QChar& ch : s) {
        if (ch.isLetterOrNumber()) {
            if (wordStart)
                ch = ch.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    c.setText(s);
}

// ---------------------------------------------------------------------------
// Dates

void addMonthsFunction(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    c.setDate(addMonths(c.dateArgument(0), c.integer(1, -1000000, 1000000)));
}

void lastDayFunction(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setDate(lastDay(c.dateArgument(0)));
}

void monthsBetweenFunction(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    c.setNumber(monthsBetween(c.dateArgument(0), c.dateArgument(1)));
}

// EXTRACT('unit', d): the dialect writes EXTRACT(unit FROM d) so.
void extract(Call& c)
{
    if (c.isNull(1))
        return c.setNull();
    const auto date = c.date(1);
    if (!date)
        throw DatabaseError(QStringLiteral("ORA-30076: invalid extract field for extract source"));
    const QString unit = c.text(0);
    const QDate d = date->date();
    const QTime t = date->time();
    if (unit == u"YEAR")
        return c.setInteger(d.year());
    if (unit == u"MONTH")
        return c.setInteger(d.month());
    if (unit == u"DAY")
        return c.setInteger(d.day());
    if (unit == u"HOUR")
        return c.setInteger(t.hour());
    if (unit == u"MINUTE")
        return c.setInteger(t.minute());
    if (unit == u"SECOND")
        return c.setInteger(t.second());
    throw DatabaseError(QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

// A value assigned to a DATE column (the dialect wraps it so): a date stays
// one; a text in the session's format (dd/mm/yyyy, with hh24:mi:ss or not)
// becomes one, as Oracle converts it implicitly.
void asDate(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    c.setDate(c.dateArgument(0));
}

// ---------------------------------------------------------------------------
// Oracle's operators (the dialect writes + - || / as these calls)

// One operand as the operators see it: a text shaped as the engine's date
// is a date.
struct Operand {
    enum class Kind { Null, Integer, Real, Text, Date };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    QString text;
    QDateTime date;

    static Operand ofInteger(std::int64_t v)
    {
        Operand o;
        o.kind = Kind::Integer;
        o.integer = v;
        return o;
    }
    static Operand ofReal(double v)
    {
        Operand o;
        o.kind = Kind::Real;
        o.real = v;
        return o;
    }
    static Operand ofText(const QString& v)
    {
        Operand o;
        o.kind = v.isEmpty() ? Kind::Null : Kind::Text;
        o.text = v;
        return o;
    }
    static Operand ofDate(const QDateTime& v)
    {
        Operand o;
        o.kind = Kind::Date;
        o.date = v;
        return o;
    }

    bool isNull() const { return kind == Kind::Null; }
    bool isDate() const { return kind == Kind::Date; }
};

Operand operand(const Call& c, int i)
{
    switch (sqlite3_value_type(c.raw(i))) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return Operand::ofInteger(sqlite3_value_int64(c.raw(i)));
    case SQLITE_FLOAT:
        return Operand::ofReal(sqlite3_value_double(c.raw(i)));
    default:
        break;
    }
    if (const auto date = c.date(i))
        return Operand::ofDate(*date);
    return Operand::ofText(c.text(i));
}

// The operand as || writes it: numbers and dates in Oracle's text forms.
QString textOf(const Operand& o)
{
    switch (o.kind) {
    case Operand::Kind::Null:
        return QString();
    case Operand::Kind::Integer:
        return QString::number(o.integer);
    case Operand::Kind::Real:
        return oracleNumberText(o.real);
    case Operand::Kind::Text:
        return o.text;
    case Operand::Kind::Date:
        return defaultDateText(o.date);
    }
    return QString();
}

[[noreturn]] void throwInconsistent(const char* expected, const char* got)
{
    throw DatabaseError(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                            .arg(QLatin1String(expected), QLatin1String(got)));
}

// The operand as a number; a text converted as Oracle converts it. The
// suite's sessions write decimals with a comma (NLS_NUMERIC_CHARACTERS
// ',.'), so "12,5" is 12.5 as well as "12.5".
Operand numeric(const Operand& o)
{
    if (o.kind == Operand::Kind::Integer || o.kind == Operand::Kind::Real)
        return o;
    if (o.isDate())
        throwInconsistent("NUMBER", "DATE");
    QString text = o.text.trimmed();
    if (text.count(u',') == 1 && !text.contains(u'.'))
        text.replace(u',', u'.');
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return Operand::ofInteger(whole);
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
    return Operand::ofReal(v);
}

double realOf(const Operand& o)
{
    return o.kind == Operand::Kind::Integer ? static_cast<double>(o.integer) : o.real;
}

Operand sum(const Operand& a, const Operand& b, bool subtract)
{
    const Operand x = numeric(a);
    const Operand y = numeric(b);
    if (x.kind == Operand::Kind::Integer && y.kind == Operand::Kind::Integer) {
        std::int64_t r = 0;
        const bool overflow = subtract ? __builtin_sub_overflow(x.integer, y.integer, &r)
                                       : __builtin_add_overflow(x.integer, y.integer, &r);
        if (!overflow)
            return Operand::ofInteger(r);
    }
    return Operand::ofReal(subtract ? realOf(x) - realOf(y) : realOf(x) + realOf(y));
}

Operand apply(const QString& op, const Operand& a, const Operand& b)
{
    if (op == u"||")
        return Operand::ofText(textOf(a) + textOf(b));
    if (a.isNull() || b.isNull())
        return {};
    if (op == u"+") {
        if (a.isDate() && b.isDate())
            throw DatabaseError(QStringLiteral("ORA-00975: date + date not allowed"));
        if (a.isDate())
            return Operand::ofDate(addDays(a.date, realOf(numeric(b))));
        if (b.isDate())
            return Operand::ofDate(addDays(b.date, realOf(numeric(a))));
        return sum(a, b, false);
    }
    if (op == u"-") {
        if (a.isDate() && b.isDate())
            return Operand::ofReal(daysBetween(a.date, b.date));
        if (a.isDate())
            return Operand::ofDate(addDays(a.date, -realOf(numeric(b))));
        if (b.isDate())
            throwInconsistent("NUMBER", "DATE");
        return sum(a, b, true);
    }
    throw DatabaseError(QStringLiteral("ORA-00907: unknown operator %1").arg(op));
}

void setOperand(Call& c, const Operand& o)
{
    switch (o.kind) {
    case Operand::Kind::Null:
        return c.setNull();
    case Operand::Kind::Integer:
        return c.setInteger(o.integer);
    case Operand::Kind::Real:
        return c.setNumber(o.real);
    case Operand::Kind::Text:
        return c.setText(o.text);
    case Operand::Kind::Date:
        return c.setDate(o.date);
    }
}

// ORA_ARITH(a, '+', b, '-', c, '||', d, ...): left to right, as Oracle
// reads + - and || (one level of precedence).
void arith(Call& c)
{
    if (c.count() < 1 || c.count() % 2 == 0)
        throw DatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
    Operand result = operand(c, 0);
    for (int i = 1; i + 1 < c.count(); i += 2)
        result = apply(c.text(i), result, operand(c, i + 1));
    setOperand(c, result);
}

// ORA_CONCAT(a, b, ...): Oracle's ||, nulls as ''.
void concatenate(Call& c)
{
    QString text;
    for (int i = 0; i < c.count(); ++i)
        text += textOf(operand(c, i));
    c.setText(text);
}

// ORA_DIV(a, b): real division; a whole quotient of integers stays one.
void divide(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const Operand a = numeric(operand(c, 0));
    const Operand b = numeric(operand(c, 1));
    if (realOf(b) == 0)
        throw DatabaseError(QStringLiteral("ORA-01476: divisor is equal to zero"));
    if (a.kind == Operand::Kind::Integer && b.kind == Operand::Kind::Integer) {
        if (b.integer == -1 && a.integer != std::numeric_limits<std::int64_t>::min())
            return c.setInteger(-a.integer);
        if (b.integer != -1 && a.integer % b.integer == 0)
            return c.setInteger(a.integer / b.integer);
    }
    c.setNumber(realOf(a) / realOf(b));
}

// ---------------------------------------------------------------------------
// Registration

struct FunctionDefinition {
    const char* name;
    int argc; // -1: any number
    void (*impl)(Call&);
    bool deterministic;
};

const FunctionDefinition kFunctions[] = {
    {"NVL", 2, nvl, true},
    {"NVL2", 3, nvl2, true},
    {"DECODE", -1, decode, true},
    {"GREATEST", -1, greatest, true},
    {"LEAST", -1, least, true},
    {"TO_CHAR", 1, toChar, true},
    {"TO_CHAR", 2, toChar, true},
    {"TO_DATE", 1, toDate, false},
    {"TO_DATE", 2, toDate, false},
    {"TO_NUMBER", 1, toNumber, true},
    {"TO_NUMBER", 2, toNumber, true},
    {"TRIM", 1, trim, true},
    {"TRIM", 2, trim, true},
    {"LTRIM", 1, ltrim, true},
    {"LTRIM", 2, ltrim, true},
    {"RTRIM", 1, rtrim, true},
    {"RTRIM", 2, rtrim, true},
    {"UPPER", 1, upper, true},
    {"LOWER", 1, lower, true},
    {"INITCAP", 1, initcap, true},
    {"SUBSTR", 2, substr, true},
    {"SUBSTR", 3, substr, true},
    {"INSTR", 2, instr, true},
    {"INSTR", 3, instr, true},
    {"INSTR", 4, instr, true},
    {"LENGTH", 1, length, true},
    {"LPAD", 2, lpad, true},
    {"LPAD", 3, lpad, true},
    {"RPAD", 2, rpad, true},
    {"RPAD", 3, rpad, true},
    {"REPLACE", 2, replace, true},
    {"REPLACE", 3, replace, true},
    {"CONCAT", 2, concat, true},
    {"CHR", 1, chr, true},
    {"ASCII", 1, ascii, true},
    {"TRUNC", 1, trunc, true},
    {"TRUNC", 2, trunc, true},
    {"ROUND", 1, round, true},
    {"ROUND", 2, round, true},
    {"ABS", 1, abs, true},
    {"MOD", 2, mod, true},
    {"FLOOR", 1, floor, true},
    {"CEIL", 1, ceil, true},
    {"POWER", 2, power, true},
    {"ADD_MONTHS", 2, addMonthsFunction, true},
    {"LAST_DAY", 1, lastDayFunction, true},
    {"MONTHS_BETWEEN", 2, monthsBetweenFunction, true},
    {"EXTRACT", 2, extract, true},
    // What the dialect writes for Oracle's operators and conversions.
    {"ORA_ARITH", -1, arith, true},
    {"ORA_CONCAT", -1, concatenate, true},
    {"ORA_DIV", 2, divide, true},
    {"ORA_AS_DATE", 1, asDate, true},
};

void dispatch(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* definition = static_cast<const FunctionDefinition*>(sqlite3_user_data(ctx));
    try {
        Call call(ctx, argc, argv);
        definition->impl(call);
    } catch (const DatabaseError& e) {
        const QByteArray message = e.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void registerOracleFunctions(sqlite3* db)
{
    for (const FunctionDefinition& definition : kFunctions) {
        const int flags = SQLITE_UTF8 | (definition.deterministic ? SQLITE_DETERMINISTIC : 0);
        void* userData = const_cast<void*>(static_cast<const void*>(&definition));
        const int rc = sqlite3_create_function_v2(db, definition.name, definition.argc, flags, userData, dispatch, nullptr,
                                                  nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DatabaseError(lastError(db));
    }
}

} // namespace norva::db::sqlite
