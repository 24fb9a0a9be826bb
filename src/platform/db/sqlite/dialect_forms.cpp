// Oracle forms SQLite has no word for, each written as what SQLite runs:
// CONNECT BY LEVEL <= n (the usual row generator), TRIM(... FROM s),
// LISTAGG ... WITHIN GROUP (ORDER BY ...) and CAST to Oracle's types.

#include "dialect_rules.h"

#include "platform/db/errors.h"

#include <algorithm>
#include <optional>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;
using Partners = std::vector<std::size_t>;

// Sets `*open` to the next significant token even when the answer is false, so callers may use it
// as a bracket only after a true result.
bool followedByOpen(const Tokens& t, std::size_t i, std::size_t* open)
{
    *open = nextSignificant(t, i + 1, t.size());
    return *open < t.size() && t[*open].isSymbol("(");
}

// ---------------------------------------------------------------------------
// CONNECT BY LEVEL

// FROM DUAL ... CONNECT BY LEVEL <= n: the block's FROM DUAL becomes the
// rows 1 to n (at least one, as in Oracle), the CONNECT BY goes.
std::optional<Tokens> rewriteOneConnectBy(const Tokens& t, const Partners& partner, const QueryBlock& b)
{
    // The search walks the block's own level, so a CONNECT BY inside a bracketed subquery is left
    // to the turn of that subquery's own block.
    std::size_t connect = noToken;
    for (std::size_t i = b.select; i < b.end; i = nextAtLevel(t, partner, i, b.end)) {
        const std::size_t next = nextSignificant(t, i + 1, b.end);
        if (t[i].isWord("CONNECT") && next < b.end && t[next].isWord("BY")) {
            connect = i;
            break;
        }
    }
    if (connect == noToken)
        return std::nullopt;
    const std::size_t by = nextSignificant(t, connect + 1, b.end);
    const std::size_t level = nextSignificant(t, by + 1, b.end);
    // Each index is read from the one before it, so the bounds tests here and in `shape` must come
    // before the token is touched; a statement that breaks off after CONNECT BY then ends in the
    // refusal below.
    const std::size_t op = level < b.end ? nextSignificant(t, level + 1, b.end) : b.end;
    const bool shape = level < b.end && (t[level].isWord("LEVEL") || t[level].isWord("ROWNUM")) && op < b.end
        && (t[op].isSymbol("<=") || t[op].isSymbol("<"));
    const std::size_t fromTable = b.from == noToken ? noToken : nextSignificant(t, b.from + 1, b.end);
    const std::size_t afterTable = fromTable == noToken ? noToken : nextSignificant(t, fromTable + 1, b.end);
    // DUAL must be followed by the end of the block, by this CONNECT or by a WHERE. A second
    // table, a join or an alias after DUAL is refused, because only the DUAL token itself is
    // replaced by the row source.
    const bool fromDual = fromTable != noToken && t[fromTable].isWord("DUAL")
        && (afterTable >= b.end || afterTable == connect || t[afterTable].isWord("WHERE"));
    if (!shape || !fromDual)
        throwUnsupported(QStringLiteral("CONNECT BY other than LEVEL <= n from DUAL"));
    // The clause runs to the end of the block or its ORDER BY.
    std::size_t stop = b.end;
    for (std::size_t i = op + 1; i < b.end; i = nextAtLevel(t, partner, i, b.end)) {
        if (t[i].isWord("ORDER") || t[i].isWord("START")) {
            stop = i;
            break;
        }
    }
    // The bound may be any expression, a bind parameter or n + 1 for instance, so it is copied as
    // a range of tokens and put in brackets to keep its own precedence.
    const Range bound = trimmed(t, {op + 1, stop});
    Tokens out;
    // A block rewrite returns the whole statement, so the tokens before DUAL and those after the
    // clause are copied along with the new row source.
    append(out, t, 0, fromTable);
    // The step adds a row while the last LEVEL is below the bound. With LEVEL <= 3 the test is
    // LEVEL < (3): 1 gives 2, 2 gives 3, and 3 stops. The first SELECT 1 has no test, which is why
    // a bound of 0 still yields one row. The column is named LEVEL so that LEVEL in the select
    // list reads it.
    appendSql(out, "(WITH RECURSIVE \"ORA$LEVELS\"(\"LEVEL\") AS (SELECT 1 UNION ALL SELECT \"LEVEL\" + 1 FROM "
                   "\"ORA$LEVELS\" WHERE \"LEVEL\" ");
    out.push_back(t[op].isSymbol("<=") ? symbolToken("<") : symbolToken("<"));
    appendSql(out, " (");
    append(out, t, bound);
    // For a strict < the bound is lowered by one: LEVEL < 3 becomes LEVEL < (3) - 1, so 1 gives 2
    // and 2 stops. Both texts first close the bracket around the bound, then the recursive query,
    // and last the one opened before WITH.
    appendSql(out, t[op].isSymbol("<=") ? ")) SELECT \"LEVEL\" FROM \"ORA$LEVELS\") " : ") - 1) SELECT \"LEVEL\" FROM \"ORA$LEVELS\") ");
    // A WHERE between DUAL and CONNECT is kept and now filters the generated rows. With the
    // CONNECT gone the block no longer matches, which lets the repeated rewriting come to an end.
    append(out, t, fromTable + 1, connect);
    out.push_back(spaceToken());
    append(out, t, stop, t.size());
    return out;
}

