/*
 * Turns the token list of a whole statement into something an engine can act on: ranges of
 * sub-statements, a sequence definition, session settings or role names. Wrong shapes end in a
 * DatabaseError carrying an Oracle code. The readers share one convention: the index rests on a
 * significant token or has reached the limit, and each step forward goes through nextSignificant.
 * Those that read a single statement take their limit from singleStatementEnd first, so a closing
 * ';' is not mistaken for an option. blockStatements builds on splitStatements, while normalized
 * rewrites the tokens instead of reading a meaning from them.
 */
#include "dialect_rules.h"

#include "platform/db/errors.h"

// Statement-level readers of the Oracle dialect, shared by both engines'
// translators: they read what a statement says, each engine writes it.

namespace norva::db::sqlite::rules {

using Kind = SqlToken::Kind;

namespace {

// An optionally signed integer at `i`; `i` moves past it.
std::int64_t readInteger(const Tokens& t, std::size_t& i, std::size_t end)
{
    bool negative = false;
    // Sign and digits are separate tokens, so blanks may stand between them: "- 5" reads as -5.
    if (i < end && (t[i].isSymbol("-") || t[i].isSymbol("+"))) {
        negative = t[i].isSymbol("-");
        i = nextSignificant(t, i + 1, end);
    }
    bool ok = false;
    // A missing token, a word and a number such as 1.5 all leave ok false, and so end in the same
    // error.
    const std::int64_t value = i < end && t[i].is(Kind::Number) ? t[i].text.toLongLong(&ok) : 0;
    if (!ok)
        throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
    i = nextSignificant(t, i + 1, end);
    // The digits were parsed without their sign, so the value is at most 9223372036854775807 and
    // negating it cannot overflow.
    return negative ? -value : value;
}

// The keyword pair at `i` (START WITH, INCREMENT BY); `i` moves past it.
bool takeWords(const Tokens& t, std::size_t& i, std::size_t end, const char* first, const char* second)
{
    // False leaves `i` where it was, so the caller can test the same token against its next
    // option.
    if (i >= end || !t[i].isWord(first))
        return false;
    // Once the first word has matched there is no way back: a missing second word is an error, not
    // a false.
    const std::size_t next = nextSignificant(t, i + 1, end);
    if (next >= end || !t[next].isWord(second))
        throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
    i = nextSignificant(t, next + 1, end);
    return true;
}

} // namespace

// Splits [begin, end) at the ';' outside parentheses and BEGIN/CASE ... END.
std::vector<Range> splitStatements(const Tokens& t, std::size_t begin, std::size_t end)
{
    // For "a; b;" this gives three ranges: a, b and an empty one after the last ';'. Callers have
    // to skip pieces that hold nothing significant, as blockStatements does.
    std::vector<Range> pieces;
    int parens = 0;
    // CASE shares the counter with BEGIN because both close with END. Without it, the END of a
    // CASE expression would be taken off an enclosing BEGIN, and the next ';' inside that block
    // would split it.
    int blocks = 0;
    std::size_t start = begin;
    for (std::size_t i = begin; i < end; ++i) {
        const SqlToken& tok = t[i];
        if (tok.isSymbol("("))
            ++parens;
        else if (tok.isSymbol(")"))
            --parens;
        else if (tok.isWord("BEGIN") || tok.isWord("CASE"))
            ++blocks;
        else if (tok.isWord("END"))
            --blocks;
        else if (tok.isSymbol(";") && parens == 0 && blocks == 0) {
            // The range stops before the ';', which belongs to neither piece.
            pieces.push_back({start, i});
            start = i + 1;
        }
    }
    // What follows the last ';' is a piece as well, so a statement without a closing ';' is not
    // lost.
    pieces.push_back({start, end});
    return pieces;
}

// Constructs of Oracle this engine does not run: refused by name rather
// than with SQLite's syntax error.
void refuseUnsupported(const Tokens& t, std::size_t begin, std::size_t end)
{
    const std::size_t head = nextSignificant(t, begin, end);
    // MERGE is tested only as the first word, which leaves the name free for use further inside a
    // statement.
    if (head < end && t[head].isWord("MERGE"))
        throwUnsupported(QStringLiteral("MERGE"));
    for (std::size_t i = head; i < end; i = nextSignificant(t, i + 1, end)) {
        const std::size_t next = nextSignificant(t, i + 1, end);
        const SqlToken* following = next < end ? &t[next] : nullptr;
        // Quoted identifiers and strings are of another kind, so "PRIOR" in quotes passes. The
        // last significant token has no follower and needs no check, since the constructs below
        // take at least two tokens.
        if (!following || !t[i].is(Kind::Identifier))
            continue;
        if (t[i].isWord("CONNECT") && following->isWord("BY")) {
            // Only the row generator CONNECT BY LEVEL <= n (dialect_forms.cpp).
            const std::size_t what = nextSignificant(t, next + 1, end);
            if (what >= end || !(t[what].isWord("LEVEL") || t[what].isWord("ROWNUM")))
                throwUnsupported(QStringLiteral("CONNECT BY"));
        }
        // The words are refused wherever they stand, so a CREATE SEQUENCE with START WITH would be
        // refused too. That statement must go to readCreateSequence without passing through here.
        if (t[i].isWord("START") && following->isWord("WITH"))
            throwUnsupported(QStringLiteral("START WITH"));
        if (t[i].isWord("PRIOR"))
            throwUnsupported(QStringLiteral("CONNECT BY PRIOR"));
        // The bracket is what tells the clause from a column that happens to be called pivot. The
        // string after INTERVAL below does the same job.
        if ((t[i].isWord("PIVOT") || t[i].isWord("UNPIVOT")) && following->isSymbol("("))
            throwUnsupported(t[i].text.toUpper());
        if (t[i].isWord("INTERVAL") && following->is(Kind::String))
            throwUnsupported(QStringLiteral("INTERVAL literals"));
    }
}

// `begin` is the index of the BEGIN token itself. For BEGIN a; NULL; b; END; the result is the
// ranges of a and b.
std::vector<Range> blockStatements(const Tokens& t, std::size_t begin)
{
    // The end is found from the back: one optional ';', then END. A label after END is therefore
    // refused, as is a list where END does not come after `begin`.
    std::size_t last = previousSignificant(t, t.size());
    if (last != noToken && t[last].isSymbol(";"))
        last = previousSignificant(t, last);
    if (last == noToken || last <= begin || !t[last].isWord("END"))
        throw DatabaseError(QStringLiteral("PLS-00103: Encountered the end of input: a block ends with END;"));
    std::vector<Range> statements;
    // `last` is the closing END and stays outside the range, so splitStatements does not count it
    // against a BEGIN it has not seen. The empty piece after the final ';' is dropped just below.
    for (const Range& piece : splitStatements(t, begin + 1, last)) {
        const std::size_t first = nextSignificant(t, piece.first, piece.second);
        if (first >= piece.second)
            continue;
        const SqlToken& head = t[first];
        // Only a lone NULL is dropped as the statement that does nothing. A block holding nothing
        // else gives an empty list, not an error.
        if (head.isWord("NULL") && nextSignificant(t, first + 1, piece.second) >= piece.second)
            continue;
        if (head.isWord("BEGIN") || head.isWord("DECLARE"))
            throw DatabaseError(QStringLiteral("PLS-00103: nested blocks are not supported"));
        if (head.isWord("COMMIT") || head.isWord("ROLLBACK") || head.isWord("SAVEPOINT"))
            throw DatabaseError(
                QStringLiteral("PLS-00103: %1 is not supported inside a block").arg(head.text.toUpper()));
        // The piece goes out as it was split, leading blanks included, so its first token need not
        // be significant.
        statements.push_back(piece);
    }
    return statements;
}

// Index of the ';' that ends a single statement, or end. Anything
// significant after it is a second statement, which Oracle refuses too.
std::size_t singleStatementEnd(const Tokens& t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isSymbol(";"))
            continue;
        // Blanks after the ';' are accepted, but a second ';' counts as significant and is
        // refused.
        if (nextSignificant(t, i + 1, t.size()) < t.size())
            throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
        return i;
    }
    return t.size();
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [CACHE n | NOCACHE]
// and the options that change nothing here (MINVALUE, CYCLE, ORDER, ...).
SequenceDefinition readCreateSequence(const Tokens& t, std::size_t sequenceKeyword)
{
    // With this limit the option loop below ends at the ';' and never meets it.
    const std::size_t end = singleStatementEnd(t);
    std::size_t i = nextSignificant(t, sequenceKeyword + 1, end);
    if (i >= end || !isName(t[i]))
        throw DatabaseError(QStringLiteral("ORA-02277: invalid sequence name"));
    const NameChain chain = readNameChain(t, i, end);
    SequenceDefinition result;
    result.name = chain.qualified();
    i = nextSignificant(t, chain.end, end);
    // Options may come in any order, and a repeated one overrides the earlier. Each branch either
    // moves `i` forward or throws, which is what ends the loop. An option left out keeps the value
    // SequenceDefinition starts with.
    while (i < end) {
        if (takeWords(t, i, end, "START", "WITH")) {
            result.start = readInteger(t, i, end);
        } else if (takeWords(t, i, end, "INCREMENT", "BY")) {
            result.increment = readInteger(t, i, end);
        } else if (t[i].isWord("CACHE")) {
            i = nextSignificant(t, i + 1, end);
            result.cache = static_cast<int>(readInteger(t, i, end));
        } else if (t[i].isWord("MINVALUE") || t[i].isWord("MAXVALUE")) {
            i = nextSignificant(t, i + 1, end);
            // The bound is read only to check that it is an integer and to step past it; the value
            // is dropped.
            readInteger(t, i, end);
        } else if (t[i].isWord("NOCACHE") || t[i].isWord("NOMINVALUE") || t[i].isWord("NOMAXVALUE")
                   || t[i].isWord("CYCLE") || t[i].isWord("NOCYCLE") || t[i].isWord("ORDER")
                   || t[i].isWord("NOORDER")) {
            // NOCACHE is stored as a cache of one value, which passes the check after the loop,
            // while a written CACHE 0 fails it.
            if (t[i].isWord("NOCACHE"))
                result.cache = 1;
            i = nextSignificant(t, i + 1, end);
        } else {
            throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
        }
    }
    // Checked after the loop, so the test sees the value that finally holds when the option is
    // repeated.
    if (result.increment == 0)
        throw DatabaseError(QStringLiteral("ORA-04002: INCREMENT must be a non-zero integer"));
    if (result.cache < 1)
        throw DatabaseError(QStringLiteral("ORA-04010: the number of values to CACHE must be greater than 1"));
    return result;
}

