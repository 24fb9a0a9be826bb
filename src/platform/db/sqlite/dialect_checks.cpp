// What Oracle refuses and SQLite would answer silently:
//   - a scalar subquery of more than one row (ORA-01427): its one column
//     goes through ORA_SINGLE, the aggregate that fails on a second row;
//   - a column neither grouped nor aggregated beside an aggregate
//     (ORA-00937) or beside a GROUP BY (ORA-00979);
//   - CASE whose results are of different types (ORA-00932) and UNION
//     whose queries differ in a column's type (ORA-01790).
// Types are those the rules can know before running (dialect_types.h); a
// check never refuses what it cannot tell.

#include "dialect_types.h"

#include "platform/db/errors.h"

#include <QSet>

#include <algorithm>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;
using Type = ColumnInfo::Type;

// Expects the name in upper case, so callers fold it first. ORA_LISTAGG and ORA_SINGLE stand
// beside Oracle's own names, so a select list that already holds one of these calls still counts
// as aggregated.
bool isAggregateName(const QString& name)
{
    static const QSet<QString> names = {
        QStringLiteral("COUNT"),   QStringLiteral("SUM"),    QStringLiteral("AVG"),
        QStringLiteral("MIN"),     QStringLiteral("MAX"),    QStringLiteral("STDDEV"),
        QStringLiteral("VARIANCE"), QStringLiteral("LISTAGG"), QStringLiteral("MEDIAN"),
        QStringLiteral("ORA_LISTAGG"), QStringLiteral("ORA_SINGLE"),
    };
    return names.contains(name);
}

// Names that stand for no column of a table.
bool isPseudoColumn(const QString& name)
{
    static const QSet<QString> names = {QStringLiteral("SYSDATE"), QStringLiteral("USER"), QStringLiteral("ROWNUM"),
                                        QStringLiteral("LEVEL"),   QStringLiteral("NULL"), QStringLiteral("ROWID"),
                                        QStringLiteral("TRUE"),    QStringLiteral("FALSE")};
    return names.contains(name);
}

// The index after the call whose name is at `name` (its bracket, and an
// OVER (...) after it), or noToken when `name` opens no call.
std::size_t callEnd(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t name, std::size_t end,
                    bool* analytic)
{
    // Blanks or comments may stand between the name and its bracket. A bracket whose partner is
    // missing or lies at or past `end` is not taken as a call, so the result never reaches into
    // text outside the caller's range.
    const std::size_t open = nextSignificant(t, name + 1, end);
    if (open >= end || !t[open].isSymbol("(") || partner[open] == noToken || partner[open] >= end)
        return noToken;
    std::size_t after = partner[open] + 1;
    // LISTAGG(...) WITHIN GROUP (ORDER BY ...) belongs to the call.
    const std::size_t within = nextSignificant(t, after, end);
    if (within < end && t[within].isWord("WITHIN")) {
        const std::size_t group = nextSignificant(t, within + 1, end);
        const std::size_t order = group < end ? nextSignificant(t, group + 1, end) : end;
        if (order < end && t[order].isSymbol("(") && partner[order] != noToken)
            after = partner[order] + 1;
    }
    const std::size_t over = nextSignificant(t, after, end);
    *analytic = over < end && t[over].isWord("OVER");
    // The flag is written only once a call has been found, so callers set it to false beforehand.
    // For SUM(x) OVER (ORDER BY d) it becomes true and the returned index lies just after the
    // second closing bracket.
    if (*analytic) {
        const std::size_t overOpen = nextSignificant(t, over + 1, end);
        if (overOpen < end && t[overOpen].isSymbol("(") && partner[overOpen] != noToken)
            after = partner[overOpen] + 1;
    }
    return after;
}

