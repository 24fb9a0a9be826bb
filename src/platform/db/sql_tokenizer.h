#pragma once

// Splits Oracle-dialect SQL into tokens. It knows '...' literals (with ''
// inside), Oracle's q'[...]' and nq'[...]' literals (any delimiter), "..."
// identifiers, -- and /* */ comments, and :name or :1 parameters, so nothing
// inside a literal, quoted identifier or comment is ever taken for a
// parameter or rewritten.

#include <QString>
#include <QStringList>

#include <vector>

namespace norva::db {

struct SqlToken {
    enum class Kind {
        Whitespace,
        Comment,          // -- to end of line, or /* ... */
        Identifier,       // unquoted; letters, digits, _, # and $
        QuotedIdentifier, // "..." (text keeps the quotes)
        String,           // '...' or q'[...]' (text keeps the quotes)
        Number,
        Parameter,        // :name or :1 (text keeps the colon)
        Symbol,           // operators and punctuation: ( ) , ; . || <= >= <> != := ...
    };

    Kind kind;
    QString text;
    int offset = 0; // position in the source text

    bool is(Kind k) const { return kind == k; }
    // True for a Symbol or Identifier whose text matches, ignoring case.
    bool isWord(const char* word) const;
    bool isSymbol(const char* symbol) const;
    // Parameter name without the colon.
    QString parameterName() const { return text.mid(1); }
};

// Throws DatabaseError for an unterminated literal, quoted identifier or
// block comment.
std::vector<SqlToken> tokenizeSql(const QString& sql);

// Distinct parameter names in order of first appearance; a name that appears
// twice (in any letter case) is one parameter.
QStringList parseSqlParameters(const QString& sql);

} // namespace norva::db
