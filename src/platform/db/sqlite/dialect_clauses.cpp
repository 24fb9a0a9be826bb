// Clause-level rules: Oracle's (+) outer joins, ROWNUM conditions, and the
// values assigned to typed columns, held to the column's declared type.

#include "dialect_rules.h"

#include "platform/db/errors.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;
using Partners = std::vector<std::size_t>;

// The marker is matched as a single symbol token, so the rewrites below can drop it without
// touching the brackets around it.
bool isMarker(const SqlToken& t)
{
    return t.isSymbol(kOuterJoinMarker);
}

// A quoted identifier is a name even when it is spelled like a keyword; a bare word is one only
// when it is no keyword. This is what tells an alias from the start of the next clause.
bool isNameToken(const SqlToken& t)
{
    return t.is(Kind::QuotedIdentifier) || (t.is(Kind::Identifier) && !isKeyword(t));
}

// The innermost query block holding token `i`, or nullptr.
const QueryBlock* ownerOf(const std::vector<QueryBlock>& blocks, std::size_t i)
{
    const QueryBlock* owner = nullptr;
    for (const QueryBlock& b : blocks) {
        // Blocks that hold the same token are nested in each other, so the one whose SELECT comes
        // last is the innermost. The SELECT token itself does not count as inside its own block.
        if (b.select < i && i < b.end && (!owner || b.select > owner->select))
            owner = &b;
    }
    return owner;
}

// The qualifier of the dotted name that ends at `last` (A of A.X,
// "S.T" of "S.T".X); empty for a name of one part.
QString qualifierOf(const Tokens& t, std::size_t last)
{
    const std::size_t first = nameChainStart(t, last);
    if (first == last)
        return QString();
    QStringList parts;
    // Names and dots alternate, so steps of two visit the names only, and the bound stops before
    // the last dot. For S.T.X at tokens 0 to 4, `last` is 4 and k takes 0 and 2, which gives
    // "S.T".
    for (std::size_t k = first; k + 1 < last; k += 2)
        parts << namePart(t[k]).name;
    return parts.join(u'.');
}

void appendWithout(Tokens& out, const Tokens& t, Range r, const char* symbol)
{
    for (std::size_t i = r.first; i < r.second; ++i) {
        if (!t[i].isSymbol(symbol))
            out.push_back(t[i]);
    }
}

// The ranges come from conjuncts() and hold no AND between them, so it is written again here.
// Markers are dropped on the way, which lets one helper serve both ON and WHERE.
void appendConditions(Tokens& out, const Tokens& t, const std::vector<Range>& conditions)
{
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        if (k > 0)
            appendSql(out, " AND ");
        appendWithout(out, t, conditions[k], kOuterJoinMarker);
    }
}

// ---------------------------------------------------------------------------
// Outer joins

struct FromItem {
    // Indexes into the token list the item was read from. They mean nothing in the rewritten list.
    Range tokens;
    QString key;               // the alias, or the table's name
    std::size_t name = noToken; // the token that names it: alias or table
    // Set once a condition marks a column of this item with (+); such an item is written as a LEFT
    // JOIN.
    bool outer = false;
    // The conditions that carry a marker for this item. They become its ON clause instead of
    // staying in WHERE.
    std::vector<Range> on;
    QSet<QString> after; // keys of the items its conditions refer to
};

// One item of a FROM list: a table or a bracketed query, with an alias or
// not. Nothing for anything else (an ANSI join).
std::optional<FromItem> readFromItem(const Tokens& t, const Partners& partner, Range r)
{
    FromItem item;
    item.tokens = r;
    std::size_t i = r.first;
    if (i >= r.second)
        return std::nullopt;
    // Steps over the whole bracketed query. With no alias after it, the key stays empty and no
    // qualifier can refer to the item.
    if (t[i].isSymbol("(") && partner[i] != noToken && partner[i] < r.second) {
        i = nextSignificant(t, partner[i] + 1, r.second);
    } else if (isNameToken(t[i])) {
        const NameChain chain = readNameChain(t, i, r.second);
        // Until an alias is found, the item goes by its full name, so a table listed as S.T is
        // matched by S.T.X and not by T.X.
        item.key = chain.qualified();
        item.name = chain.end - 1;
        i = nextSignificant(t, chain.end, r.second);
    } else {
        return std::nullopt;
    }
    if (i < r.second && t[i].isWord("AS"))
        i = nextSignificant(t, i + 1, r.second);
    if (i < r.second && isNameToken(t[i])) {
        // An alias replaces the table's name: after FROM EMP E, only E.X finds the item and EMP.X
        // does not.
        item.key = namePart(t[i]).name;
        item.name = i;
        i = nextSignificant(t, i + 1, r.second);
    }
    // Tokens left over, such as JOIN ... ON, mean this is not a plain item. The callers turn the
    // empty result into an error rather than rewrite half of it.
    if (i < r.second)
        return std::nullopt;
    return item;
}