// An aggregate of this query itself, not of a subquery inside it.
bool hasPlainAggregate(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        // A bracket that opens a subquery is jumped over whole, because its aggregates belong to
        // that subquery. Other brackets are entered, so the SUM in NVL(SUM(x), 0) is found.
        if (t[i].isSymbol("(") && partner[i] != noToken && partner[i] < end) {
            const std::size_t inside = nextSignificant(t, i + 1, partner[i]);
            if (inside < partner[i] && t[inside].isWord("SELECT"))
                i = partner[i];
            continue;
        }
        if (!t[i].is(Kind::Identifier) || !isAggregateName(t[i].text.toUpper()))
            continue;
        // An analytic call keeps one result per row and so does not count. The scan then goes on
        // into its arguments: in SUM(SUM(x)) OVER () the inner SUM still makes the query an
        // aggregated one.
        bool analytic = false;
        if (callEnd(t, partner, i, end, &analytic) != noToken && !analytic)
            return true;
    }
    return false;
}

// Builds a key for comparing two expressions by their text. Blanks and comments fall away and
// plain identifiers are folded, so trunc( d ) and TRUNC(D) both give TRUNC(D); quoted names and
// literals keep their case, since there it matters.
QString normalizedText(const Tokens& t, Range r)
{
    QString text;
    for (std::size_t i = r.first; i < r.second; ++i) {
        if (isSignificant(t[i]))
            text += t[i].is(Kind::Identifier) ? t[i].text.toUpper() : t[i].text;
    }
    return text;
}

// The select list of a block, item by item, aliases left out.
std::vector<Range> selectItems(const Tokens& t, const std::vector<std::size_t>& partner, const QueryBlock& b)
{
    // The list starts after DISTINCT when there is one, otherwise after SELECT, and a leading ALL
    // is passed over too, so that none of these words becomes part of the first item.
    std::size_t begin = (b.distinct != noToken ? b.distinct : b.select) + 1;
    const std::size_t end = b.from != noToken ? b.from : b.clauseEnd(b.select);
    if (const std::size_t all = nextSignificant(t, begin, end); all < end && t[all].isWord("ALL"))
        begin = all + 1;
    std::vector<Range> items;
    for (Range item : commaSeparated(t, partner, begin, end)) {
        // A closing name is an alias only if something before it already forms an expression. In
        // a.x AS v and a.x v the item shrinks to a.x; in a.x or a + x the last name follows a dot
        // or an operator and stays, as does a name standing alone.
        if (item.second > item.first + 1 && (isName(t[item.second - 1]) && !isKeyword(t[item.second - 1]))) {
            const std::size_t before = previousSignificant(t, item.second - 1, item.first);
            if (before != noToken && t[before].isWord("AS"))
                item.second = before;
            else if (before != noToken && !t[before].isSymbol(".") && !isArithmeticOperator(t[before])
                     && !t[before].isSymbol("(") && !t[before].isSymbol(","))
                item.second = before + 1;
        }
        items.push_back(trimmed(t, item));
    }
    return items;
}

// ---------------------------------------------------------------------------
// Scalar subqueries

// A '(' that opens a value: after an operator, a comparison, THEN, ELSE,
// WHEN, SELECT, or as an argument of a call.
bool opensScalar(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t open)
{
    // Words such as IN, EXISTS and FROM are not among those accepted below, so their subqueries
    // yield false: these may rightly return many rows.
    const std::size_t before = previousSignificant(t, open);
    if (before == noToken)
        return false;
    const SqlToken& p = t[before];
    if (p.isSymbol("=") || p.isSymbol("<>") || p.isSymbol("!=") || p.isSymbol("<") || p.isSymbol(">")
        || p.isSymbol("<=") || p.isSymbol(">=") || p.isSymbol("^=") || isArithmeticOperator(p))
        return true;
    if (p.isWord("THEN") || p.isWord("ELSE") || p.isWord("WHEN") || p.isWord("SELECT"))
        return true;
    if (p.isSymbol("(") || p.isSymbol(",")) {
        // An argument: the bracket around it follows a function's name.
        std::size_t enclosing = noToken;
        // Walks back to the nearest bracket that closes after `open`. Brackets already closed
        // before it, such as that of an earlier argument f(a), have a partner below `open` and are
        // passed over.
        for (std::size_t i = open; i-- > 0;) {
            if (t[i].isSymbol("(") && partner[i] != noToken && partner[i] > open) {
                enclosing = i;
                break;
            }
        }
        if (enclosing == noToken)
            return false;
        const std::size_t name = previousSignificant(t, enclosing);
        return name != noToken && t[name].is(Kind::Identifier) && !isKeyword(t[name]);
    }
    return false;
}

} // namespace

