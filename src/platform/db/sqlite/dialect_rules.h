#pragma once

// The rewrites the Oracle dialect applies to one statement after its names
// are translated (dialect.cpp emits the names; these restructure what it
// emitted). Each rule reads the SQLite-bound tokens of one statement and
// returns them rewritten, in one pass or a few over the tokens: brackets are
// matched once into a table, so no rule walks a nesting level twice.
//
// Internal to the dialect; dialect_test.cpp tests them through translateSql.

#include "dialect.h"

#include "platform/db/sql_tokens.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace norva::db::sqlite::rules {

using Tokens = SqlTokens;

// Deeper nesting of brackets and CASE ... END than this is refused: SQLite
// cannot parse a tenth of it, and the rules recurse once per level.
inline constexpr int kMaxNesting = 200;

// The marker token of Oracle's outer join, (+) with or without blanks.
inline constexpr const char* kOuterJoinMarker = "(+)";

// The partner of every ( and ) and of every CASE and its END; noToken for
// one without a partner.
std::vector<std::size_t> matchBrackets(const Tokens& t);

// Throws when brackets and CASE ... END nest deeper than kMaxNesting.
void checkNesting(const Tokens& t);

// The next significant token at the same level as `i` (brackets and CASE
// ... END skipped whole), or `end`.
std::size_t nextAtLevel(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t i,
                        std::size_t end);

// A SELECT's clauses, as token indexes (noToken when absent). `end` is the
// token that ends the block: a compound operator, an unmatched ')', a ';'
// or the end of the tokens.
struct QueryBlock {
    std::size_t select = noToken;
    std::size_t distinct = noToken; // DISTINCT or UNIQUE right after SELECT
    std::size_t from = noToken;
    std::size_t where = noToken;
    std::size_t group = noToken;
    std::size_t having = noToken;
    std::size_t order = noToken;
    std::size_t end = noToken;
    bool compound = false; // a component of UNION, INTERSECT, MINUS/EXCEPT

    // The index after the clause that starts at `clause`: the next clause's
    // keyword, or `end`.
    std::size_t clauseEnd(std::size_t clause) const;
};

std::vector<QueryBlock> queryBlocks(const Tokens& t, const std::vector<std::size_t>& partner);

// Applies `rewrite` to the query blocks, the innermost first and one at a
// time, until it changes none; `rewrite` gives nothing for a block it
// leaves as it is.
using BlockRewrite = std::optional<Tokens> (*)(const Tokens& t, const std::vector<std::size_t>& partner,
                                               const QueryBlock& block);
void rewriteBlocksInnermostFirst(Tokens& t, BlockRewrite rewrite);

// The conditions joined by AND at the top of [begin, end) (an AND of a
// BETWEEN does not split), as significant-bounded ranges.
using Range = std::pair<std::size_t, std::size_t>;
std::vector<Range> conjuncts(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t begin,
                             std::size_t end);

// Pieces of [begin, end) between the commas at its top level.
std::vector<Range> commaSeparated(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t begin,
                                  std::size_t end);

// [begin, end) narrowed to its first and last significant tokens.
Range trimmed(const Tokens& t, Range r);

// Appends t[begin, end) to `out`.
void append(Tokens& out, const Tokens& t, std::size_t begin, std::size_t end);
void append(Tokens& out, const Tokens& t, Range r);

// Appends the tokens of a piece of SQL a rule writes ("LEFT JOIN ").
void appendSql(Tokens& out, const char* sql);

// A word or a literal token, made by a rule.
SqlToken word(const char* text);
SqlToken literal(const QString& text);

// The tokens' texts joined, with a blank where two neighbours would
// otherwise read as one token (two words, "--", "/*", two quotes).
QString render(const Tokens& t);

// A word of SQL that never stands for a value: a clause or an operator
// keyword. Names that are also Oracle functions (REPLACE, ...) are not.
bool isKeyword(const SqlToken& t);

// An "unimplemented feature" error in Oracle's words, naming the feature.
[[noreturn]] void throwUnsupported(const QString& feature);

// ---------------------------------------------------------------------------
// Statement readers (dialect_statements.cpp), shared with the server
// engine's translator: what a statement says, before an engine writes it.

// The tokens as the rules read them: a dotted name written with blanks
// around its dots closed up, Oracle's outer join marker ( + ) as one token.
Tokens normalized(const Tokens& t);

// Splits [begin, end) at the ';' outside parentheses and BEGIN/CASE ... END.
std::vector<Range> splitStatements(const Tokens& t, std::size_t begin, std::size_t end);

// Index of the ';' that ends a single statement, or the end; anything after
// it is refused (ORA-00933).
std::size_t singleStatementEnd(const Tokens& t);