// Sorts the WHERE conditions into those of a marked table and the rest, orders the tables so that
// each join sees what it refers to, and writes the block anew. FROM A, B WHERE A.ID = B.ID(+) AND
// A.X = 1 becomes FROM A LEFT JOIN B ON A.ID = B.ID WHERE A.X = 1.
Tokens rewriteOuterJoinBlock(const Tokens& t, const Partners& partner, const QueryBlock& b)
{
    if (b.from == noToken || b.where == noToken)
        throw DatabaseError(QStringLiteral("ORA-30563: outer join operator (+) is not allowed here"));
    const std::size_t fromEnd = b.clauseEnd(b.from);
    const std::size_t whereEnd = b.clauseEnd(b.where);

    std::vector<FromItem> items;
    for (const Range& r : commaSeparated(t, partner, b.from + 1, fromEnd)) {
        std::optional<FromItem> item = readFromItem(t, partner, r);
        if (!item)
            throw DatabaseError(QStringLiteral("ORA-25156: old style outer join (+) cannot be used with ANSI joins"));
        items.push_back(std::move(*item));
    }
    // Hands out pointers into `items`, which `outer` and `placed` keep, so the vector must not
    // grow or be reordered from here on. Items with an empty key are never matched.
    const auto itemOf = [&](const QString& key) -> FromItem* {
        for (FromItem& item : items) {
            if (!item.key.isEmpty() && item.key.compare(key, Qt::CaseInsensitive) == 0)
                return &item;
        }
        return nullptr;
    };

    std::vector<Range> inner;
    for (const Range& c : conjuncts(t, partner, b.where + 1, whereEnd)) {
        FromItem* outer = nullptr;
        // Walks every token of the condition, brackets included, so a marker inside a function
        // call such as NVL(B.X(+), 0) is found too. Markers of nested queries are already gone,
        // because rewriteOuterJoins takes the innermost block first.
        for (std::size_t i = c.first; i < c.second; ++i) {
            if (!isMarker(t[i]))
                continue;
            // The marker belongs to the column directly before it; after a literal or a closing
            // bracket it has nothing to mark.
            const std::size_t column = previousSignificant(t, i, c.first);
            if (column == noToken || !(t[column].is(Kind::Identifier) || t[column].is(Kind::QuotedIdentifier)))
                throw DatabaseError(QStringLiteral("ORA-30563: outer join operator (+) is not allowed here"));
            const QString qualifier = qualifierOf(t, column);
            if (qualifier.isEmpty())
                throwUnsupported(QStringLiteral("(+) on a column not qualified by its table or alias"));
            FromItem* item = itemOf(qualifier);
            if (!item)
                throw DatabaseError(QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(qualifier));
            // Several markers in one condition are fine while they name the same table. With two
            // tables there would be no single join to put the condition on.
            if (outer && outer != item)
                throw DatabaseError(QStringLiteral("ORA-01468: a predicate may reference only one outer-joined table"));
            outer = item;
        }
        // A condition without a marker stays in WHERE, even when it names an outer-joined table,
        // and so filters after the join.
        if (!outer) {
            inner.push_back(c);
            continue;
        }
        // Visits the condition's own level only. An OR or IN here would make the marked comparison
        // one operand among others, which cannot be moved into ON as a join condition.
        for (std::size_t i = nextSignificant(t, c.first, c.second); i < c.second;
             i = nextAtLevel(t, partner, i, c.second)) {
            if (t[i].isWord("OR") || t[i].isWord("IN"))
                throw DatabaseError(
                    QStringLiteral("ORA-01719: outer join operator (+) not allowed in operand of OR or IN"));
        }
        // Finds the start of each dotted name: a name followed by a dot and not preceded by one.
        // In B.X(+) = A.Y the names B.X and A.Y are found; B is the outer item itself, so only A
        // goes into `after`.
        for (std::size_t i = c.first; i + 2 < c.second; ++i) {
            if (!t[i + 1].isSymbol(".") || !isName(t[i]) || (i > c.first && t[i - 1].isSymbol(".")))
                continue;
            // Moves on to the last part of the name, so that S.A.Y yields the qualifier S.A and
            // not S.
            std::size_t last = i + 2;
            while (last + 2 < c.second && t[last + 1].isSymbol(".") && isName(t[last + 2]))
                last += 2;
            // A qualifier that is no item of this FROM, such as a table of an enclosing query,
            // sets no order and is passed over.
            FromItem* referred = itemOf(qualifierOf(t, last));
            if (referred && referred != outer)
                outer->after.insert(referred->key);
        }
        outer->outer = true;
        outer->on.push_back(c);
    }

    // Tables with no (+) first, as they were; each outer-joined one once
    // every table its conditions name is placed.
    std::vector<const FromItem*> placed;
    QSet<QString> placedKeys;
    const auto place = [&](const FromItem& item) {
        placed.push_back(&item);
        placedKeys.insert(item.key);
    };
    for (const FromItem& item : items) {
        if (!item.outer)
            place(item);
    }
    // The first `innerCount` entries of `placed` are written with commas, the rest as LEFT JOINs.
    // Unmarked items must therefore all be placed before the loop starts.
    std::size_t innerCount = placed.size();
    // Repeats passes over the list until all items are placed. With FROM C, B, A, where C needs B
    // and B needs A, A is already placed; the first pass skips C and places B, and the second
    // places C.
    while (placed.size() < items.size()) {
        bool progress = false;
        for (FromItem& item : items) {
            if (!item.outer || placedKeys.contains(item.key))
                continue;
            bool ready = true;
            for (const QString& key : item.after)
                ready = ready && placedKeys.contains(key);
            if (!ready)
                continue;
            // Reached only when every item is marked and this one waits for no other. Something
            // has to open the FROM, as a LEFT JOIN needs a left side.
            if (placed.empty()) {
                // Alone in the FROM, (+) changes nothing: its conditions
                // filter as any other.
                item.outer = false;
                inner.insert(inner.end(), item.on.begin(), item.on.end());
                item.on.clear();
                // Counts the item among those written without a join. Clearing `outer` above also
                // keeps later passes from looking at it again.
                ++innerCount;
            }
            place(item);
            progress = true;
        }
        // A pass that places nothing would repeat for ever: the items left are waiting for each
        // other, as with A.X = B.X(+) AND B.Y = A.Y(+).
        if (!progress)
            throw DatabaseError(QStringLiteral("ORA-01416: two tables cannot be outer-joined to each other"));
    }

    Tokens out;
    // Copies everything up to and including FROM, with whatever precedes this block. The old FROM
    // list and WHERE are not copied but rebuilt from the ranges.
    append(out, t, 0, b.from + 1);
    out.push_back(spaceToken());
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const FromItem& item = *placed[k];
        // Comma items come first because SQLite reads commas and joins from left to right: in A, B
        // LEFT JOIN C ON ..., the ON clause may name both A and B.
        if (k < innerCount) {
            if (k > 0) {
                out.push_back(symbolToken(","));
                out.push_back(spaceToken());
            }
            append(out, t, item.tokens);
            continue;
        }
        appendSql(out, " LEFT JOIN ");
        append(out, t, item.tokens);
        appendSql(out, " ON ");
        appendConditions(out, t, item.on);
    }
    // An empty range would leave a bare AND behind. If every condition has moved to an ON clause,
    // no WHERE is written at all.
    std::erase_if(inner, [](const Range& r) { return r.first >= r.second; });
    if (!inner.empty()) {
        appendSql(out, " WHERE ");
        appendConditions(out, t, inner);
    }
    out.push_back(spaceToken());
    // GROUP BY, ORDER BY and the rest of the statement follow unchanged; the space keeps them
    // apart from the last condition.
    append(out, t, whereEnd, t.size());
    return out;
}

