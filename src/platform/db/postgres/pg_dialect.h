#pragma once

// Translation of the suite's Oracle dialect into PostgreSQL's. A pure
// function of the statement text and of which qualified names are routines
// of the database, tested without a server. It works on the tokens of
// sql_tokenizer, so nothing inside a literal, a quoted identifier or a
// comment is ever rewritten; statements are read and restructured by the
// rules the embedded engine's translator uses (outer joins, ROWNUM,
// CONNECT BY LEVEL, sequences, ALTER SESSION), and written for the server.
//
// Names: the server's objects are created with unquoted names, which
// PostgreSQL folds to lower case, so the suite's unquoted names find them as
// they are; a quoted name written as Oracle stores its names (upper case) is
// folded the same way. A package routine SCHEMA.PACKAGE.ROUTINE is the
// server function SCHEMA.PACKAGE__ROUTINE; a routine named without an
// argument list is called with an empty one. Parameters :NAME become $N.
//
// Oracle's answers come from the session's search path, which puts the
// schema norva_ora (oracle_functions.sql) before the server's own catalogue:
// its operators give ||, /, date arithmetic and number-to-text comparisons
// Oracle's meaning, and the functions whose answers differ (TO_CHAR, TRUNC,
// SUBSTR, ...) are called by their qualified names there.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace norva::db::postgres {

struct PgTranslation {
    // One statement, or a block's statements in order (run as one unit).
    QStringList statements;
    // Per statement: its $N is parameterNames[arguments[statement][N - 1]].
    std::vector<std::vector<int>> arguments;
    QStringList parameterNames; // distinct, in order of first appearance
    // Texts of the statement bound as values, never written into the text
    // the server sees (a password); index parameterNames.size() + i.
    QStringList boundTexts;
    QString text;               // the statements joined by "; "
};

// Tells whether an upper-case qualified name (SCHEMA.PACKAGE.ROUTINE or
// SCHEMA.ROUTINE) is a routine of the database.
using PgRoutinePredicate = std::function<bool(const QString& qualifiedName)>;

// Throws DatabaseError for malformed text (an unterminated literal, ...) or
// an unsupported construct (ORA-03001); the message never holds the
// statement's text.
PgTranslation translateForPostgres(const QString& sql, const PgRoutinePredicate& isRoutine = {});

} // namespace norva::db::postgres
