/*
 * Gives the rewrites their common ground for reading a statement as a flat list of tokens and
 * writing it back. matchBrackets builds a table of partners, and nextAtLevel uses it to step over
 * nested parts, which is how the block, AND and comma readers stay on one level. A rewrite builds
 * a new list with the append functions, and render turns the final list into text. A partner
 * table, and any index or range, holds only for the list it was made from, so after a change they
 * must be computed again.
 */
#include "dialect_rules.h"

#include "platform/db/errors.h"

#include <QSet>

#include <algorithm>

namespace norva::db::sqlite::rules {

using Kind = SqlToken::Kind;

std::vector<std::size_t> matchBrackets(const Tokens& t)
{
    // Brackets and CASE share one stack. In ( CASE x ) END the ')' finds CASE on top and stays
    // without a partner, END then pairs with CASE, and the '(' is left with noToken.
    std::vector<std::size_t> partner(t.size(), noToken);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const SqlToken& tok = t[i];
        if (tok.isSymbol("(") || tok.isWord("CASE")) {
            open.push_back(i);
        } else if (tok.isSymbol(")") || tok.isWord("END")) {
            // A ')' closes only a '(' and END only a CASE; a stray closer
            // leaves the opener waiting for its own.
            const bool paren = tok.isSymbol(")");
            // BEGIN is not put on the stack, so the END of a BEGIN block has no partner unless a
            // CASE is open; readers use that to tell the two kinds of END apart.
            if (!open.empty() && t[open.back()].isSymbol("(") == paren) {
                partner[i] = open.back();
                partner[open.back()] = i;
                open.pop_back();
            }
        }
    }
    return partner;
}

void checkNesting(const Tokens& t)
{
    int depth = 0;
    for (const SqlToken& tok : t) {
        if (tok.isSymbol("(") || tok.isWord("CASE")) {
            // Level 200 still passes and level 201 throws. Brackets and CASE count together.
            if (++depth > kMaxNesting)
                throwUnsupported(QStringLiteral("expressions nested more than %1 levels deep").arg(kMaxNesting));
        } else if ((tok.isSymbol(")") || tok.isWord("END")) && depth > 0) {
            // Stray closers are not counted below zero, as a negative depth would let later
            // nesting go deeper than the limit.
            --depth;
        }
    }
}

std::size_t nextAtLevel(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t i, std::size_t end)
{
    // The jump is made only from an opener. From a closer the walk simply steps on and leaves the
    // bracket around it, so a caller that must stay inside has to bound `end` or test for closers
    // itself.
    if (i < end && partner[i] != noToken && partner[i] > i)
        i = partner[i];
    return nextSignificant(t, i + 1, end);
}

namespace {

bool isCompoundOperator(const SqlToken& t)
{
    return t.isWord("UNION") || t.isWord("INTERSECT") || t.isWord("EXCEPT") || t.isWord("MINUS");
}

bool followedBy(const Tokens& t, std::size_t i, const char* word)
{
    const std::size_t next = nextSignificant(t, i + 1, t.size());
    return next < t.size() && t[next].isWord(word);
}

} // namespace

// Takes the nearest clause start behind `clause`, whatever the order of the fields. With WHERE at
// 10, ORDER at 18 and the end at 25, the WHERE clause ends at 18 and the ORDER clause at 25.
std::size_t QueryBlock::clauseEnd(std::size_t clause) const
{
    std::size_t best = end;
    for (std::size_t c : {from, where, group, having, order}) {
        if (c != noToken && c > clause && c < best)
            best = c;
    }
    return best;
}