// ---------------------------------------------------------------------------
// ROWNUM

bool isRownum(const SqlToken& t)
{
    // Only the bare word counts. A quoted "ROWNUM" is an ordinary column name and is left alone.
    return t.is(Kind::Identifier) && t.isWord("ROWNUM");
}

bool isComparison(const SqlToken& t)
{
    return t.isSymbol("=") || t.isSymbol("<") || t.isSymbol(">") || t.isSymbol("<=") || t.isSymbol(">=")
        || t.isSymbol("<>") || t.isSymbol("!=");
}

// Mirrors the operator for a bound on the left: 5 >= ROWNUM means ROWNUM <= 5. Equality and
// inequality read the same both ways.
QString flipped(const QString& op)
{
    if (op == u"<")
        return QStringLiteral(">");
    if (op == u">")
        return QStringLiteral("<");
    if (op == u"<=")
        return QStringLiteral(">=");
    if (op == u">=")
        return QStringLiteral("<=");
    return op;
}

// SQLite takes a negative LIMIT as no limit, so this value can be written into the statement as it
// is.
constexpr std::int64_t kNoLimit = -1;

// How many rows a ROWNUM condition lets through: a count known now, or an
// expression SQLite works out (-1: all rows).
struct RowLimit {
    // Either this is set or `expression` holds tokens. The functions below test it to tell the two
    // cases apart.
    std::optional<std::int64_t> count;
    Tokens expression;
};

// Turns a bound into a row count that is never negative, save for kNoLimit. The negated test also
// sends NaN to 0.
std::int64_t clampedCount(double v)
{
    if (!(v > 0))
        return 0;
    // The cast is defined only for values that fit in 64 bits, which end near 9.22e18. A bound
    // this large is taken as no limit instead.
    if (v >= 9.0e18)
        return kNoLimit;
    return static_cast<std::int64_t>(v);
}

