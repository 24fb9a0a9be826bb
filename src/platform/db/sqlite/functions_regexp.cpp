// Oracle's regular expression functions over Qt's (PCRE2) engine: POSIX
// classes such as [[:digit:]] work as in Oracle, and the match parameter
// takes i (ignore case), c (respect case), n (. matches a line end), m
// (^ and $ at every line) and x (blanks in the pattern ignored). A
// pattern is compiled once per statement, not once per row.

#include "function_call.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <memory>

namespace norva::db::sqlite {

namespace {

// One pattern as SQLite keeps it between rows. The two texts it was built from stay beside the
// expression because patternOf compares both before reuse: a row with another match parameter must
// not get the old expression.
struct CompiledPattern {
    QString pattern;
    QString flags;
    QRegularExpression expression;
};

// Letters apply from left to right, so of i and c the last one wins: 'ic' respects case, 'ci'
// ignores it. An empty text sets no option.
QRegularExpression::PatternOptions optionsOf(const QString& flags)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    for (QChar f : flags) {
        switch (f.unicode()) {
        case u'i':
            options |= QRegularExpression::CaseInsensitiveOption;
            break;
        case u'c':
            options &= ~QRegularExpression::CaseInsensitiveOption;
            break;
        case u'n':
            options |= QRegularExpression::DotMatchesEverythingOption;
            break;
        case u'm':
            options |= QRegularExpression::MultilineOption;
            break;
        case u'x':
            options |= QRegularExpression::ExtendedPatternSyntaxOption;
            break;
        default:
            throw DatabaseError(QStringLiteral("ORA-01760: illegal argument for function"));
        }
    }
    return options;
}

// The compiled pattern of argument `patternArg`, kept with the statement
// while the pattern and the match parameter stay the same.
const QRegularExpression& patternOf(Call& c, int patternArg, int flagsArg)
{
    const QString pattern = c.text(patternArg);
    // An absent and a null match parameter both count as empty text, so they share the same cached
    // expression.
    const QString flags = flagsArg < c.count() && !c.isNull(flagsArg) ? c.text(flagsArg) : QString();
    auto* cached = static_cast<CompiledPattern*>(sqlite3_get_auxdata(c.context(), patternArg));
    if (cached && cached->pattern == pattern && cached->flags == flags)
        return cached->expression;
    // The unique_ptr frees the entry if optionsOf or the validity check throws, so a bad pattern
    // never reaches the cache.
    auto compiled = std::make_unique<CompiledPattern>();
    compiled->pattern = pattern;
    compiled->flags = flags;
    compiled->expression = QRegularExpression(pattern, optionsOf(flags));
    if (!compiled->expression.isValid())
        throw DatabaseError(QStringLiteral("ORA-12726: unmatched bracket in regular expression"));
    // From here SQLite owns the entry and deletes it through the callback, perhaps already inside
    // sqlite3_set_auxdata, so `kept` must not be read after that call.
    CompiledPattern* kept = compiled.release();
    sqlite3_set_auxdata(c.context(), patternArg, kept, [](void* p) { delete static_cast<CompiledPattern*>(p); });
    // SQLite may drop it at once (a pattern that is not constant): read it
    // back before using it.
    if (auto* back = static_cast<CompiledPattern*>(sqlite3_get_auxdata(c.context(), patternArg)))
        return back->expression;
    // The caller gets a reference, so an expression SQLite did not keep needs storage that
    // outlives this call. The next call on this thread that gets here overwrites it: use one
    // result before asking for another.
    static thread_local QRegularExpression transient;
    transient = QRegularExpression(pattern, optionsOf(flags));
    return transient;
}

// A 1-based position argument, at least 1.
qsizetype positionArgument(Call& c, int i)
{
    // Left out, the search starts at offset 0. A given position comes back 0-based: 3 becomes 2.
    if (i >= c.count())
        return 0;
    const std::int64_t position = c.integer(i, -1, 1 << 30);
    if (position < 1)
        throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(position));
    return static_cast<qsizetype>(position - 1);
}