std::vector<QueryBlock> queryBlocks(const Tokens& t, const std::vector<std::size_t>& partner)
{
    std::vector<QueryBlock> blocks;
    const std::size_t n = t.size();
    // Every SELECT token starts a block, nested ones included, so blocks come out in the order of
    // their SELECT and an inner block lies within the range of its outer one.
    for (std::size_t s = 0; s < n; ++s) {
        if (!t[s].isWord("SELECT"))
            continue;
        QueryBlock b;
        b.select = s;
        const std::size_t before = previousSignificant(t, s);
        if (before != noToken) {
            // Looks back past the ALL of UNION ALL to reach the operator. This marks the later
            // parts of a compound; the scan below marks a part that has an operator after it.
            const std::size_t operatorAt = t[before].isWord("ALL") ? previousSignificant(t, before) : before;
            b.compound = operatorAt != noToken && isCompoundOperator(t[operatorAt]);
        }
        std::size_t i = nextSignificant(t, s + 1, n);
        if (i < n && (t[i].isWord("DISTINCT") || t[i].isWord("UNIQUE")))
            b.distinct = i;
        // Scans the block's own level: a bracket is skipped whole, and a
        // closer met here belongs to a bracket around the block.
        for (; i < n; i = nextAtLevel(t, partner, i, n)) {
            const SqlToken& tok = t[i];
            // An END without a partner does not end the block, while the END of a CASE around the
            // subquery does.
            if (tok.isSymbol(")") || tok.isSymbol(";") || (tok.isWord("END") && partner[i] != noToken))
                break;
            // The block stops at the operator, so an ORDER BY written after a UNION is recorded on
            // the last SELECT, although it sorts the whole compound.
            if (isCompoundOperator(tok)) {
                b.compound = true;
                break;
            }
            // The first hit of each clause is kept; a later FROM at the same level, as in IS
            // DISTINCT FROM, does not replace it.
            if (tok.isWord("FROM") && b.from == noToken)
                b.from = i;
            else if (tok.isWord("WHERE") && b.where == noToken)
                b.where = i;
            else if (tok.isWord("GROUP") && followedBy(t, i, "BY") && b.group == noToken)
                b.group = i;
            else if (tok.isWord("HAVING") && b.having == noToken)
                b.having = i;
            else if (tok.isWord("ORDER") && followedBy(t, i, "BY") && b.order == noToken)
                b.order = i;
        }
        b.end = std::min(i, n);
        blocks.push_back(b);
    }
    return blocks;
}

void rewriteBlocksInnermostFirst(Tokens& t, BlockRewrite rewrite)
{
    for (bool changed = true; changed;) {
        changed = false;
        const std::vector<std::size_t> partner = matchBrackets(t);
        std::vector<QueryBlock> blocks = queryBlocks(t, partner);
        // An inner SELECT stands behind the SELECT that contains it, so descending positions put
        // inner blocks first.
        std::sort(blocks.begin(), blocks.end(),
                  [](const QueryBlock& a, const QueryBlock& b) { return a.select > b.select; });
        for (const QueryBlock& b : blocks) {
            // The result replaces the whole statement, which makes `partner` and `blocks` stale;
            // hence the break and a fresh start. A rewrite must give nothing for a block it has
            // already handled, or this loop would not end.
            if (std::optional<Tokens> rewritten = rewrite(t, partner, b)) {
                t = std::move(*rewritten);
                changed = true;
                break;
            }
        }
    }
}

std::vector<Range> conjuncts(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t begin,
                             std::size_t end)
{
    std::vector<Range> parts;
    std::size_t start = begin;
    int betweens = 0;
    for (std::size_t i = nextSignificant(t, begin, end); i < end; i = nextAtLevel(t, partner, i, end)) {
        if (t[i].isWord("BETWEEN")) {
            ++betweens;
        } else if (t[i].isWord("AND")) {
            // Each BETWEEN uses up one AND. In a BETWEEN 1 AND 5 AND b = 2 the first AND is passed
            // over and the second splits, giving a BETWEEN 1 AND 5 and b = 2.
            if (betweens > 0) {
                --betweens;
                continue;
            }
            parts.push_back(trimmed(t, {start, i}));
            start = i + 1;
        }
    }
    parts.push_back(trimmed(t, {start, end}));
    return parts;
}

std::vector<Range> commaSeparated(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t begin,
                                  std::size_t end)
{
    std::vector<Range> parts;
    std::size_t start = begin;
    for (std::size_t i = nextSignificant(t, begin, end); i < end; i = nextAtLevel(t, partner, i, end)) {
        if (t[i].isSymbol(",")) {
            parts.push_back(trimmed(t, {start, i}));
            start = i + 1;
        }
    }
    // The last piece is added even when it is empty, so the result has at least one range: f()
    // gives one empty range, not none. Callers that care compare `first` with `second`.
    parts.push_back(trimmed(t, {start, end}));
    return parts;
}

Range trimmed(const Tokens& t, Range r)
{
    // A range of nothing but blanks comes back empty, with both ends equal, so it can still be
    // appended and adds nothing.
    const std::size_t first = nextSignificant(t, r.first, r.second);
    if (first >= r.second)
        return {first, first};
    const std::size_t last = previousSignificant(t, r.second, first);
    // The end is exclusive, one past the last significant token; if none is found behind `first`,
    // the range is that single token.
    return {first, last == noToken ? first + 1 : last + 1};
}

// The range is half open and needs begin <= end. `out` and `t` must be different lists, since
// inserting a vector's own elements into it is undefined.
void append(Tokens& out, const Tokens& t, std::size_t begin, std::size_t end)
{
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(begin),
               t.begin() + static_cast<std::ptrdiff_t>(end));
}

void append(Tokens& out, const Tokens& t, Range r)
{
    append(out, t, r.first, r.second);
}

