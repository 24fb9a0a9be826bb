// The order of rows as Oracle gives it: NULLs after every value ascending
// and before them descending (SQLite does the opposite), and FETCH FIRST /
// OFFSET as SQLite's LIMIT.

#include "dialect_rules.h"

#include "platform/db/errors.h"

#include <algorithm>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;

// A word that ends an ORDER BY list at its own level.
bool endsOrderBy(const SqlToken& t)
{
    // ROWS, RANGE and GROUPS start the frame of a window, which follows the ORDER BY inside OVER (
    // ... ). The others start what may follow a query's ORDER BY.
    static const char* const words[] = {"LIMIT", "OFFSET", "FETCH", "FOR",   "ROWS",  "RANGE",
                                        "GROUPS", "UNION", "INTERSECT", "EXCEPT", "MINUS"};
    if (t.isSymbol(";"))
        return true;
    for (const char* w : words) {
        if (t.isWord(w))
            return true;
    }
    return false;
}

// Looks at the item's own level, so a NULLS FIRST inside a subquery used as a sort key does not
// count for the key itself.
bool hasNullsClause(const Tokens& t, const std::vector<std::size_t>& partner, Range item)
{
    for (std::size_t i = item.first; i < item.second; i = nextAtLevel(t, partner, i, item.second)) {
        if (t[i].isWord("NULLS"))
            return true;
    }
    return false;
}

} // namespace

Tokens orderNullsAsOracle(const Tokens& t)
{
    const std::size_t n = t.size();
    const std::vector<std::size_t> partner = matchBrackets(t);
    // Where " NULLS FIRST" or " NULLS LAST" goes: after the item's last token.
    std::vector<std::pair<std::size_t, bool>> inserts;
    // Visits the tokens one by one rather than level by level, which is how the ORDER BY of
    // subqueries and of OVER ( ... ) is found too.
    for (std::size_t i = 0; i < n; ++i) {
        if (!t[i].isWord("ORDER"))
            continue;
        // ORDER alone is not enough: it is also an option of CREATE SEQUENCE, where no BY follows.
        const std::size_t by = nextSignificant(t, i + 1, n);
        if (by >= n || !t[by].isWord("BY"))
            continue;
        std::size_t end = nextSignificant(t, by + 1, n);
        for (; end < n; end = nextAtLevel(t, partner, end, n)) {
            // Brackets opened inside the list are jumped over, so a closer met here whose partner
            // lies earlier belongs to a bracket around the ORDER BY and ends the list.
            const bool closer = (t[end].isSymbol(")") || t[end].isWord("END")) && partner[end] != noToken
                && partner[end] < end;
            if (closer || endsOrderBy(t[end]))
                break;
        }
        end = std::min(end, n);
        for (const Range& item : commaSeparated(t, partner, by + 1, end)) {
            if (item.first >= item.second || hasNullsClause(t, partner, item))
                continue;
            // Items are trimmed, so the token before `second` is the item's last word. ORDER BY a,
            // b DESC records a false after `a` and a true after DESC, and becomes a NULLS LAST, b
            // DESC NULLS FIRST.
            inserts.push_back({item.second, t[item.second - 1].isWord("DESC")});
        }
    }
    if (inserts.empty())
        return t;
    // An outer ORDER BY is met before one nested in its keys, yet its insert lies further on. The
    // copy below runs forward once, so the positions must ascend.
    std::sort(inserts.begin(), inserts.end());
    Tokens out;
    // Four tokens for each insert: a blank, NULLS, a blank and FIRST or LAST.
    out.reserve(n + 4 * inserts.size());
    std::size_t at = 0;
    for (const auto& [position, descending] : inserts) {
        append(out, t, at, position);
        appendSql(out, descending ? " NULLS FIRST" : " NULLS LAST");
        at = position;
    }
    append(out, t, at, n);
    return out;
}

namespace {

// The expression from `i` up to (not including) ROW or ROWS at its level.
Range countBefore(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t i, std::size_t n,
                  std::size_t* rows)
{
    // When no ROW or ROWS follows, `*rows` is left at or past `n`, which callers test for. A count
    // in brackets is skipped whole and stays part of the range.
    std::size_t k = i;
    for (; k < n; k = nextAtLevel(t, partner, k, n)) {
        if (t[k].isWord("ROW") || t[k].isWord("ROWS"))
            break;
    }
    *rows = k;
    return trimmed(t, {i, std::min(k, n)});
}

} // namespace