// `low` is the smallest value the caller accepts: 1 where a single match is picked, 0 in
// regexpReplace, where it stands for every match.
std::int64_t occurrenceArgument(Call& c, int i, std::int64_t low)
{
    if (i >= c.count())
        return 1;
    const std::int64_t occurrence = c.integer(i, -1, 1 << 30);
    if (occurrence < low)
        throw DatabaseError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occurrence));
    return occurrence;
}

// The `occurrence`-th match at or after `from`; an invalid match when there
// are fewer.
QRegularExpressionMatch nthMatch(const QRegularExpression& re, const QString& s, qsizetype from,
                                 std::int64_t occurrence)
{
    QRegularExpressionMatch match;
    for (std::int64_t n = 0; n < occurrence; ++n) {
        // An offset equal to the size is still searched, since an empty match can sit at the very
        // end.
        if (from > s.size())
            return QRegularExpressionMatch();
        match = re.match(s, from);
        if (!match.hasMatch())
            return match;
        // An empty match ends where it began, so the search must step one place on or it would
        // find the same match again. With x* on 'axb' the matches are empty at 0, 'x' at 1, then
        // empty at 2 and 3.
        from = match.capturedEnd() > match.capturedStart() ? match.capturedEnd() : match.capturedEnd() + 1;
    }
    return match;
}

bool anyNullOf(const Call& c, int a, int b)
{
    return c.isNull(a) || c.isNull(b);
}

// The answer is 1 or 0, as SQLite has no boolean type of its own.
void regexpLike(Call& c)
{
    if (anyNullOf(c, 0, 1))
        return c.setNull();
    c.setInteger(patternOf(c, 1, 2).match(c.text(0)).hasMatch() ? 1 : 0);
}

void regexpSubstr(Call& c)
{
    if (anyNullOf(c, 0, 1))
        return c.setNull();
    const QString s = c.text(0);
    const auto match = nthMatch(patternOf(c, 1, 4), s, positionArgument(c, 2), occurrenceArgument(c, 3, 1));
    if (!match.hasMatch())
        return c.setNull();
    // Group 0, taken when the sixth argument is absent, is the whole match.
    const int group = c.count() > 5 ? static_cast<int>(c.integer(5, 0, 9)) : 0;
    c.setText(match.captured(group));
}

void regexpInstr(Call& c)
{
    if (anyNullOf(c, 0, 1))
        return c.setNull();
    const QString s = c.text(0);
    const auto match = nthMatch(patternOf(c, 1, 5), s, positionArgument(c, 2), occurrenceArgument(c, 3, 1));
    if (!match.hasMatch())
        return c.setInteger(0);
    const bool after = c.count() > 4 && c.integer(4, 0, 1) == 1;
    const int group = c.count() > 6 ? static_cast<int>(c.integer(6, 0, 9)) : 0;
    // Offsets are 0-based and the result is 1-based: 'bc' in 'abcd' spans 1 to 3 and gives 2, or 4
    // for the place after it. Qt reports -1 for a group that took no part in the match, which
    // comes out as 0.
    c.setInteger((after ? match.capturedEnd(group) : match.capturedStart(group)) + 1);
}

void regexpCount(Call& c)
{
    if (anyNullOf(c, 0, 1))
        return c.setNull();
    const QString s = c.text(0);
    const QRegularExpression& re = patternOf(c, 1, 3);
    std::int64_t count = 0;
    // Steps through the matches as nthMatch does. A start past the end skips the loop and counts
    // 0.
    for (qsizetype from = positionArgument(c, 2); from <= s.size();) {
        const auto match = re.match(s, from);
        if (!match.hasMatch())
            break;
        ++count;
        from = match.capturedEnd() > match.capturedStart() ? match.capturedEnd() : match.capturedEnd() + 1;
    }
    c.setInteger(count);
}

