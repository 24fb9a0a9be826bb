/*
 * One scanner, scanSql, cuts the text into extents that follow each other without gaps, and hands
 * each to a visitor. tokenizeSql copies every extent into a token, so the tokens' texts joined
 * give the source again, while parseSqlParameters copies just the parameter names. The order of
 * the scanner's tests decides what a character means, so comments and literals are recognised
 * before names and symbols. An unclosed construct throws out of either function, and no partial
 * result is returned.
 */
#include "sql_tokenizer.h"

#include "errors.h"

namespace norva::db {

namespace {

// Digits, # and $ continue a name but cannot begin one, so a leading # or $ comes out as a Symbol
// of its own.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$'; }

// Two-character operators that must stay one token.
bool isTwoCharSymbol(QChar a, QChar b)
{
    // Without these pairs a rewrite could put a blank between the two halves. := gets this far
    // because = cannot begin a parameter name.
    static const char* const pairs[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>"};
    for (const char* p : pairs) {
        if (a == QLatin1Char(p[0]) && b == QLatin1Char(p[1]))
            return true;
    }
    return false;
}

// Scans a run closed by `quote`, where a doubled quote stands for itself.
// Returns the index after the closing quote, or -1 when it never closes.
qsizetype scanQuoted(const QString& sql, qsizetype start, QChar quote)
{
    // `start` is the opening quote. In 'it''s' the quote at 3 is followed by another, so the scan
    // jumps to 5 and stops at the quote at 6, returning 7.
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

// The end of Oracle's alternative quoting q'<d>...<d>' whose ' is at
// `quote`, the closing delimiter being the partner of [ { ( < or the same
// character. -1 when it never closes; throws for a blank delimiter, which
// Oracle does not allow.
qsizetype scanAlternativeQuoted(const QString& sql, qsizetype quote)
{
    if (quote + 1 >= sql.size() || sql[quote + 1].isSpace())
        throw DatabaseError(QStringLiteral("ORA-00911: invalid character: q'...' needs a quote delimiter"));
    const QChar open = sql[quote + 1];
    QChar close = open;
    if (open == u'[')
        close = u']';
    else if (open == u'{')
        close = u'}';
    else if (open == u'(')
        close = u')';
    else if (open == u'<')
        close = u'>';
    // The closing delimiter counts only with a ' right after it: q'[a]b]' passes the first ] and
    // ends at the second. Doubled quotes have no special meaning here.
    for (qsizetype i = quote + 2; i + 1 < sql.size(); ++i) {
        if (sql[i] == close && sql[i + 1] == u'\'')
            return i + 2;
    }
    return -1;
}

// Index of the ' of q'...' or nq'...' starting at `i`, or -1.
qsizetype alternativeQuoteAt(const QString& sql, qsizetype i)
{
    // The bounds check lets the tests below look ahead near the end of the text; either letter
    // case of the prefix is accepted.
    const auto is = [&](qsizetype k, char16_t lower) {
        return k < sql.size() && sql[k].toLower() == QChar(lower);
    };
    if (is(i, u'q') && i + 1 < sql.size() && sql[i + 1] == u'\'')
        return i + 1;
    if (is(i, u'n') && is(i + 1, u'q') && i + 2 < sql.size() && sql[i + 2] == u'\'')
        return i + 2;
    return -1;
}

} // namespace

bool SqlToken::isWord(const char* word) const
{
    // A quoted identifier or a literal is refused by its kind, so a column named "END" is never
    // taken for the keyword.
    if (kind != Kind::Identifier && kind != Kind::Symbol)
        return false;
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(const char* symbol) const
{
    return kind == Kind::Symbol && text == QLatin1String(symbol);
}

namespace {

// Walks the text once, handing each token's kind and extent to `visit`
// without copying anything; both the tokenizer and the parameter scan use it.
template <typename Visit>
void scanSql(const QString& sql, Visit&& visit)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // At the end of the text this is a null character, which fails the two-character tests
        // below without further bounds checks.
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        const qsizetype start = i;
        SqlToken::Kind kind = SqlToken::Kind::Symbol;

        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            kind = SqlToken::Kind::Whitespace;
        } else if (c == u'-' && next == u'-') {
            // The line feed is left for the following whitespace token, so dropping the comment
            // token does not join two lines.
            while (i < n && sql[i] != u'\n')
                ++i;
            kind = SqlToken::Kind::Comment;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                throw DatabaseError(QStringLiteral("Unterminated comment in SQL statement"));
            i = close + 2;
            kind = SqlToken::Kind::Comment;
        } else if (const qsizetype quote = alternativeQuoteAt(sql, i); quote >= 0) {
            // Tested ahead of names, or the q would be read as an identifier and the delimiters as
            // SQL. A name that merely ends in q is not affected, because the identifier branch has
            // consumed it whole.
            const qsizetype end = scanAlternativeQuoted(sql, quote);
            if (end < 0)
                throw DatabaseError(QStringLiteral("Unterminated string literal in SQL statement"));
            i = end;
            kind = SqlToken::Kind::String;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype end = scanQuoted(sql, i, c);
            if (end < 0) {
                throw DatabaseError(c == u'\''
                                        ? QStringLiteral("Unterminated string literal in SQL statement")
                                        : QStringLiteral("Unterminated quoted identifier in SQL statement"));
            }
            i = end;
            kind = c == u'\'' ? SqlToken::Kind::String : SqlToken::Kind::QuotedIdentifier;
        } else if (c == u':' && (isIdentPart(next) && next != u'#' && next != u'$')) {
            // Past the colon a digit may come first, which admits :1, and the name may go on with
            // # or $.
            ++i;
            while (i < n && isIdentPart(sql[i]))
                ++i;
            kind = SqlToken::Kind::Parameter;
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(sql[i]))
                ++i;
            kind = SqlToken::Kind::Identifier;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                // Looks ahead with j and moves i only once a digit is found: 1E-3 is one number,
                // but 1em gives the number 1 and the identifier em.
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            kind = SqlToken::Kind::Number;
        } else if (isTwoCharSymbol(c, next)) {
            i += 2;
        } else {
            ++i;
        }
        // Each branch has moved i past start, so no extent is empty and the loop ends.
        visit(kind, start, i);
    }
}

} // namespace

std::vector<SqlToken> tokenizeSql(const QString& sql)
{
    std::vector<SqlToken> tokens;
    scanSql(sql, [&](SqlToken::Kind kind, qsizetype start, qsizetype end) {
        tokens.push_back(SqlToken{kind, sql.mid(start, end - start), static_cast<int>(start)});
    });
    return tokens;
}

QStringList parseSqlParameters(const QString& sql)
{
    QStringList names;
    scanSql(sql, [&](SqlToken::Kind kind, qsizetype start, qsizetype end) {
        if (kind != SqlToken::Kind::Parameter)
            return;
        // Skips the colon. The first spelling is the one kept: :Id followed by :ID yields just Id.
        const QString name = sql.mid(start + 1, end - start - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    });
    return names;
}

} // namespace norva::db