// Refuses by name, with ORA-03001, the constructs neither engine runs:
// MERGE, CONNECT BY other than LEVEL, START WITH, PRIOR, PIVOT, INTERVAL.
void refuseUnsupported(const Tokens& t, std::size_t begin, std::size_t end);

// The statements of the block whose BEGIN is at `begin`, up to its END:
// empty ones and NULL; left out. Throws PLS-00103 for a block without END,
// a nested block and transaction control inside one.
std::vector<Range> blockStatements(const Tokens& t, std::size_t begin);

// The first `word` at the top level inside the brackets at `open`, or
// noToken.
std::size_t findAtLevel(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t open,
                        const char* word);

// TRIM([LEADING|TRAILING|BOTH] [c] FROM s), the brackets at `open`: the
// mode ('L', 'T' or 'B'), the set (empty for a blank) and the source.
struct TrimForm {
    QString mode;
    Range set;
    Range source;
};
std::optional<TrimForm> readTrimFrom(const Tokens& t, const std::vector<std::size_t>& partner, std::size_t open);

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [CACHE n | NOCACHE]
// and the options that change nothing (MINVALUE, CYCLE, ORDER, ...);
// `sequenceKeyword` is the index of SEQUENCE.
SequenceDefinition readCreateSequence(const Tokens& t, std::size_t sequenceKeyword);

// ALTER SESSION SET NLS_X = value [NLS_Y = value ...]: the settings in
// their order, values unquoted; `set` is the index of SET.
std::vector<std::pair<QString, QString>> readAlterSession(const Tokens& t, std::size_t set);

// SET ROLE name [IDENTIFIED BY password] [, ...]: each role with its
// password (none without IDENTIFIED BY); `roleKeyword` is the index of
// ROLE. A refusal never holds the password.
struct RoleToSet {
    QString role;
    std::optional<QString> password;
};
std::vector<RoleToSet> readSetRole(const Tokens& t, std::size_t roleKeyword);

// ---------------------------------------------------------------------------
// The rules, in the order dialect.cpp applies them.

// FROM a, b WHERE a.x = b.x(+): b joins a as LEFT JOIN b ON a.x = b.x.
Tokens rewriteOuterJoins(const Tokens& t);

// WHERE ... ROWNUM <= n (also =, <, >, >=, <>) as LIMIT; ROWNUM anywhere
// else as ROW_NUMBER() OVER ().
Tokens rewriteRownum(const Tokens& t);

// Values of INSERT ... VALUES, INSERT ... SELECT and UPDATE ... SET bound
// for a typed column go through the call that holds them to its type:
// ORA_STORE_NUMBER (NUMBER(p,s)), ORA_STORE_TEXT (VARCHAR2(n), CHAR(n)),
// ORA_AS_DATE (DATE, Oracle's implicit conversion of text to a date).
Tokens convertAssignments(const Tokens& t, const TableColumns& columns);

// A number compared with a text reads the text as a number (ORA_TO_NUM);
// a text compared with a DATE column reads it as a date; a literal compared
// with a CHAR(n) column is blank-padded to n (dialect_comparisons.cpp).
Tokens compareAsOracle(const Tokens& t, const TableColumns& columns);

// Scalar subqueries of more than one row fail (ORA-01427): their column
// goes through ORA_SINGLE (dialect_checks.cpp).
Tokens checkSingleRowSubqueries(const Tokens& t);

// Throw Oracle's errors for a column neither grouped nor aggregated
// (ORA-00937, ORA-00979), CASE results of different types (ORA-00932) and
// UNION columns of different types (ORA-01790), where the types are known.
void checkGroups(const Tokens& t, const TableColumns& columns);
void checkResultTypes(const Tokens& t, const TableColumns& columns);

// ORDER BY items without NULLS FIRST or NULLS LAST get Oracle's order:
// nulls last ascending, first descending (also in OVER (...)).
Tokens orderNullsAsOracle(const Tokens& t);

// [OFFSET n ROWS] FETCH FIRST|NEXT n ROWS ONLY as LIMIT n OFFSET m.
Tokens rewriteFetchFirst(const Tokens& t);

// SELECT ... FROM DUAL CONNECT BY LEVEL <= n (or ROWNUM): the rows 1 to n
// of a recursive query, LEVEL their number.
Tokens rewriteConnectByLevel(const Tokens& t);

// TRIM(LEADING|TRAILING|BOTH 'x' FROM s) as ORA_TRIM; LISTAGG(x, d) WITHIN
// GROUP (ORDER BY ...) as ORA_LISTAGG; CAST to NUMBER(p,s), VARCHAR2(n),
// CHAR(n) and DATE as the calls that hold a value to those types.
Tokens rewriteOracleForms(const Tokens& t);

// Arithmetic with Oracle's precedence and types: || level with + and -,
// below * and /; + and - on dates; / as real division.
Tokens rewriteExpressions(const Tokens& t);

} // namespace norva::db::sqlite::rules