// Returns the tokens with the single column of each qualifying scalar subquery put inside
// ORA_SINGLE(...). Nothing is counted here: the failure on a second row comes when the statement
// runs. Subqueries where an added aggregate would change the result, or that yield one row anyway,
// keep their text.
Tokens checkSingleRowSubqueries(const Tokens& t)
{
    if (std::count_if(t.begin(), t.end(), [](const SqlToken& tok) { return tok.isWord("SELECT"); }) < 2)
        return t;
    const std::vector<std::size_t> partner = matchBrackets(t);
    const std::vector<QueryBlock> blocks = queryBlocks(t, partner);
    std::vector<Range> wraps;
    for (const QueryBlock& b : blocks) {
        const std::size_t open = previousSignificant(t, b.select);
        // The block must fill its bracket from the first token to the closing one, and the bracket
        // must stand where one value is expected.
        if (open == noToken || !t[open].isSymbol("(") || partner[open] != b.end || !opensScalar(t, partner, open))
            continue;
        // An added aggregate would change what these queries mean: under GROUP BY it would run
        // once per group, and under DISTINCT it would see the rows before duplicates are dropped,
        // failing on two equal rows that DISTINCT makes one.
        if (b.compound || b.group != noToken || b.having != noToken || b.distinct != noToken)
            continue;
        const std::size_t listEnd = b.from != noToken ? b.from : b.end;
        if (hasPlainAggregate(t, partner, b.select, listEnd))
            continue; // one row always
        // A limit of its own (FETCH FIRST, ROWNUM) is left to it.
        bool limited = false;
        // Looks only at the block's own level, so a ROWNUM inside a nested query does not count.
        // An aggregate is computed before LIMIT cuts the rows and would fail on rows the limit
        // drops; an analytic call cannot be the argument of an aggregate at all.
        for (std::size_t i = b.select; i < b.end; i = nextAtLevel(t, partner, i, b.end))
            limited = limited || t[i].isWord("FETCH") || t[i].isWord("LIMIT") || t[i].isWord("ROWNUM")
                || t[i].isWord("OVER");
        const std::vector<Range> items = selectItems(t, partner, b);
        if (limited || items.size() != 1 || items[0].first >= items[0].second)
            continue;
        // The range excludes the alias, which therefore stays outside the call: (SELECT a.x v FROM
        // t a) becomes (SELECT ORA_SINGLE(a.x) v FROM t a).
        wraps.push_back(items[0]);
    }
    if (wraps.empty())
        return t;
    // The copy below moves through the tokens from left to right, so the ranges have to come in
    // text order.
    std::sort(wraps.begin(), wraps.end());
    Tokens out;
    std::size_t at = 0;
    for (const Range& w : wraps) {
        append(out, t, at, w.first);
        appendSql(out, "ORA_SINGLE(");
        append(out, t, w);
        appendSql(out, ")");
        at = w.second;
    }
    append(out, t, at, t.size());
    return out;
}

