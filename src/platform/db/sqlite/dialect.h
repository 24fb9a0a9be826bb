#pragma once

// Translation of the suite's Oracle dialect into SQLite. A pure function of
// the statement text, of the database's schemas, of which qualified names
// are routines of the database and of which columns are DATEs, so it is
// tested without a connection. The rules work on the tokens of
// sql_tokenizer, never on raw text: nothing inside a literal, a quoted
// identifier or a comment is ever rewritten.
//
// Beyond names (folded, SCHEMA.TABLE as one quoted name, SCHEMA . TABLE
// with blanks too, names SQLite reserves quoted), the translation makes
// SQLite give Oracle's results (dialect_rules.h): real division, date
// arithmetic, || at Oracle's precedence, ROWNUM conditions as LIMIT, (+)
// outer joins as LEFT JOIN, q'[...]', DATE '...' and EXTRACT, FOR UPDATE
// dropped, UPDATE t a SET a.col, values assigned to typed columns held to
// their declared types, unaliased expressions named as Oracle names them,
// one NEXTVAL per row, NULLs ordered last ascending and first descending,
// numbers compared with texts as numbers, scalar subqueries of one row,
// FETCH FIRST, CONNECT BY LEVEL, LISTAGG, TRIM ... FROM, CAST and ALTER
// SESSION SET NLS_....
// A construct it does not run fails with ORA-03001 naming it.

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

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

// A column of a table, as the translation needs to know it: its declared
// type, which every INSERT and UPDATE must hold as Oracle holds it.
struct ColumnInfo {
    enum class Type { Other, Number, Text, FixedText, Date };

    QString name; // as stored: upper case unless created quoted
    bool isDate = false;
    Type type = Type::Other;
    int precision = -1; // NUMBER(p,s); -1 for NUMBER alone
    int scale = 0;
    int length = 0; // VARCHAR2(n), CHAR(n)
    bool notNull = false;
};

// The declared type of a column read as Oracle reads it: NUMBER(12,2),
// VARCHAR2(60), CHAR(1), DATE, ...
ColumnInfo columnOfDeclaredType(const QString& name, const QString& declaredType);

// The columns of a table in their order, the table named as SQLite names
// it ("SCHEMA.NAME", or a plain name); empty when there is no such table.
using TableColumns = std::function<std::vector<ColumnInfo>(const QString& table)>;

// Translates one Oracle-dialect statement or anonymous block. Throws
// DatabaseError for malformed text, an unknown routine or an unsupported
// construct; the message never holds the statement's text. `columns`, when
// given, lets a text assigned to a DATE column (INSERT ... VALUES, UPDATE
// ... SET) be converted as Oracle converts it.
Translation translateSql(const QString& sql, const SchemaSet& schemas, const RoutinePredicate& isRoutine,
                         const TableColumns& columns = {});

// Splits a script at the ';' that end its statements; a ';' inside a
// literal, a comment, parentheses or a BEGIN ... END block does not count.
// Empty pieces and SQL*Plus "/" lines are dropped.
QStringList splitSqlScript(const QString& script);

} // namespace norva::db::sqlite
