/*
 * Helpers that walk a token vector by index, and turn tokens and names to and from text. Bracket
 * and CASE matching share two depth-counting walks, one forward and one backward, which differ
 * only in the predicates passed in. Searches answer with noToken or with the range's end, so
 * callers must test the result before indexing with it.
 */
#include "sql_tokens.h"

#include <QStringList>

namespace norva::db {

using Kind = SqlToken::Kind;

bool isSignificant(const SqlToken& t)
{
    return t.kind != Kind::Whitespace && t.kind != Kind::Comment;
}

bool isName(const SqlToken& t)
{
    return t.kind == Kind::Identifier || t.kind == Kind::QuotedIdentifier;
}

SqlToken makeToken(Kind kind, const QString& text)
{
    return SqlToken{kind, text, 0};
}

SqlToken wordToken(const QString& text)
{
    return makeToken(Kind::Identifier, text);
}

SqlToken symbolToken(const char* text)
{
    return makeToken(Kind::Symbol, QString::fromLatin1(text));
}

SqlToken spaceToken()
{
    return makeToken(Kind::Whitespace, QStringLiteral(" "));
}

std::size_t nextSignificant(const SqlTokens& t, std::size_t from, std::size_t end)
{
    while (from < end && !isSignificant(t[from]))
        ++from;
    return from;
}

std::size_t previousSignificant(const SqlTokens& t, std::size_t before, std::size_t begin)
{
    // Decrementing inside the loop keeps `before` exclusive, and an empty range never wraps the
    // unsigned index.
    while (before > begin) {
        --before;
        if (isSignificant(t[before]))
            return before;
    }
    return noToken;
}

namespace {

bool isOpenBracket(const SqlToken& t) { return t.isSymbol("("); }
bool isCloseBracket(const SqlToken& t) { return t.isSymbol(")"); }
bool isCase(const SqlToken& t) { return t.isWord("CASE"); }
bool isEnd(const SqlToken& t) { return t.isWord("END"); }

// The token in [opener, end) that closes the one at `opener`: every opener
// on the way is one level deeper, every closer one level shallower.
template <typename Opens, typename Closes>
std::size_t closerOf(const SqlTokens& t, std::size_t opener, std::size_t end, Opens opens, Closes closes)
{
    // Counting starts on the opener itself, which must therefore satisfy `opens`. For ( a ( b ) )
    // the depth runs 1, 2, 1, 0, and the last bracket is returned.
    int depth = 0;
    for (std::size_t i = opener; i < end; ++i) {
        if (opens(t[i]))
            ++depth;
        else if (closes(t[i]) && --depth == 0)
            return i;
    }
    return noToken;
}

// The same walk backwards from the closer at `closer`.
template <typename Opens, typename Closes>
std::size_t openerOf(const SqlTokens& t, std::size_t closer, Opens opens, Closes closes)
{
    int depth = 0;
    // Starting one past the closer and decrementing in the test visits the closer first and index
    // 0 last, without unsigned wrap.
    for (std::size_t i = closer + 1; i-- > 0;) {
        if (closes(t[i]))
            ++depth;
        else if (opens(t[i]) && --depth == 0)
            return i;
    }
    return noToken;
}

} // namespace

std::size_t matchingClose(const SqlTokens& t, std::size_t open, std::size_t end)
{
    return closerOf(t, open, end, isOpenBracket, isCloseBracket);
}

std::size_t matchingOpen(const SqlTokens& t, std::size_t close)
{
    return openerOf(t, close, isOpenBracket, isCloseBracket);
}

std::size_t matchingEnd(const SqlTokens& t, std::size_t caseIndex)
{
    return closerOf(t, caseIndex, t.size(), isCase, isEnd);
}

std::size_t matchingCase(const SqlTokens& t, std::size_t endIndex)
{
    return openerOf(t, endIndex, isCase, isEnd);
}

QString renderTokens(const SqlTokens& tokens)
{
    QString text;
    for (const SqlToken& t : tokens)
        text += t.text;
    return text;
}

QString dequote(const QString& quoted)
{
    // Oracle's q'[...]' and nq'[...]': the text between the delimiters.
    const qsizetype quote = quoted.indexOf(u'\'');
    // The first ' is at 1 after q and at 2 after nq; the check on the front keeps out identifiers
    // such as "a'b". For q'[ab]', of size 7, this takes 2 characters from position 3.
    if (quoted.size() >= 2 && quote > 0 && quote <= 2 && quoted.front() != u'"')
        return quoted.mid(quote + 2, quoted.size() - quote - 4);
    // The first character tells which quote to undouble, so the text must not be empty: 'it''s'
    // becomes it's.
    const QChar q = quoted.front();
    QString inner = quoted.mid(1, quoted.size() - 2);
    return inner.replace(QString(2, q), QString(q));
}

QString quoteName(const QString& name)
{
    QString escaped = name;
    // An inner quote is doubled so that the result scans as one token: a"b becomes "a""b".
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString quoteLiteral(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QString NameChain::qualified() const
{
    // Quotes are not put back: "a".b gives a.B.
    QStringList names;
    for (const NamePart& p : parts)
        names << p.name;
    return names.join(u'.');
}

NamePart namePart(const SqlToken& t)
{
    // Quoted names keep their case and the others are folded, so emp and "EMP" get the same name
    // while "emp" stays distinct.
    if (t.kind == Kind::QuotedIdentifier)
        return {dequote(t.text), true, t.text};
    return {t.text.toUpper(), false, t.text};
}

NameChain readNameChain(const SqlTokens& t, std::size_t first, std::size_t end)
{
    NameChain chain;
    chain.parts.push_back(namePart(t[first]));
    std::size_t next = first + 1;
    // Testing next + 1 against `end` leaves a trailing dot outside the chain. A.B at 0 to 2 sets
    // `end` to 3.
    while (next + 1 < end && t[next].isSymbol(".") && isName(t[next + 1])) {
        chain.parts.push_back(namePart(t[next + 1]));
        next += 2;
    }
    chain.end = next;
    return chain;
}

std::size_t nameChainStart(const SqlTokens& t, std::size_t last)
{
    // The test for 2 guards the unsigned subtraction. For A.B.C, `last` goes from 4 to 2 to 0.
    while (last >= 2 && t[last - 1].isSymbol(".") && isName(t[last - 2]))
        last -= 2;
    return last;
}

} // namespace norva::db
