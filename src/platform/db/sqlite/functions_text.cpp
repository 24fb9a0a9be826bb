// Functions on texts: trimming, case, pieces, padding, replacing and
// characters. Oracle's '' is null, so a result that comes out empty is null.

#include "function_call.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

#include <algorithm>

namespace norva::db::sqlite {

namespace {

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

// TRIM(LEADING|TRAILING|BOTH 'x' FROM s), as the dialect writes it:
// ORA_TRIM('L'|'T'|'B', 'x', s). The set is one character, as Oracle
// demands; without one (TRIM(LEADING FROM s)) it is a blank.
void trimFrom(Call& c)
{
    if (c.isNull(2) || c.isNull(1))
        return c.setNull();
    const QString mode = c.text(0);
    const QString set = c.text(1);
    if (set.size() != 1)
        throw DatabaseError(QStringLiteral("ORA-30001: trim set should have only one character"));
    c.setText(trimmed(c.text(2), set, mode != u"T", mode != u"L"));
}

// TRANSLATE(s, from, to): each character of `from` becomes the one at the
// same place in `to`, or goes when `to` is shorter.
void translate(Call& c)
{
    if (c.anyNull())
        return c.setNull();
    const QString from = c.text(1);
    const QString to = c.text(2);
    QString out;
    for (QChar ch : c.text(0)) {
        const qsizetype at = from.indexOf(ch);
        if (at < 0)
            out += ch;
        else if (at < to.size())
            out += to[at];
    }
    c.setText(out);
}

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

const FunctionDefinition kFunctions[] = {
    {"TRIM", 1, trim, true},
    {"TRIM", 2, trim, true},
    {"ORA_TRIM", 3, trimFrom, true},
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
    {"TRANSLATE", 3, translate, true},
    {"CONCAT", 2, concat, true},
    {"CHR", 1, chr, true},
    {"ASCII", 1, ascii, true},
};

} // namespace

std::span<const FunctionDefinition> textFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