// The replacement with \1 ... \9 taken from the match.
QString expanded(const QString& replacement, const QRegularExpressionMatch& match)
{
    // \0 gives the whole match, and a group that captured nothing adds nothing. A doubled
    // backslash gives one; a backslash before any other character, or at the end, is copied as it
    // stands.
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar ch = replacement[i];
        if (ch == u'\\' && i + 1 < replacement.size()) {
            const QChar next = replacement[i + 1];
            if (next.isDigit()) {
                out += match.captured(next.digitValue());
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += next;
                ++i;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

// REGEXP_REPLACE(s, pattern [, replacement [, position [, occurrence [,
// match]]]]): occurrence 0 (the default) replaces every match.
void regexpReplace(Call& c)
{
    if (c.isNull(0))
        return c.setNull();
    const QString s = c.text(0);
    // Without a pattern nothing can match, so the text returns unchanged before the position,
    // occurrence and match parameter are looked at.
    if (c.isNull(1))
        return c.setText(s);
    const QString replacement = c.count() > 2 && !c.isNull(2) ? c.text(2) : QString();
    const qsizetype start = positionArgument(c, 3);
    const std::int64_t occurrence = c.count() > 4 ? occurrenceArgument(c, 4, 0) : 0;
    const QRegularExpression& re = patternOf(c, 1, 5);
    // Text before the start is kept untouched. For a start beyond the end, left() gives the whole
    // text, the loop does not run and mid() adds nothing, so s comes back as it was.
    QString out = s.left(start);
    // `copied` marks how much of s is already in `out`, while `from` marks where to search next.
    // They part after a skipped or an empty match, and the next mid() brings in the characters
    // between.
    qsizetype copied = start;
    std::int64_t n = 0;
    for (qsizetype from = start; from <= s.size();) {
        const auto match = re.match(s, from);
        if (!match.hasMatch())
            break;
        ++n;
        // For 'abab', pattern b, replacement X and occurrence 2, the first match only raises n;
        // the second appends 'aba' and 'X' and ends the loop, giving 'abaX'.
        if (occurrence == 0 || n == occurrence) {
            out += s.mid(copied, match.capturedStart() - copied);
            out += expanded(replacement, match);
            copied = match.capturedEnd();
            if (occurrence != 0)
                break;
        }
        from = match.capturedEnd() > match.capturedStart() ? match.capturedEnd() : match.capturedEnd() + 1;
    }
    out += s.mid(copied);
    c.setText(out);
}

// One entry for each number of arguments. The handlers test c.count() before reading most optional
// arguments, so a longer form needs both an entry here and such a test.
const FunctionDefinition kFunctions[] = {
    {"REGEXP_LIKE", 2, regexpLike, true},        {"REGEXP_LIKE", 3, regexpLike, true},
    {"REGEXP_SUBSTR", 2, regexpSubstr, true},    {"REGEXP_SUBSTR", 3, regexpSubstr, true},
    {"REGEXP_SUBSTR", 4, regexpSubstr, true},    {"REGEXP_SUBSTR", 5, regexpSubstr, true},
    {"REGEXP_SUBSTR", 6, regexpSubstr, true},    {"REGEXP_INSTR", 2, regexpInstr, true},
    {"REGEXP_INSTR", 3, regexpInstr, true},      {"REGEXP_INSTR", 4, regexpInstr, true},
    {"REGEXP_INSTR", 5, regexpInstr, true},      {"REGEXP_INSTR", 6, regexpInstr, true},
    {"REGEXP_INSTR", 7, regexpInstr, true},      {"REGEXP_REPLACE", 2, regexpReplace, true},
    {"REGEXP_REPLACE", 3, regexpReplace, true},  {"REGEXP_REPLACE", 4, regexpReplace, true},
    {"REGEXP_REPLACE", 5, regexpReplace, true},  {"REGEXP_REPLACE", 6, regexpReplace, true},
    {"REGEXP_COUNT", 2, regexpCount, true},      {"REGEXP_COUNT", 3, regexpCount, true},
    {"REGEXP_COUNT", 4, regexpCount, true},
};

} // namespace

std::span<const FunctionDefinition> regexpFunctions()
{
    return kFunctions;
}

} // namespace norva::db::sqlite