// ALTER SESSION SET NLS_X = value [NLS_Y = value ...]: the settings in
// their order.
std::vector<std::pair<QString, QString>> readAlterSession(const Tokens& t, std::size_t set)
{
    const std::size_t end = singleStatementEnd(t);
    std::vector<std::pair<QString, QString>> result;
    std::size_t i = nextSignificant(t, set + 1, end);
    while (i < end) {
        if (!t[i].is(Kind::Identifier))
            throw DatabaseError(QStringLiteral("ORA-00922: missing or invalid option"));
        const QString name = t[i].text.toUpper();
        const std::size_t equals = nextSignificant(t, i + 1, end);
        if (equals >= end || !t[equals].isSymbol("="))
            throw DatabaseError(QStringLiteral("ORA-02248: invalid option for ALTER SESSION"));
        // The value: a literal, or words up to the next NAME = (AMERICAN,
        // BRAZILIAN PORTUGUESE).
        std::size_t k = nextSignificant(t, equals + 1, end);
        QString value;
        if (k < end && t[k].is(Kind::String)) {
            value = dequote(t[k].text);
            k = nextSignificant(t, k + 1, end);
        } else {
            QStringList words;
            while (k < end) {
                // One token of look-ahead finds where a value ends. In NLS_LANGUAGE = BRAZILIAN
                // PORTUGUESE NLS_SORT = BINARY, PORTUGUESE is followed by a name and is kept;
                // NLS_SORT is followed by '=' and stops the loop, so `k` already rests on the next
                // setting.
                const std::size_t after = nextSignificant(t, k + 1, end);
                if (after < end && t[after].isSymbol("="))
                    break;
                words << t[k].text;
                k = after;
            }
            value = words.join(u' ');
        }
        // One name outside NLS_ refuses the whole statement: the settings collected before it are
        // not returned.
        if (!name.startsWith(u"NLS_"))
            throwUnsupported(QStringLiteral("ALTER SESSION SET %1").arg(name));
        result.emplace_back(name, value);
        i = k;
    }
    // Reached when nothing significant follows SET.
    if (result.empty())
        throw DatabaseError(QStringLiteral("ORA-00922: missing or invalid option"));
    return result;
}