std::optional<double> numberLiteral(const Tokens& t, Range r)
{
    std::size_t i = r.first;
    bool negative = false;
    if (i < r.second && (t[i].isSymbol("-") || t[i].isSymbol("+"))) {
        negative = t[i].isSymbol("-");
        i = nextSignificant(t, i + 1, r.second);
    }
    // The number must be all there is. For 5 + 1 this gives nothing, and the caller leaves the sum
    // to SQLite as an expression.
    if (i >= r.second || !t[i].is(Kind::Number) || nextSignificant(t, i + 1, r.second) < r.second)
        return std::nullopt;
    bool ok = false;
    const double v = t[i].text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

// ROWNUM starts at 1 and moves on only when a row passes. So a condition that the first row fails
// lets no row through at all, and the other conditions come down to a count.
std::int64_t literalLimit(const QString& op, double v)
{
    // Bounds may be fractions: both <= 2.5 and < 2.5 let 2 rows through, by floor(2.5) and by
    // ceil(2.5) - 1. For < 3 the result is 2 as well.
    if (op == u"<=")
        return clampedCount(std::floor(v));
    if (op == u"<")
        return clampedCount(std::ceil(v) - 1);
    // ROWNUM = 1 gives one row. ROWNUM = 2 gives none, since the first row is numbered 1, fails,
    // and the next one is numbered 1 again.
    if (op == u"=")
        return v == 1 ? 1 : 0;
    // With >= 1 every row passes; with >= 2 the first row already fails and none does. The same
    // reasoning applies to > below, where the bound must be under 1.
    if (op == u">=")
        return v <= 1 ? kNoLimit : 0;
    if (op == u">")
        return v < 1 ? kNoLimit : 0;
    // <> and !=: the rows before the one whose number is excluded.
    if (v >= 1 && std::floor(v) == v)
        return clampedCount(v - 1);
    // A row number never equals a fraction or a value under 1, so nothing is excluded. For
    // comparison, <> 5 gives 4 rows and <> 1 gives none.
    return kNoLimit;
}

// The limit as SQL over the bound's tokens `e`.
Tokens expressionLimit(const QString& op, const Tokens& t, Range e)
{
    // The excluded number decides between a count and no limit, and the templates below have no
    // form for that case.
    if (op == u"<>" || op == u"!=")
        throwUnsupported(QStringLiteral("ROWNUM <> with a bound that is not a number"));
    const auto around = [&](const char* before, const char* after) {
        Tokens out;
        appendSql(out, before);
        append(out, t, e);
        appendSql(out, after);
        return out;
    };
    // SQLite's MAX with two arguments is NULL when either one is. COALESCE turns that into 0 rows,
    // as a comparison with NULL is never true.
    if (op == u"<=")
        return around("COALESCE(MAX(0, FLOOR(", ")), 0)");
    if (op == u"<")
        return around("COALESCE(MAX(0, CEIL(", ") - 1), 0)");
    // A NULL bound falls to ELSE and gives 0 rows here and in the CASE forms below, so these need
    // no COALESCE.
    if (op == u"=")
        return around("CASE WHEN (", ") = 1 THEN 1 ELSE 0 END");
    if (op == u">=")
        return around("CASE WHEN (", ") <= 1 THEN -1 ELSE 0 END");
    // Only > is left at this point. As in literalLimit, the outcome is all rows (-1) or none.
    return around("CASE WHEN (", ") < 1 THEN -1 ELSE 0 END");
}

// A condition ROWNUM op bound (or bound op ROWNUM) as a limit; nothing
// when `c` holds no ROWNUM of its own level; throws for any other use.
std::optional<RowLimit> rownumCondition(const Tokens& t, const Partners& partner, Range c)
{
    std::vector<std::size_t> rownums;
    std::vector<std::size_t> comparisons;
    for (std::size_t i = c.first; i < c.second; i = nextAtLevel(t, partner, i, c.second)) {
        // Tested before the keyword branch, so ROWNUM is counted as itself whether or not it is
        // listed as a keyword.
        if (isRownum(t[i]))
            rownums.push_back(i);
        else if (isComparison(t[i]))
            comparisons.push_back(i);
        else if (t[i].is(Kind::Identifier) && isKeyword(t[i]))
            comparisons.push_back(noToken); // OR, NOT, IN, IS, LIKE, BETWEEN...
    }
    if (rownums.empty())
        return std::nullopt;
    // Exactly one ROWNUM and one comparison, with no keyword at this level. A keyword adds noToken
    // to `comparisons`, so ROWNUM <= 5 OR X = 1 fails on the count and ROWNUM IN (1, 2) on the
    // value.
    const bool simple = rownums.size() == 1 && comparisons.size() == 1 && comparisons[0] != noToken;
    const std::size_t op = simple ? comparisons[0] : noToken;
    const std::size_t r = rownums.front();
    // ROWNUM must stand alone on its side. In ROWNUM + 1 <= 5 the token after it is the plus sign
    // and not the comparison, so the condition is refused.
    const bool rownumFirst = simple && r == c.first && nextSignificant(t, r + 1, c.second) == op;
    const bool rownumLast = simple && r + 1 == c.second && previousSignificant(t, r, c.first) == op;
    if (!rownumFirst && !rownumLast)
        throwUnsupported(QStringLiteral("ROWNUM in this condition"));
    const Range bound = rownumFirst ? trimmed(t, {op + 1, c.second}) : trimmed(t, {c.first, op});
    // Looks inside the brackets too, which the loop over the condition's own level has stepped
    // over.
    for (std::size_t i = bound.first; i < bound.second; ++i) {
        if (isRownum(t[i]))
            throwUnsupported(QStringLiteral("ROWNUM in this condition"));
    }
    if (bound.first >= bound.second)
        throw DatabaseError(QStringLiteral("ORA-00936: missing expression"));
    const QString comparison = rownumFirst ? t[op].text : flipped(t[op].text);
    RowLimit limit;
    if (const auto v = numberLiteral(t, bound))
        limit.count = literalLimit(comparison, *v);
    else
        limit.expression = expressionLimit(comparison, t, bound);
    return limit;
}

// Tells whether the select list collapses rows. A listed name counts only when a bracket follows
// it, so a column called COUNT does not.
bool hasAggregate(const Tokens& t, const Partners& partner, std::size_t begin, std::size_t end)
{
    static const QSet<QString> aggregates = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),    QStringLiteral("AVG"),      QStringLiteral("MIN"),
        QStringLiteral("MAX"),   QStringLiteral("STDDEV"), QStringLiteral("VARIANCE"), QStringLiteral("LISTAGG"),
        QStringLiteral("MEDIAN"), QStringLiteral("ORA_SINGLE"),
    };
    for (std::size_t i = begin; i < end; ++i) {
        if (!t[i].is(Kind::Identifier) || !aggregates.contains(t[i].text.toUpper()))
            continue;
        const std::size_t open = nextSignificant(t, i + 1, end);
        if (open >= end || !t[open].isSymbol("(") || partner[open] == noToken)
            continue;
        // With OVER after the closing bracket the call is a window function: it keeps one result
        // per row, and the block can be limited directly.
        const std::size_t over = nextSignificant(t, partner[open] + 1, end);
        if (over >= end || !t[over].isWord("OVER"))
            return true;
    }
    return false;
}