// ---------------------------------------------------------------------------
// TRIM ... FROM, LISTAGG, CAST

// TRIM([LEADING|TRAILING|BOTH] [c] FROM s) as ORA_TRIM(mode, c, s).
void rewriteTrim(const TrimForm& form, Tokens& out, const Tokens& t)
{
    // TRIM(LEADING '0' FROM code) comes out as ORA_TRIM('L', '0', code). The name differs from
    // TRIM, so the next pass does not pick it up again.
    appendSql(out, "ORA_TRIM(");
    out.push_back(literal(form.mode));
    appendSql(out, ", ");
    // An empty set range means no character was named, as in TRIM(BOTH FROM s), and Oracle then
    // trims blanks.
    if (form.set.first < form.set.second)
        append(out, t, form.set);
    else
        out.push_back(literal(QStringLiteral(" ")));
    appendSql(out, ", ");
    append(out, t, form.source);
    appendSql(out, ")");
}

// LISTAGG(x [, d]) WITHIN GROUP (ORDER BY k [ASC|DESC] [NULLS ...], ...)
// as ORA_LISTAGG(x, d, k, 'ASC', ...); `open` is LISTAGG's bracket.
std::size_t rewriteListagg(const Tokens& t, const Partners& partner, std::size_t open, Tokens& out)
{
    // The caller has checked that this bracket has a partner, so `close` is a real index.
    const std::size_t close = partner[open];
    const std::size_t within = nextSignificant(t, close + 1, t.size());
    const std::size_t group = within < t.size() ? nextSignificant(t, within + 1, t.size()) : t.size();
    const std::size_t orderOpen = group < t.size() ? nextSignificant(t, group + 1, t.size()) : t.size();
    // There is at least one range even for empty brackets, so `arguments[0]` exists. A comma
    // inside a nested call does not split, and one in a text literal is part of that literal's
    // token.
    std::vector<Range> arguments = commaSeparated(t, partner, open + 1, close);
    appendSql(out, "ORA_LISTAGG(");
    append(out, t, arguments[0]);
    appendSql(out, ", ");
    if (arguments.size() > 1)
        append(out, t, arguments[1]);
    else
        appendSql(out, "NULL");
    // Without a complete WITHIN GROUP ( ... ) the call ends after its two arguments, and copying
    // resumes right behind LISTAGG's own bracket so that whatever follows is kept.
    if (within >= t.size() || !t[within].isWord("WITHIN") || group >= t.size() || !t[group].isWord("GROUP")
        || orderOpen >= t.size() || !t[orderOpen].isSymbol("(") || partner[orderOpen] == noToken) {
        appendSql(out, ")");
        return close + 1;
    }
    const std::size_t orderClose = partner[orderOpen];
    const std::size_t order = nextSignificant(t, orderOpen + 1, orderClose);
    const std::size_t by = order < orderClose ? nextSignificant(t, order + 1, orderClose) : orderClose;
    if (order >= orderClose || !t[order].isWord("ORDER") || by >= orderClose || !t[by].isWord("BY"))
        throw DatabaseError(QStringLiteral("ORA-30491: missing ORDER BY clause"));
    // Each key adds two arguments. LISTAGG(name, ';') WITHIN GROUP (ORDER BY dept DESC NULLS LAST,
    // id) gives ORA_LISTAGG(name, ';', dept, 'DESC NULLS LAST', id, 'ASC').
    for (const Range& item : commaSeparated(t, partner, by + 1, orderClose)) {
        // The key, then its direction and nulls as one text.
        std::size_t keyEnd = item.second;
        QString direction = QStringLiteral("ASC");
        QString nulls;
        for (std::size_t i = item.first; i < item.second; i = nextAtLevel(t, partner, i, item.second)) {
            if (t[i].isWord("ASC") || t[i].isWord("DESC") || t[i].isWord("NULLS")) {
                // The key stops at the first of these words; the minimum keeps a later NULLS from
                // moving the end back over a DESC already seen.
                keyEnd = std::min(keyEnd, i);
                if (t[i].isWord("DESC"))
                    direction = QStringLiteral("DESC");
                if (t[i].isWord("NULLS")) {
                    const std::size_t which = nextSignificant(t, i + 1, item.second);
                    nulls = which < item.second && t[which].isWord("FIRST") ? QStringLiteral(" NULLS FIRST")
                                                                           : QStringLiteral(" NULLS LAST");
                }
            }
        }
        appendSql(out, ", ");
        append(out, t, trimmed(t, {item.first, keyEnd}));
        appendSql(out, ", ");
        out.push_back(literal(direction + nulls));
    }
    appendSql(out, ")");
    // Resuming behind the ORDER BY bracket drops the WITHIN GROUP text, whose content now sits in
    // the arguments.
    return orderClose + 1;
}