// The tokens as the rules read them: a dotted name written with blanks
// around its dots (SCHEMA . TABLE) closed up, and Oracle's outer join
// marker ( + ) as one token.
Tokens normalized(const Tokens& t)
{
    const std::size_t n = t.size();
    // Filled from the back in one pass. The extra entry next[n] = n lets the code below look up
    // next[i + 1] even for the last token.
    std::vector<std::size_t> next(n + 1, n); // next significant at or after i
    for (std::size_t i = n; i-- > 0;)
        next[i] = isSignificant(t[i]) ? i : next[i + 1];
    const auto nameOrStar = [&](std::size_t i) { return i < n && (isName(t[i]) || t[i].isSymbol("*")); };

    Tokens out;
    out.reserve(n);
    std::size_t last = noToken;   // last significant token of `out`
    std::size_t before = noToken; // the one before it
    for (std::size_t i = 0; i < n; ++i) {
        const SqlToken& tok = t[i];
        if (!isSignificant(tok)) {
            const std::size_t ahead = next[i];
            // Blanks before a dot go only when a name or * follows the dot, so a dot that is not
            // part of a dotted name keeps its spacing.
            const bool beforeDot = last != noToken && isName(out[last]) && ahead < n && t[ahead].isSymbol(".")
                && nameOrStar(next[ahead + 1]);
            // The same test seen from behind the dot. It needs two tokens of history: `last` must
            // be the dot and `before` the name in front of it. For SCHEMA . TABLE the first blank
            // falls to beforeDot and the second to afterDot.
            const bool afterDot = last != noToken && out[last].isSymbol(".") && before != noToken
                && isName(out[before]) && nameOrStar(ahead);
            if (!beforeDot && !afterDot)
                out.push_back(tok);
            continue;
        }
        if (tok.isSymbol("(")) {
            const std::size_t plus = next[i + 1];
            // When no token follows the bracket, `close` becomes n too, so the first test below
            // keeps both lookups inside the list.
            const std::size_t close = plus < n ? next[plus + 1] : n;
            if (close < n && t[plus].isSymbol("+") && t[close].isSymbol(")")) {
                out.push_back(makeToken(Kind::Symbol, QString::fromLatin1(kOuterJoinMarker)));
                before = last;
                last = out.size() - 1;
                // Jumps to the ')' so that the loop goes on after it; the three tokens and the
                // blanks between them become one.
                i = close;
                continue;
            }
        }
        out.push_back(tok);
        before = last;
        last = out.size() - 1;
    }
    return out;
}

