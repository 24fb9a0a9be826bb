#pragma once

// Translation of the suite's Oracle dialect into SQLite. A pure function of
// the statement text, of the database's schemas and of which qualified names
// are routines of the database, so it is tested without a connection. The
// rules work on the tokens of sql_tokenizer, never on raw text: nothing
// inside a literal, a quoted identifier or a comment is ever rewritten.

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace norva::db::sqlite {

struct SequenceDefinition {
    QString name; // qualified, upper case: SCHEMA.SQ_NAME
    std::int64_t start = 1;
    std::int64_t increment = 1;
    int cache = 20;
};

struct Translation {
    enum class Kind {
        Query,          // one SQLite statement; may return rows
        Block,          // statements run in order as one unit; no rows
        CreateSequence, // done by the engine, not by SQLite
    };

    Kind kind = Kind::Query;
    QStringList statements;     // SQLite text; parameters written ?N
    QStringList parameterNames; // ?N is parameterNames[N-1]
    SequenceDefinition sequence;
    // False when the text carries a secret (a role's password): such a
    // statement must not be kept in a cache.
    bool cacheable = true;
};

// Tells whether a qualified upper-case name (SCHEMA.PACKAGE.ROUTINE) is
// a routine of the database.
using RoutinePredicate = std::function<bool(const QString& qualifiedName)>;

// The schemas of the database, upper case. A table SCHEMA.NAME of one of
// them is the SQLite table named "SCHEMA.NAME"; any other A.B is left for
// SQLite to read (an alias and its column).
using SchemaSet = QSet<QString>;

// Translates one Oracle-dialect statement or anonymous block. Throws
// DatabaseError for malformed text, an unknown routine or an unsupported
// construct; the message never holds the statement's text.
Translation translateSql(const QString& sql, const SchemaSet& schemas, const RoutinePredicate& isRoutine);

// Splits a script at the ';' that end its statements; a ';' inside a
// literal, a comment, parentheses or a BEGIN ... END block does not count.
// Empty pieces and SQL*Plus "/" lines are dropped.
QStringList splitSqlScript(const QString& script);

} // namespace norva::db::sqlite