// The ROWNUM conditions of the WHERE at `where` (ending at `whereEnd`)
// folded into one limit; the other conditions in `kept`.
std::optional<RowLimit> takeRownumConditions(const Tokens& t, const Partners& partner, std::size_t where,
                                             std::size_t whereEnd, std::vector<Range>& kept)
{
    // Unset until a condition with a known count is seen. This differs from kNoLimit, which says
    // that such a condition exists but lets every row through.
    std::optional<std::int64_t> count;
    std::vector<RowLimit> expressions;
    bool any = false;
    for (const Range& c : conjuncts(t, partner, where + 1, whereEnd)) {
        std::optional<RowLimit> limit = rownumCondition(t, partner, c);
        if (!limit) {
            if (c.first < c.second)
                kept.push_back(c);
            continue;
        }
        any = true;
        if (limit->count) {
            const std::int64_t n = *limit->count;
            // The strictest condition wins, and kNoLimit gives way to anything. ROWNUM <= 10 AND
            // ROWNUM < 5 gives 10, then 4, and so 4.
            if (!count || *count == kNoLimit || (n != kNoLimit && n < *count))
                count = n;
        } else {
            expressions.push_back(std::move(*limit));
        }
    }
    // No ROWNUM condition at all: the callers leave the block as it is, rather than add a LIMIT
    // -1.
    if (!any)
        return std::nullopt;
    // A known count beside an expression is refused as well, because one LIMIT is written and the
    // two are not merged.
    if (expressions.size() + (count ? 1 : 0) > 1)
        throwUnsupported(QStringLiteral("more than one ROWNUM condition with a bound that is not a number"));
    if (!expressions.empty())
        return std::move(expressions.front());
    return RowLimit{count, {}};
}

void appendLimit(Tokens& out, const RowLimit& limit)
{
    appendSql(out, " LIMIT ");
    if (limit.count)
        out.push_back(makeToken(Kind::Number, QString::number(*limit.count)));
    else
        out.insert(out.end(), limit.expression.begin(), limit.expression.end());
}

// Writes no space before WHERE but one after the conditions, so callers must have ended their own
// output with a space.
void appendWhere(Tokens& out, const Tokens& t, const std::vector<Range>& kept)
{
    if (kept.empty())
        return;
    appendSql(out, "WHERE ");
    appendConditions(out, t, kept);
    out.push_back(spaceToken());
}

// A SELECT with ROWNUM conditions: the conditions as a LIMIT. Nothing when
// the block has none.
std::optional<Tokens> rewriteRownumBlock(const Tokens& t, const Partners& partner, const QueryBlock& b)
{
    if (b.where == noToken)
        return std::nullopt;
    const std::size_t whereEnd = b.clauseEnd(b.where);
    std::vector<Range> kept;
    const std::optional<RowLimit> limit = takeRownumConditions(t, partner, b.where, whereEnd, kept);
    if (!limit)
        return std::nullopt;
    // Oracle numbers the rows before it groups or removes duplicates: a
    // LIMIT of this block would count groups. The rows of its one table are
    // limited instead: FROM (SELECT * FROM t a WHERE ... LIMIT n) a.
    if (b.group != noToken || b.having != noToken || b.distinct != noToken
        || hasAggregate(t, partner, b.select, b.from == noToken ? b.end : b.from)) {
        const std::vector<Range> items =
            b.from == noToken ? std::vector<Range>{} : commaSeparated(t, partner, b.from + 1, b.where);
        // The one item must also be a plain table or bracketed query. An ANSI join counts as one
        // item here but yields nothing, and is refused below.
        const std::optional<FromItem> item =
            items.size() == 1 ? readFromItem(t, partner, items.front()) : std::nullopt;
        if (!item)
            throwUnsupported(
                QStringLiteral("ROWNUM with GROUP BY, DISTINCT or an aggregate over more than one table"));
        Tokens out;
        // SELECT COUNT(*) FROM EMP E WHERE ROWNUM <= 5 becomes SELECT COUNT(*) FROM (SELECT * FROM
        // EMP E LIMIT 5) E. The other conditions go inside, since they decide which rows are
        // counted.
        append(out, t, 0, b.from + 1);
        appendSql(out, " (SELECT * FROM ");
        append(out, t, item->tokens);
        out.push_back(spaceToken());
        appendWhere(out, t, kept);
        appendLimit(out, *limit);
        appendSql(out, ") ");
        // Repeats the alias, or else the table's last name, outside the brackets, so that E.X in
        // the select list or GROUP BY still resolves.
        if (item->name != noToken)
            out.push_back(t[item->name]);
        out.push_back(spaceToken());
        append(out, t, whereEnd, t.size());
        return out;
    }

    Tokens out;
    // In a compound, the component's own rows are limited: it becomes
    // SELECT * FROM (component LIMIT n); a final ORDER BY stays outside.
    const std::size_t stop = b.compound && b.order != noToken ? b.order : b.end;
    append(out, t, 0, b.select);
    // SQLite accepts LIMIT only at the end of a whole compound, so a component needs a query of
    // its own to be limited alone.
    if (b.compound)
        appendSql(out, "SELECT * FROM (");
    append(out, t, b.select, b.where);
    appendWhere(out, t, kept);
    append(out, t, whereEnd, stop);
    appendLimit(out, *limit);
    if (b.compound)
        out.push_back(symbolToken(")"));
    out.push_back(spaceToken());
    append(out, t, stop, t.size());
    return out;
}