namespace {

// Quotes are taken off; an unquoted password keeps its letters exactly as typed.
QString secretText(const SqlToken& t)
{
    if (t.is(Kind::QuotedIdentifier) || t.is(Kind::String))
        return dequote(t.text);
    return t.text;
}

} // namespace

// Reads name [IDENTIFIED BY password], repeated after commas. "a IDENTIFIED BY x, b" gives a with
// the password x and b with none. An empty list and a trailing comma both fail, because each turn
// of the loop starts by demanding a name.
std::vector<RoleToSet> readSetRole(const Tokens& t, std::size_t roleKeyword)
{
    const std::size_t end = singleStatementEnd(t);
    std::vector<RoleToSet> result;
    std::size_t i = nextSignificant(t, roleKeyword + 1, end);
    for (;;) {
        if (i >= end || !isName(t[i]))
            throw DatabaseError(QStringLiteral("ORA-01937: missing or invalid role name"));
        // No password is nullopt, which stays distinct from an empty one.
        RoleToSet set{namePart(t[i]).name, std::nullopt};
        i = nextSignificant(t, i + 1, end);
        if (i < end && t[i].isWord("IDENTIFIED")) {
            const std::size_t by = nextSignificant(t, i + 1, end);
            const std::size_t secret = by < end ? nextSignificant(t, by + 1, end) : end;
            const bool valid = by < end && t[by].isWord("BY") && secret < end
                && (isName(t[secret]) || t[secret].is(Kind::String) || t[secret].is(Kind::Number));
            // The message names the role and leaves the password text out.
            if (!valid)
                throw DatabaseError(
                    QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(set.role));
            set.password = secretText(t[secret]);
            i = nextSignificant(t, secret + 1, end);
        }
        result.push_back(std::move(set));
        if (i >= end)
            return result;
        if (!t[i].isSymbol(","))
            throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
        i = nextSignificant(t, i + 1, end);
    }
}

} // namespace norva::db::sqlite::rules