Tokens rewriteFetchFirst(const Tokens& input)
{
    Tokens t = input;
    // Each round rewrites one clause, then matches the brackets again because the indexes have
    // moved. It returns when no clause is left.
    for (;;) {
        const std::size_t n = t.size();
        const std::vector<std::size_t> partner = matchBrackets(t);
        std::size_t fetch = noToken;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t next = nextSignificant(t, i + 1, n);
            if (t[i].isWord("FETCH") && next < n && (t[next].isWord("FIRST") || t[next].isWord("NEXT"))) {
                fetch = i;
                break;
            }
            // OFFSET n ROWS alone.
            if (t[i].isWord("OFFSET") && next < n) {
                // An OFFSET with no ROW or ROWS after it, as in LIMIT 5 OFFSET 10, is already
                // SQLite's form and is passed over.
                std::size_t rows = n;
                countBefore(t, partner, next, n, &rows);
                if (rows < n && nextAtLevel(t, partner, i, n) <= rows) {
                    fetch = i;
                    break;
                }
            }
        }
        if (fetch == noToken)
            return t;
        // [OFFSET m ROWS] [FETCH FIRST|NEXT [n] ROW|ROWS ONLY]
        std::size_t i = fetch;
        // A range of noToken means the clause was not written, which differs from an empty range,
        // where the clause is there without a count.
        Range offset{noToken, noToken};
        Range limit{noToken, noToken};
        bool fetches = false;
        if (t[i].isWord("OFFSET")) {
            std::size_t rows = n;
            offset = countBefore(t, partner, nextSignificant(t, i + 1, n), n, &rows);
            i = nextSignificant(t, rows + 1, n);
        } else {
            // OFFSET written before FETCH was found first; here FETCH starts.
        }
        // After OFFSET m ROWS alone, copying resumes at the token behind ROWS; a FETCH moves this
        // on past its ONLY.
        std::size_t end = i;
        if (i < n && t[i].isWord("FETCH")) {
            fetches = true;
            std::size_t k = nextSignificant(t, i + 1, n); // FIRST or NEXT
            k = nextSignificant(t, k + 1, n);
            std::size_t rows = n;
            // In FETCH FIRST ROW ONLY the word ROW comes at once, so the range is empty and the
            // limit becomes 1 below.
            limit = countBefore(t, partner, k, n, &rows);
            if (rows >= n)
                throw DatabaseError(QStringLiteral("ORA-00905: missing keyword"));
            k = nextSignificant(t, rows + 1, n);
            // WITH TIES may return more rows than the count, which LIMIT cannot express.
            if (k < n && (t[k].isWord("WITH") || t[k].isWord("PERCENT")))
                throwUnsupported(QStringLiteral("FETCH FIRST ... %1").arg(t[k].text.toUpper()));
            if (k < n && t[k].is(Kind::Identifier) && t[k].isWord("PERCENT"))
                throwUnsupported(QStringLiteral("FETCH FIRST ... PERCENT"));
            if (k >= n || !t[k].isWord("ONLY"))
                throw DatabaseError(QStringLiteral("ORA-00905: missing keyword"));
            end = k + 1;
        }
        Tokens out;
        append(out, t, 0, fetch);
        // SQLite wants the limit before the offset, so the two change places: OFFSET 20 ROWS FETCH
        // NEXT 10 ROWS ONLY becomes LIMIT (10) OFFSET (20).
        appendSql(out, " LIMIT ");
        if (fetches && limit.first < limit.second) {
            appendSql(out, "(");
            append(out, t, limit);
            appendSql(out, ")");
        } else {
            // SQLite accepts no OFFSET without a LIMIT, and a negative limit sets no bound, so an
            // OFFSET alone is written with LIMIT -1.
            appendSql(out, fetches ? "1" : "-1");
        }
        if (offset.first != noToken && offset.first < offset.second) {
            appendSql(out, " OFFSET (");
            append(out, t, offset);
            appendSql(out, ")");
        }
        out.push_back(spaceToken());
        append(out, t, end, n);
        t = std::move(out);
    }
}

} // namespace norva::db::sqlite::rules