// Throws on the first offending column and changes nothing. An item passes whole if its text
// equals a GROUP BY key; otherwise its tokens are walked, skipping subqueries, aggregates and
// analytic calls, and each remaining name is looked up among the columns of the block's own
// tables.
void checkGroups(const Tokens& t, const TableColumns& columns)
{
    ExpressionTypes types(t, columns);
    const std::vector<std::size_t>& partner = types.partner();
    const std::vector<QueryBlock>& blocks = types.blocks();
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const QueryBlock& b = blocks[k];
        const std::size_t listEnd = b.from != noToken ? b.from : b.clauseEnd(b.select);
        const bool grouped = b.group != noToken;
        // A block with neither GROUP BY nor an aggregate in its select list returns plain rows, so
        // its columns are free.
        if (!grouped && !hasPlainAggregate(t, partner, b.select, listEnd))
            continue;
        QSet<QString> groupTexts;
        QSet<QString> groupColumns;
        if (grouped) {
            // `by` is the BY after GROUP; the keys begin at the token after it.
            const std::size_t by = nextSignificant(t, b.group + 1, b.end);
            for (const Range& g : commaSeparated(t, partner, by + 1, b.clauseEnd(b.group))) {
                groupTexts.insert(normalizedText(t, g));
                // A key that is nothing but a name is also kept by its last part. After GROUP BY
                // a.DEPT, the items DEPT and UPPER(DEPT) pass as well, though their text differs
                // from the key.
                if (g.second > g.first && isName(t[g.second - 1]) && nameChainStart(t, g.second - 1) == g.first)
                    groupColumns.insert(namePart(t[g.second - 1]).name);
            }
        }
        for (const Range& item : selectItems(t, partner, b)) {
            if (item.first >= item.second || groupTexts.contains(normalizedText(t, item)))
                continue;
            for (std::size_t i = item.first; i < item.second; ++i) {
                const SqlToken& tok = t[i];
                // A subquery, an aggregate or an analytic call is whole.
                if (tok.isSymbol("(") && partner[i] != noToken) {
                    const std::size_t inside = nextSignificant(t, i + 1, partner[i]);
                    if (inside < partner[i] && t[inside].isWord("SELECT"))
                        i = partner[i];
                    continue;
                }
                // A part after a dot was already read with the start of its chain, so it is not
                // judged again as a column of its own.
                if (!isName(tok) || isKeyword(tok) || (i > item.first && t[i - 1].isSymbol(".")))
                    continue;
                bool analytic = false;
                const std::size_t end = callEnd(t, partner, i, item.second, &analytic);
                if (end != noToken) {
                    // Jumps to the last token of the call, and the loop's increment steps past it.
                    // For a plain function only its name is passed over: the column in NVL(x, 0)
                    // is still examined.
                    if (isAggregateName(tok.text.toUpper()) || analytic)
                        i = end - 1;
                    continue;
                }
                const NameChain chain = readNameChain(t, i, item.second);
                i = chain.end - 1;
                const QString name = chain.parts.back().name;
                // A quoted name without a qualifier is let through unexamined, like the
                // pseudo-columns.
                if (chain.parts.size() == 1 && (isPseudoColumn(name) || tok.is(Kind::QuotedIdentifier)))
                    continue;
                if (name == u"NEXTVAL" || name == u"CURRVAL" || groupColumns.contains(name))
                    continue;
                // Only a column of this query's own tables is refused.
                bool own = false;
                // Only a chain of two parts gives a qualifier. With e.name, only the source keyed
                // e is searched; a bare name is sought in every source of the block.
                const QString qualifier = chain.parts.size() == 2 ? chain.parts[0].name : QString();
                for (const Source& s : types.sourcesOf(k)) {
                    if (!qualifier.isEmpty() && s.key.compare(qualifier, Qt::CaseInsensitive) != 0)
                        continue;
                    for (const ColumnInfo& c : types.columnsOf(s.table))
                        own = own || c.name.compare(name, Qt::CaseInsensitive) == 0;
                }
                // A column of an enclosing query, or of a table whose columns are not known, ends
                // up here and is accepted.
                if (!own)
                    continue;
                // The code depends on the block: SELECT dept, COUNT(*) FROM emp gives ORA-00937,
                // and the same list with GROUP BY city gives ORA-00979.
                if (grouped)
                    throw DatabaseError(QStringLiteral("ORA-00979: not a GROUP BY expression"));
                throw DatabaseError(QStringLiteral("ORA-00937: not a single-group group function"));
            }
        }
    }
}

