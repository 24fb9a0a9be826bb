#pragma once

// Navigation over the tokens of sql_tokenizer: skipping blanks and
// comments, matching brackets and CASE ... END, reading dotted names, and
// building tokens back into text. Rules that rewrite SQL work on these, so
// nothing inside a literal, a quoted identifier or a comment is ever taken
// for structure. Positions are indexes into the token vector; a range is
// [begin, end).

#include "sql_tokenizer.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace norva::db {

using SqlTokens = std::vector<SqlToken>;

// The position a search returns when it finds nothing.
inline constexpr std::size_t noToken = static_cast<std::size_t>(-1);

// Not whitespace and not a comment.
bool isSignificant(const SqlToken& t);
// An identifier, quoted or not.
bool isName(const SqlToken& t);

// Tokens made by a rewrite; their source offset is 0.
SqlToken makeToken(SqlToken::Kind kind, const QString& text);
SqlToken wordToken(const QString& text);
SqlToken symbolToken(const char* text);
SqlToken spaceToken();

// First significant token in [from, end), or end.
std::size_t nextSignificant(const SqlTokens& t, std::size_t from, std::size_t end);
// Last significant token in [begin, before), or noToken.
std::size_t previousSignificant(const SqlTokens& t, std::size_t before, std::size_t begin = 0);

// The ')' closing the '(' at `open`, searched before `end`, or noToken.
std::size_t matchingClose(const SqlTokens& t, std::size_t open, std::size_t end);
// The '(' opening the ')' at `close`, or noToken.
std::size_t matchingOpen(const SqlTokens& t, std::size_t close);
// The END closing the CASE at `caseIndex`, or noToken.
std::size_t matchingEnd(const SqlTokens& t, std::size_t caseIndex);
// The CASE opening the END at `endIndex`, or noToken.
std::size_t matchingCase(const SqlTokens& t, std::size_t endIndex);

// The tokens' texts joined.
QString renderTokens(const SqlTokens& tokens);

// The inside of a '...' literal or "..." identifier, doubled quotes undone;
// the text between the delimiters of a q'[...]' literal.
QString dequote(const QString& quoted);
// `name` as a "..." identifier, `text` as a '...' literal.
QString quoteName(const QString& name);
QString quoteLiteral(const QString& text);

// One part of a dotted name: A, A.B, "A"."B".C.
struct NamePart {
    QString name; // folded to upper case, or the inside of the quotes
    bool quoted = false;
    QString source; // as written
};

struct NameChain {
    std::vector<NamePart> parts;
    std::size_t end = 0; // index after the last part

    // The parts' names joined by '.'.
    QString qualified() const;
};

// The name token `t` as a part of a dotted name.
NamePart namePart(const SqlToken& t);
// The dotted name whose first part is the name token at `first`: parts
// joined by '.' without blanks, read before `end`; `T.*` stops before the dot.
NameChain readNameChain(const SqlTokens& t, std::size_t first, std::size_t end);
// First token of the dotted name whose last part is at `last`.
std::size_t nameChainStart(const SqlTokens& t, std::size_t last);

} // namespace norva::db