// DELETE or UPDATE with ROWNUM conditions: WHERE rowid IN (SELECT rowid
// FROM the table WHERE the other conditions LIMIT n).
std::optional<Tokens> rewriteRownumDml(const Tokens& t, const Partners& partner)
{
    // SQLite takes LIMIT on DELETE and UPDATE only when built for it, hence the detour over ROWID.
    // DELETE FROM T WHERE A > 9 AND ROWNUM <= 100 becomes DELETE FROM T WHERE ROWID IN (SELECT
    // ROWID FROM T WHERE A > 9 LIMIT 100).
    const std::size_t n = t.size();
    const std::size_t head = nextSignificant(t, 0, n);
    if (head >= n || !(t[head].isWord("DELETE") || t[head].isWord("UPDATE")))
        return std::nullopt;
    const bool isDelete = t[head].isWord("DELETE");
    std::size_t tableFirst = noToken;
    std::size_t tableEnd = noToken;
    std::size_t where = noToken;
    std::size_t whereEnd = n;
    for (std::size_t i = nextSignificant(t, head + 1, n); i < n; i = nextAtLevel(t, partner, i, n)) {
        // In an UPDATE the table is the first token after the verb; in a DELETE it is the one
        // after FROM.
        if (tableFirst == noToken && (isDelete ? t[i].isWord("FROM") : true)) {
            tableFirst = isDelete ? nextSignificant(t, i + 1, n) : i;
            continue;
        }
        // The table runs up to SET or WHERE, so the range includes an alias if there is one.
        if (tableEnd == noToken && (t[i].isWord(isDelete ? "WHERE" : "SET")))
            tableEnd = i;
        if (t[i].isWord("WHERE") && where == noToken)
            where = i;
        else if (where != noToken && t[i].isWord("RETURNING"))
            whereEnd = std::min(whereEnd, i);
    }
    if (where == noToken || tableFirst == noToken || tableEnd == noToken)
        return std::nullopt;
    std::vector<Range> kept;
    const std::optional<RowLimit> limit = takeRownumConditions(t, partner, where, whereEnd, kept);
    if (!limit)
        return std::nullopt;
    Tokens out;
    append(out, t, 0, where);
    appendSql(out, "WHERE ROWID IN (SELECT ROWID FROM ");
    // The alias goes along with the table, so conditions qualified by it still resolve inside the
    // subquery.
    append(out, t, trimmed(t, {tableFirst, tableEnd}));
    out.push_back(spaceToken());
    appendWhere(out, t, kept);
    appendLimit(out, *limit);
    out.push_back(symbolToken(")"));
    out.push_back(spaceToken());
    append(out, t, whereEnd, n);
    return out;
}

// ---------------------------------------------------------------------------
// Assignments to typed columns

// A value bound for a column, and the call that holds it to the column's type.
struct Wrap {
    // Tokens of the statement being converted. `before` opens the call ahead of them; `after` adds
    // the further arguments and closes it.
    Range value;
    QString before;
    QString after;

    // Orders by position, which convertAssignments relies on to copy the statement in one pass
    // from left to right.
    bool operator<(const Wrap& other) const { return value < other.value; }
};

QString tableNameAt(const Tokens& t, std::size_t i, std::size_t end, std::size_t& after)
{
    const NameChain chain = readNameChain(t, i, end);
    after = chain.end;
    return chain.qualified();
}