// CAST(x AS type) for Oracle's typed forms; other CASTs stay.
bool rewriteCast(const Tokens& t, const Partners& partner, std::size_t open, Tokens& out)
{
    const std::size_t close = partner[open];
    std::size_t as = noToken;
    // The last AS at this level wins. The AS of a CAST nested in the value lies inside its own
    // brackets and is skipped.
    for (std::size_t i = nextSignificant(t, open + 1, close); i < close; i = nextAtLevel(t, partner, i, close)) {
        if (t[i].isWord("AS"))
            as = i;
    }
    if (as == noToken)
        return false;
    const std::size_t typeAt = nextSignificant(t, as + 1, close);
    if (typeAt >= close)
        return false;
    // The type is put together again with its brackets and blanks, since a declared type such as
    // NUMBER(8,2) spans several tokens.
    QString declared;
    for (std::size_t i = typeAt; i < close; ++i)
        declared += t[i].text;
    const ColumnInfo type = columnOfDeclaredType(QString(), declared);
    const Range value = trimmed(t, {open + 1, as});
    // A false result comes before anything is appended to `out`, so the caller can drop the
    // attempt and leave the CAST as written.
    switch (type.type) {
    case ColumnInfo::Type::Number:
        // A negative precision means there are no digits to hold the value to, so it is only
        // converted. Otherwise precision and scale follow the value: 8 and 2 give
        // ORA_STORE_NUMBER(x, 8, 2).
        if (type.precision < 0) {
            appendSql(out, "ORA_TO_NUM(");
            append(out, t, value);
            appendSql(out, ")");
            return true;
        }
        appendSql(out, "ORA_STORE_NUMBER(");
        append(out, t, value);
        // The byte array is a temporary that lives until the end of this full expression, long
        // enough for appendSql to read it; storing its constData in a variable first would leave a
        // dangling pointer.
        appendSql(out, QStringLiteral(", %1, %2)").arg(type.precision).arg(type.scale).toLatin1().constData());
        return true;
    case ColumnInfo::Type::Text:
    case ColumnInfo::Type::FixedText:
        appendSql(out, "ORA_CAST_TEXT(");
        append(out, t, value);
        // The last argument tells the two text types apart: 1 for fixed length, 0 for varying.
        // Length 10 gives ORA_CAST_TEXT(x, 10, 1) for the fixed one.
        appendSql(out, QStringLiteral(", %1, %2)")
                           .arg(type.length)
                           .arg(type.type == ColumnInfo::Type::FixedText ? 1 : 0)
                           .toLatin1()
                           .constData());
        return true;
    case ColumnInfo::Type::Date:
        appendSql(out, "ORA_AS_DATE(");
        append(out, t, value);
        appendSql(out, ")");
        return true;
    case ColumnInfo::Type::Other:
        return false;
    }
    return false;
}

} // namespace