namespace {

// Type names for the ORA-00932 message. Both text types read CHAR; the empty result for Other is
// not reached from there, as unknown types are skipped before any comparison.
const char* typeName(Type type)
{
    switch (type) {
    case Type::Number:
        return "NUMBER";
    case Type::Date:
        return "DATE";
    case Type::Text:
    case Type::FixedText:
        return "CHAR";
    case Type::Other:
        break;
    }
    return "";
}

// Number, text or date; Other when unknown.
Type family(Type type)
{
    // Fixed and variable text may be mixed in CASE and UNION, so they must compare as equal.
    return type == Type::FixedText ? Type::Text : type;
}

} // namespace

// Makes two separate passes, first over each CASE and then over neighbouring queries of a
// compound. Both compare type families, and a type that is not known never causes a refusal.
void checkResultTypes(const Tokens& t, const TableColumns& columns)
{
    ExpressionTypes types(t, columns);
    const std::vector<std::size_t>& partner = types.partner();
    // CASE ... THEN a ... ELSE b END: one type for every result.
    for (std::size_t c = 0; c < t.size(); ++c) {
        // For CASE, the partner is the index of its END. A nested CASE gets its own turn in this
        // loop.
        if (!t[c].isWord("CASE") || partner[c] == noToken)
            continue;
        const std::size_t end = partner[c];
        Type seen = Type::Other;
        for (std::size_t i = nextSignificant(t, c + 1, end); i < end; i = nextAtLevel(t, partner, i, end)) {
            if (!t[i].isWord("THEN") && !t[i].isWord("ELSE"))
                continue;
            // The result runs from THEN or ELSE up to the next WHEN or ELSE of the same CASE, or
            // up to END, to which the range is clamped.
            std::size_t stop = nextAtLevel(t, partner, i, end);
            while (stop < end && !t[stop].isWord("WHEN") && !t[stop].isWord("ELSE"))
                stop = nextAtLevel(t, partner, stop, end);
            const Type type = family(types.typed(trimmed(t, {i + 1, std::min(stop, end)})).type);
            // An unknown result neither fails nor resets `seen`, so known results on either side
            // of it are still compared. A NUMBER result, an unknown one and then a DATE give
            // "expected NUMBER got DATE".
            if (type == Type::Other)
                continue;
            if (seen != Type::Other && type != seen)
                throw DatabaseError(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                                        .arg(QLatin1String(typeName(seen)), QLatin1String(typeName(type))));
            seen = type;
        }
    }
    // UNION and its kin: a column's type the same in every query.
    const std::vector<QueryBlock>& blocks = types.blocks();
    // Written as k + 1 < size because size() - 1 would wrap around on an empty list. The last
    // block has no successor to be compared with.
    for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
        const QueryBlock& a = blocks[k];
        if (!a.compound || a.end >= t.size())
            continue;
        for (std::size_t m = k + 1; m < blocks.size(); ++m) {
            const QueryBlock& b = blocks[m];
            // Blocks that start before a's operator are a itself or queries nested in it, not the
            // next component.
            if (b.select <= a.end || !b.compound)
                continue;
            // The next component: the first SELECT after a's operator.
            const std::size_t op = a.end;
            std::size_t next = nextSignificant(t, op + 1, t.size());
            if (next < t.size() && t[next].isWord("ALL"))
                next = nextSignificant(t, next + 1, t.size());
            // If the first compound block further on does not start right after the operator, it
            // belongs to another part of the statement, and `a` is left without a comparison.
            if (next != b.select)
                break;
            const std::vector<Range> left = selectItems(t, partner, a);
            const std::vector<Range> right = selectItems(t, partner, b);
            // Columns are paired by position up to the shorter list; a difference in their number
            // is not reported here. A DATE opposite a VARCHAR2 column fails, while CHAR opposite
            // VARCHAR2 passes because both are of the text family.
            for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
                const Type x = family(types.typed(left[i]).type);
                const Type y = family(types.typed(right[i]).type);
                if (x != Type::Other && y != Type::Other && x != y)
                    throw DatabaseError(
                        QStringLiteral("ORA-01790: expression must have same datatype as corresponding expression"));
            }
            // Each component is compared only with the one directly after it; later ones are
            // reached when k moves on.
            break;
        }
    }
}

} // namespace norva::db::sqlite::rules