// The result points into `columns` and is good only as long as that vector lives. It is null for
// an unknown column, which addWrap accepts and leaves unwrapped.
const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, const QString& name)
{
    for (const ColumnInfo& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// "SCHEMA"."TABLE"."COLUMN", as Oracle names a column in its messages.
QString columnTitle(const QString& table, const QString& column)
{
    QStringList parts = table.split(u'.');
    parts << column;
    for (QString& p : parts)
        p = u'"' + p + u'"';
    return parts.join(u'.');
}

void addWrap(const Tokens& t, std::vector<Wrap>& wraps, Range value, const QString& table, const ColumnInfo* column)
{
    if (!column || value.first >= value.second)
        return;
    // DEFAULT is the column's own default, not a value.
    if (value.second == value.first + 1 && t[value.first].isWord("DEFAULT"))
        return;
    const QString title = quoteLiteral(columnTitle(table, column->name));
    // The date flag comes before the declared type, so a column stored as text or number but
    // marked as a date is converted as a date.
    switch (column->isDate ? ColumnInfo::Type::Date : column->type) {
    case ColumnInfo::Type::Number:
        // For a column P of T with precision 5 and scale 2, the value v becomes
        // ORA_STORE_NUMBER(v, 5, 2, '"T"."P"'). The title is passed as a string literal.
        wraps.push_back({value, QStringLiteral("ORA_STORE_NUMBER("),
                         QStringLiteral(", %1, %2, %3)").arg(column->precision).arg(column->scale).arg(title)});
        return;
    case ColumnInfo::Type::Text:
    case ColumnInfo::Type::FixedText:
        wraps.push_back({value, QStringLiteral("ORA_STORE_TEXT("),
                         QStringLiteral(", %1, %2, %3)")
                             .arg(column->length)
                             .arg(title)
                             .arg(column->type == ColumnInfo::Type::FixedText ? 1 : 0)});
        return;
    case ColumnInfo::Type::Date:
        wraps.push_back({value, QStringLiteral("ORA_AS_DATE("), QStringLiteral(")")});
        return;
    case ColumnInfo::Type::Other:
        return;
    }
}

// The expression of a select-list item without its alias.
Range withoutAlias(const Tokens& t, Range item)
{
    if (item.second <= item.first + 1)
        return item;
    const std::size_t last = item.second - 1;
    if (!isNameToken(t[last]))
        return item;
    const std::size_t before = previousSignificant(t, last, item.first);
    if (before == noToken)
        return item;
    if (t[before].isWord("AS"))
        return trimmed(t, {item.first, before});
    // A last name is an alias only when the token before it can end a value. In A B the alias is
    // B; in A + B and A.B the name belongs to the expression, and the item is returned whole.
    const bool endsValue = t[before].is(Kind::Number) || t[before].is(Kind::String) || t[before].isSymbol(")")
        || t[before].is(Kind::Parameter) || t[before].isWord("END") || isNameToken(t[before]);
    if (endsValue && !t[before].isSymbol("."))
        return trimmed(t, {item.first, before});
    return item;
}

// INSERT INTO t [(columns)] SELECT items ...: each item held to its column,
// when the query is one SELECT whose items can be counted.
void insertSelectWraps(const Tokens& t, const Partners& partner, std::size_t select, const QString& table,
                       const std::vector<ColumnInfo>& info, const QStringList& names, std::vector<Wrap>& wraps)
{
    const std::vector<QueryBlock> blocks = queryBlocks(t, partner);
    const QueryBlock* block = nullptr;
    for (const QueryBlock& b : blocks) {
        if (b.select == select)
            block = &b;
    }
    // In a compound, wrapping one list would leave the other components' values unconverted, so
    // the statement stays as it is.
    if (!block || block->compound || block->from == noToken)
        return;
    // The list starts after DISTINCT where there is one; otherwise that word would become part of
    // the first item and end up inside the call.
    const std::size_t listBegin = (block->distinct != noToken ? block->distinct : block->select) + 1;
    const std::vector<Range> items = commaSeparated(t, partner, listBegin, block->from);
    // Items and columns are paired by position alone, so unequal numbers leave nothing reliable to
    // pair.
    if (items.size() != static_cast<std::size_t>(names.size()))
        return;
    for (std::size_t k = 0; k < items.size(); ++k) {
        for (std::size_t i = items[k].first; i < items[k].second; ++i) {
            // A star may stand for several columns and would shift every item after it. The test
            // is on the symbol alone, so COUNT(*) or a product also leaves the whole list
            // unwrapped. It runs before any wrap is added, so there is no half-converted list.
            if (t[i].isSymbol("*"))
                return;
        }
    }
    for (std::size_t k = 0; k < items.size(); ++k)
        addWrap(t, wraps, withoutAlias(t, items[k]), table, findColumn(info, names[static_cast<qsizetype>(k)]));
}

void insertWraps(const Tokens& t, const Partners& partner, const TableColumns& columns, std::size_t into,
                 std::vector<Wrap>& wraps)
{
    const std::size_t n = t.size();
    const std::size_t tableAt = nextSignificant(t, into + 1, n);
    if (tableAt >= n || !isNameToken(t[tableAt]))
        return;
    std::size_t i = 0;
    const QString table = tableNameAt(t, tableAt, n, i);
    i = nextSignificant(t, i, n);
    // VALUES and SELECT are named here so that neither can be skipped as an alias, whatever the
    // keyword list holds.
    if (i < n && isNameToken(t[i]) && !t[i].isWord("VALUES") && !t[i].isWord("SELECT")) // an alias
        i = nextSignificant(t, i + 1, n);
    const std::vector<ColumnInfo> info = columns(table);
    // With no columns known for the table there are no types to hold the values to, and the INSERT
    // stays as it is.
    if (info.empty())
        return;
    QStringList names;
    if (i < n && t[i].isSymbol("(") && partner[i] != noToken) {
        const std::size_t inside = nextSignificant(t, i + 1, partner[i]);
        // The first bracket holds either the column list or the query itself. In the second case
        // no columns were named, and the items go to the table's columns in the order of `info`.
        if (inside < partner[i] && t[inside].isWord("SELECT")) {
            for (const ColumnInfo& c : info)
                names << c.name;
            insertSelectWraps(t, partner, inside, table, info, names, wraps);
            return;
        }
        for (const Range& r : commaSeparated(t, partner, i + 1, partner[i])) {
            // An entry must be one plain name. Anything else ends the work before a wrap is added,
            // as the later positions could no longer be trusted.
            if (r.second != r.first + 1 || !(t[r.first].is(Kind::Identifier) || t[r.first].is(Kind::QuotedIdentifier)))
                return;
            names << namePart(t[r.first]).name;
        }
        i = nextSignificant(t, partner[i] + 1, n);
    } else {
        for (const ColumnInfo& c : info)
            names << c.name;
    }
    if (i < n && t[i].isSymbol("(")) {
        const std::size_t inside = nextSignificant(t, i + 1, n);
        if (inside < n && t[inside].isWord("SELECT"))
            insertSelectWraps(t, partner, inside, table, info, names, wraps);
        // With a column list already read, a bracket here can only open a query, so there is no
        // VALUES to look for.
        return;
    }
    if (i < n && t[i].isWord("SELECT")) {
        insertSelectWraps(t, partner, i, table, info, names, wraps);
        return;
    }
    if (i >= n || !t[i].isWord("VALUES"))
        return;
    // Takes the rows of VALUES (...), (...) one after another; each starts again at the first
    // column. Values beyond the known names are left unwrapped.
    for (i = nextSignificant(t, i + 1, n); i < n && t[i].isSymbol("(") && partner[i] != noToken;) {
        const std::vector<Range> values = commaSeparated(t, partner, i + 1, partner[i]);
        for (std::size_t k = 0; k < values.size() && k < static_cast<std::size_t>(names.size()); ++k)
            addWrap(t, wraps, values[k], table, findColumn(info, names[static_cast<qsizetype>(k)]));
        i = nextSignificant(t, partner[i] + 1, n);
        if (i < n && t[i].isSymbol(","))
            i = nextSignificant(t, i + 1, n);
    }
}

void updateWraps(const Tokens& t, const Partners& partner, const TableColumns& columns, std::size_t update,
                 std::vector<Wrap>& wraps)
{
    const std::size_t n = t.size();
    const std::size_t tableAt = nextSignificant(t, update + 1, n);
    if (tableAt >= n || !isNameToken(t[tableAt]))
        return;
    std::size_t i = 0;
    const QString table = tableNameAt(t, tableAt, n, i);
    std::size_t set = noToken;
    std::size_t end = n;
    // Steps over brackets, so the WHERE of a subquery inside SET does not end the assignment list
    // early.
    for (i = nextSignificant(t, i, n); i < n; i = nextAtLevel(t, partner, i, n)) {
        if (set == noToken && t[i].isWord("SET"))
            set = i;
        else if (set != noToken && (t[i].isWord("WHERE") || t[i].isWord("RETURNING"))) {
            end = i;
            break;
        }
    }
    if (set == noToken)
        return;
    const std::vector<ColumnInfo> info = columns(table);
    if (info.empty())
        return;
    for (const Range& a : commaSeparated(t, partner, set + 1, end)) {
        const std::size_t target = a.first;
        // An assignment to several columns, (A, B) = (SELECT ...), starts with a bracket and is
        // passed over; the others are still converted.
        if (target >= a.second || !(t[target].is(Kind::Identifier) || t[target].is(Kind::QuotedIdentifier)))
            continue;
        const NameChain chain = readNameChain(t, target, a.second);
        const std::size_t equals = nextSignificant(t, chain.end, a.second);
        if (equals >= a.second || !t[equals].isSymbol("="))
            continue;
        // The target may be qualified, as in E.SAL = 5; the last part of the name is the column.
        // Only the right side is wrapped.
        addWrap(t, wraps, trimmed(t, {equals + 1, a.second}), table, findColumn(info, chain.parts.back().name));
    }
}

} // namespace

// Rewrites one block per pass until no marker is left. Every rewrite moves tokens, so brackets and
// blocks are worked out afresh each time; indexes from an earlier pass must not be reused.
Tokens rewriteOuterJoins(const Tokens& input)
{
    Tokens t = input;
    for (;;) {
        std::vector<std::size_t> markers;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (isMarker(t[i]))
                markers.push_back(i);
        }
        if (markers.empty())
            return t;
        const Partners partner = matchBrackets(t);
        const std::vector<QueryBlock> blocks = queryBlocks(t, partner);
        // The innermost block first: its rewrite leaves the outer ones'
        // tokens before it where they were.
        const QueryBlock* target = nullptr;
        for (std::size_t m : markers) {
            const QueryBlock* owner = ownerOf(blocks, m);
            // Each marker must lie within the WHERE of its own innermost block. One in a select
            // list or an ON clause is refused here, before any rewrite of that pass.
            if (!owner || owner->where == noToken || m <= owner->where || m >= owner->clauseEnd(owner->where))
                throw DatabaseError(QStringLiteral("ORA-30563: outer join operator (+) is not allowed here"));
            if (!target || owner->select > target->select)
                target = owner;
        }
        t = rewriteOuterJoinBlock(t, partner, *target);
    }
}