Tokens rewriteConnectByLevel(const Tokens& input)
{
    // A statement without the word CONNECT is returned before any brackets are matched or blocks
    // are read.
    if (std::none_of(input.begin(), input.end(), [](const SqlToken& tok) { return tok.isWord("CONNECT"); }))
        return input;
    Tokens t = input;
    rewriteBlocksInnermostFirst(t, rewriteOneConnectBy);
    return t;
}

Tokens rewriteOracleForms(const Tokens& input)
{
    const auto interesting = [](const SqlToken& tok) {
        return tok.isWord("TRIM") || tok.isWord("LISTAGG") || tok.isWord("CAST");
    };
    if (std::none_of(input.begin(), input.end(), interesting))
        return input;
    Tokens t = input;
    // One form at a time, the last first, so inner forms are rewritten
    // before the ones around them and every index stays valid.
    for (bool changed = true; changed;) {
        changed = false;
        // The table is built anew on each round because a rewrite changes the number of tokens and
        // shifts the indexes behind it.
        const Partners partner = matchBrackets(t);
        for (std::size_t i = t.size(); i-- > 0;) {
            std::size_t open = noToken;
            if (!t[i].is(Kind::Identifier) || !interesting(t[i]) || !followedByOpen(t, i, &open)
                || partner[open] == noToken)
                continue;
            // Starts with the tokens before the form's name. A form that turns out to need no
            // rewrite leaves through `continue`, which discards this copy and goes on to the form
            // before it.
            Tokens out;
            append(out, t, 0, i);
            // Copying resumes behind the form's own bracket unless LISTAGG moves the point past
            // its WITHIN GROUP.
            std::size_t resume = partner[open] + 1;
            if (t[i].isWord("TRIM")) {
                const std::optional<TrimForm> form = readTrimFrom(t, partner, open);
                if (!form)
                    continue;
                rewriteTrim(*form, out, t);
            } else if (t[i].isWord("LISTAGG")) {
                resume = rewriteListagg(t, partner, open, out);
            } else if (!rewriteCast(t, partner, open, out)) {
                continue;
            }
            append(out, t, resume, t.size());
            t = std::move(out);
            changed = true;
            // `partner` and `i` belong to the old tokens, so the scan must stop here. The loop
            // ends with a pass that finds nothing left to rewrite.
            break;
        }
    }
    return t;
}

std::size_t findAtLevel(const Tokens& t, const Partners& partner, std::size_t open, const char* word)
{
    const std::size_t close = partner[open];
    if (close == noToken)
        return noToken;
    // Nested brackets are skipped whole, so in TRIM(EXTRACT(YEAR FROM d)) the inner FROM does not
    // count as TRIM's.
    for (std::size_t i = nextSignificant(t, open + 1, close); i < close; i = nextAtLevel(t, partner, i, close)) {
        if (t[i].isWord(word))
            return i;
    }
    return noToken;
}

std::optional<TrimForm> readTrimFrom(const Tokens& t, const Partners& partner, std::size_t open)
{
    const std::size_t from = findAtLevel(t, partner, open, "FROM");
    // A plain TRIM(s) has no FROM at this level and gives nothing, so the caller leaves it alone.
    if (from == noToken)
        return std::nullopt;
    const std::size_t close = partner[open];
    std::size_t i = nextSignificant(t, open + 1, close);
    TrimForm form{QStringLiteral("B"), {}, {}};
    if (i < close && (t[i].isWord("LEADING") || t[i].isWord("TRAILING") || t[i].isWord("BOTH"))) {
        form.mode = t[i].isWord("LEADING") ? QStringLiteral("L") : t[i].isWord("TRAILING") ? QStringLiteral("T")
                                                                                          : QStringLiteral("B");
        i = nextSignificant(t, i + 1, close);
    }
    // With no character before FROM, `i` already stands on FROM and the set is empty. In TRIM('x'
    // FROM s) no mode word is skipped, so the set is 'x' and the mode stays B.
    form.set = trimmed(t, {i, from});
    form.source = {from + 1, close};
    return form;
}

} // namespace norva::db::sqlite::rules
