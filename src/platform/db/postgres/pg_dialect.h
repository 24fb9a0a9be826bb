#pragma once

// Translation of the suite's Oracle dialect into PostgreSQL's. A pure
// function of the statement text, tested without a server. It works on the
// tokens of sql_tokenizer, so nothing inside a literal, a quoted identifier
// or a comment is ever rewritten.
//
// Names: the server's objects are created with unquoted names, which
// PostgreSQL folds to lower case, so the suite's unquoted names find them as
// they are; a quoted name written as Oracle stores its names (upper case) is
// folded the same way. Parameters :NAME become $N in order of first
// appearance, one number per distinct name. Oracle's empty text is NULL, and
// SYSDATE is the session's wall-clock time to whole seconds.

#include <QString>
#include <QStringList>

namespace norva::db::postgres {

struct PgTranslation {
    QString text;               // PostgreSQL text; parameters written $N
    QStringList parameterNames; // $N is parameterNames[N-1]
};

// Throws DatabaseError for malformed text (an unterminated literal, ...);
// the message never holds the statement's text.
PgTranslation translateForPostgres(const QString& sql);

} // namespace norva::db::postgres