Tokens rewriteRownum(const Tokens& input)
{
    // Statements without ROWNUM, the common case, skip the bracket matching and block search
    // below.
    if (std::none_of(input.begin(), input.end(), isRownum))
        return input;
    Tokens t = input;
    // One block at a time, the innermost first; then a DELETE's or UPDATE's own.
    rewriteBlocksInnermostFirst(t, rewriteRownumBlock);
    // The brackets are matched again because the block rewrites have changed the tokens. For
    // anything but a DELETE or UPDATE with a ROWNUM condition the result is empty and `t` stays.
    if (std::optional<Tokens> rewritten = rewriteRownumDml(t, matchBrackets(t)))
        t = std::move(*rewritten);

    // What is left is ROWNUM as a value: the row's number.
    const Partners partner = matchBrackets(t);
    const std::vector<QueryBlock> blocks = queryBlocks(t, partner);
    Tokens out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!isRownum(t[i])) {
            out.push_back(t[i]);
            continue;
        }
        const QueryBlock* owner = ownerOf(blocks, i);
        const bool inList = owner && (owner->from == noToken || i < owner->from);
        const bool inOrder = owner && owner->order != noToken && i > owner->order;
        // Outside a select list or ORDER BY, a ROWNUM still here is one the rewrites could not
        // turn into a limit, such as one in GROUP BY or in the SET of an UPDATE, which has no
        // owning block.
        if (!inList && !inOrder)
            throwUnsupported(QStringLiteral("ROWNUM in this condition"));
        appendSql(out, "ROW_NUMBER() OVER ()");
    }
    return out;
}

// Collects the wraps first and applies them afterwards, so all indexes refer to the unchanged
// input. With a date column D, UPDATE T SET D = X becomes UPDATE T SET D = ORA_AS_DATE(X).
Tokens convertAssignments(const Tokens& t, const TableColumns& columns)
{
    if (!columns)
        return t;
    const std::size_t n = t.size();
    const std::size_t head = nextSignificant(t, 0, n);
    if (head >= n)
        return t;
    const Partners partner = matchBrackets(t);
    std::vector<Wrap> wraps;
    if (t[head].isWord("INSERT")) {
        const std::size_t into = nextSignificant(t, head + 1, n);
        // INTO must follow INSERT directly; other forms, such as INSERT OR REPLACE INTO, pass
        // through unconverted.
        if (into < n && t[into].isWord("INTO"))
            insertWraps(t, partner, columns, into, wraps);
    } else if (t[head].isWord("UPDATE")) {
        updateWraps(t, partner, columns, head, wraps);
    }
    if (wraps.empty())
        return t;
    // The loop below copies the gap before each value and moves only forward, so the wraps must be
    // in order and must not overlap.
    std::sort(wraps.begin(), wraps.end());
    Tokens out;
    out.reserve(n + 8 * wraps.size());
    std::size_t i = 0;
    for (const Wrap& w : wraps) {
        append(out, t, i, w.value.first);
        const Tokens before = tokenizeSql(w.before);
        const Tokens after = tokenizeSql(w.after);
        out.insert(out.end(), before.begin(), before.end());
        append(out, t, w.value);
        out.insert(out.end(), after.begin(), after.end());
        // Continues after the wrapped value; the tokens behind the last one are copied once the
        // loop is done.
        i = w.value.second;
    }
    append(out, t, i, n);
    return out;
}

} // namespace norva::db::sqlite::rules