void appendSql(Tokens& out, const char* sql)
{
    // The piece goes through the tokenizer, so later rules see its words and brackets like those
    // of the statement. A piece may leave brackets open for a later one to close.
    const Tokens pieces = tokenizeSql(QString::fromLatin1(sql));
    out.insert(out.end(), pieces.begin(), pieces.end());
}

SqlToken word(const char* text)
{
    return wordToken(QString::fromLatin1(text));
}

// Takes the bare value and adds the quotes here; callers pass L, not 'L'.
SqlToken literal(const QString& text)
{
    return makeToken(Kind::String, quoteLiteral(text));
}

namespace {

bool isWordChar(QChar c)
{
    // The ? counts as a word character because SQLite reads ?1 as a numbered parameter, so a ? and
    // a digit must not be joined.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'?';
}

// True when a text ending in `last` followed by `next` with nothing between
// would not read back as the two tokens.
bool needsBlank(QChar last, const QString& next)
{
    if (next.isEmpty())
        return false;
    const QChar first = next.front();
    if (isWordChar(last) && isWordChar(first))
        return true;
    if ((last == u'-' && first == u'-') || (last == u'/' && first == u'*') || (last == u'*' && first == u'/'))
        return true;
    // Two texts side by side would read as one: 'a' and 'b' glued give 'a''b', a single literal
    // with a quote in it.
    if ((last == u'\'' && first == u'\'') || (last == u'"' && first == u'"'))
        return true;
    // <, >, !, =, |, : glued to the next symbol could form <=, <>, ||, :=...
    static const QString joining = QStringLiteral("<>!=|:");
    // Both sides must be in the set: < before = gets a blank, < before a digit does not. This may
    // separate more than needed, which does no harm to the SQL.
    return joining.contains(last) && joining.contains(first);
}

} // namespace

QString render(const Tokens& t)
{
    QString text;
    for (const SqlToken& tok : t) {
        // The rules put blanks around what they write: one is enough.
        if (tok.is(Kind::Whitespace) && (text.isEmpty() || text.back().isSpace()))
            continue;
        // Rules need not write blanks themselves: SELECT followed directly by 1 comes out as
        // SELECT 1, while a name followed by a bracket stays closed up.
        if (!text.isEmpty() && needsBlank(text.back(), tok.text))
            text += u' ';
        text += tok.text;
    }
    // Trailing blanks are cut only when the last token is whitespace; a last token of another kind
    // keeps its text as it is.
    while (!text.isEmpty() && text.back().isSpace() && !t.empty() && t.back().is(Kind::Whitespace))
        text.chop(1);
    return text;
}

bool isKeyword(const SqlToken& t)
{
    // The set is built once, on the first call, and C++ makes that initialisation thread-safe. The
    // words must be in upper case, since the lookup uses the token's upper-case text.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w :
             {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN", "EXISTS", "THEN",
              "ELSE", "WHEN", "ON", "BY", "AS", "VALUES", "SET", "DISTINCT", "UNIQUE", "ALL", "ANY", "SOME",
              "UNION", "EXCEPT", "INTERSECT", "MINUS", "HAVING", "CASE", "END", "ESCAPE", "INTO", "JOIN",
              "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "NATURAL", "FULL", "USING", "ORDER", "GROUP",
              "LIMIT", "OFFSET", "RETURNING", "RETURN", "DEFAULT", "CHECK", "PRIOR", "START", "CONNECT",
              "WITH", "ASC", "DESC", "NULLS", "OVER", "PARTITION", "ROWS", "RANGE", "PRECEDING",
              "FOLLOWING", "UNBOUNDED", "UPDATE", "DELETE", "INSERT", "CREATE", "TABLE", "INDEX", "VIEW",
              "DROP", "ALTER", "ADD", "MODIFY", "CONSTRAINT", "PRIMARY", "FOREIGN", "REFERENCES",
              "COLLATE", "GLOB", "REGEXP", "MATCH", "FOR", "OF", "NOWAIT", "BEGIN", "DECLARE", "IF", "TO",
              "GRANT", "REVOKE", "COMMIT", "ROLLBACK", "SAVEPOINT", "INCREMENT", "MINVALUE", "MAXVALUE",
              "CACHE", "IDENTIFIED", "ELSIF", "LOOP", "WHILE", "EXIT"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    // The kind is tested first, so a text literal that happens to spell a keyword is not taken for
    // one.
    return t.kind == Kind::Identifier && words.contains(t.text.toUpper());
}

void throwUnsupported(const QString& feature)
{
    throw DatabaseError(QStringLiteral("ORA-03001: unimplemented feature: %1").arg(feature));
}

} // namespace norva::db::sqlite::rules
