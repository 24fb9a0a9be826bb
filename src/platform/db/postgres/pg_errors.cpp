#include "pg_errors.h"

#include <QRegularExpression>

#include <cstring>

namespace norva::db::postgres {

namespace {

QString field(const PGresult* result, int code)
{
    const char* text = PQresultErrorField(result, code);
    return text ? QString::fromUtf8(text) : QString();
}

// SCHEMA.NAME of the constraint or table a failure names, upper case as
// Oracle writes it.
QString qualifiedName(const PGresult* result, int nameField)
{
    const QString schema = field(result, PG_DIAG_SCHEMA_NAME).toUpper();
    const QString name = field(result, nameField).toUpper();
    return schema.isEmpty() ? name : schema + u'.' + name;
}

QString notNullText(const PGresult* result)
{
    const QString schema = field(result, PG_DIAG_SCHEMA_NAME).toUpper();
    const QString table = field(result, PG_DIAG_TABLE_NAME).toUpper();
    const QString column = field(result, PG_DIAG_COLUMN_NAME).toUpper();
    return QStringLiteral("ORA-01400: cannot insert NULL into (\"%1\".\"%2\".\"%3\")").arg(schema, table, column);
}

QString foreignKeyText(const PGresult* result)
{
    // The server says which side failed in its first words: an insert or
    // update finding no parent, or an update or delete leaving children.
    const QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    const QString constraint = qualifiedName(result, PG_DIAG_CONSTRAINT_NAME);
    if (message.startsWith(u"insert or update"))
        return QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key not found").arg(constraint);
    return QStringLiteral("ORA-02292: integrity constraint (%1) violated - child record found").arg(constraint);
}

// A unique violation names the table and the key's columns, as the
// embedded engine does ("NORVA_FIN.BANCO.CODIGO_BANCO"), from the server's
// detail "Key (a, b)=(...) already exists."; the constraint when the detail
// is not there (a server that hides it).
QString uniqueText(const PGresult* result)
{
    static const QRegularExpression key(QStringLiteral("^Key \\(([^)]*)\\)="));
    const auto match = key.match(field(result, PG_DIAG_MESSAGE_DETAIL));
    const QString table = qualifiedName(result, PG_DIAG_TABLE_NAME);
    if (!match.hasMatch() || table.isEmpty())
        return QStringLiteral("ORA-00001: unique constraint (%1) violated")
            .arg(qualifiedName(result, PG_DIAG_CONSTRAINT_NAME));
    QStringList columns;
    for (const QString& column : match.captured(1).split(u','))
        columns << table + u'.' + column.trimmed().toUpper();
    return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(columns.join(QStringLiteral(", ")));
}

// Oracle's text names no table; the user is told which one, as the
// embedded engine tells ("relation \"norva_fin.x\" does not exist").
// A missing sequence drawn by NEXTVAL is Oracle's ORA-02289.
QString missingTableText(const PGresult* result, const QByteArray& statement)
{
    const QString missing = field(result, PG_DIAG_MESSAGE_PRIMARY).section(u'"', 1, 1);
    const QString name = missing.toUpper();
    if (!missing.isEmpty()
        && (statement.contains("nextval('" + missing.toUtf8() + "')")
            || statement.contains("currval('" + missing.toUtf8() + "')")))
        return QStringLiteral("ORA-02289: sequence does not exist");
    if (name.isEmpty())
        return QStringLiteral("ORA-00942: table or view does not exist");
    return QStringLiteral("ORA-00942: table or view does not exist: %1").arg(name);
}

// A routine's own Oracle text, as RAISE EXCEPTION wrote it.
QString raisedText(const PGresult* result)
{
    static const QRegularExpression oracle(QStringLiteral("^ORA-\\d{5}: "));
    const QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (oracle.match(message).hasMatch())
        return message;
    return QStringLiteral("ORA-20000: ") + message;
}

// Oracle's name of a server type in a type mismatch.
QString oracleTypeName(const QString& type)
{
    if (type.startsWith(u"integer") || type.startsWith(u"bigint") || type.startsWith(u"smallint")
        || type.startsWith(u"numeric") || type.startsWith(u"double") || type.startsWith(u"real"))
        return QStringLiteral("NUMBER");
    if (type.startsWith(u"timestamp") || type == u"date")
        return QStringLiteral("DATE");
    if (type == u"bytea")
        return QStringLiteral("BLOB");
    return QStringLiteral("CHAR");
}

// CASE or UNION branches of different types: "CASE types text and integer
// cannot be matched", the branch that differs first, the type it was to
// match second.
QString mismatchText(const PGresult* result)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\w+) types (.+) and (.+) cannot be matched"));
    const QRegularExpressionMatch m = pattern.match(field(result, PG_DIAG_MESSAGE_PRIMARY));
    if (m.hasMatch() && (m.captured(1) == u"UNION" || m.captured(1) == u"INTERSECT" || m.captured(1) == u"EXCEPT"))
        return QStringLiteral("ORA-01790: expression must have same datatype as corresponding expression");
    if (m.hasMatch())
        return QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
            .arg(oracleTypeName(m.captured(3)), oracleTypeName(m.captured(2)));
    return QStringLiteral("ORA-00932: inconsistent datatypes");
}

// A value too long for its column: the server names the type, not the
// column.
QString tooLongText(const PGresult* result)
{
    static const QRegularExpression pattern(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = pattern.match(field(result, PG_DIAG_MESSAGE_PRIMARY));
    if (m.hasMatch())
        return QStringLiteral("ORA-12899: value too large for column (maximum: %1)").arg(m.captured(1));
    return QStringLiteral("ORA-12899: value too large for column");
}

struct StateText {
    const char* sqlState;
    const char* text;
};

// Failures whose Oracle text carries no name.
constexpr StateText kPlainTexts[] = {
    {"22012", "ORA-01476: divisor is equal to zero"},
    {"55P03", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
    {"22P02", "ORA-01722: invalid number"},
    {"22003", "ORA-01426: numeric overflow"},
    {"22008", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    {"22007", "ORA-01861: literal does not match format string"},
    {"42601", "ORA-00900: invalid SQL statement"},
    {"42883", "ORA-00904: invalid identifier"},
    {"42501", "ORA-01031: insufficient privileges"},
    {"57014", "ORA-01013: user requested cancel of current operation"},
    {"40P01", "ORA-00060: deadlock detected while waiting for resource"},
    {"40001", "ORA-08177: can't serialize access for this transaction"},
    {"28P01", "ORA-01017: invalid username/password; logon denied"},
    {"53200", "out of memory"},
    {"53100", "database or disk is full"},
};

} // namespace

QString oracleErrorText(const PGresult* result, const QByteArray& statement)
{
    const QString state = field(result, PG_DIAG_SQLSTATE);
    const QByteArray code = state.toLatin1();
    if (code == "23505")
        return uniqueText(result);
    if (code == "42P01")
        return missingTableText(result, statement);
    if (code == "23502")
        return notNullText(result);
    if (code == "23503")
        return foreignKeyText(result);
    if (code == "23514")
        return QStringLiteral("ORA-02290: check constraint (%1) violated")
            .arg(qualifiedName(result, PG_DIAG_CONSTRAINT_NAME));
    if (code == "42703")
        return QStringLiteral("ORA-00904: \"%1\": invalid identifier")
            .arg(field(result, PG_DIAG_MESSAGE_PRIMARY).section(u'"', 1, 1).toUpper());
    if (code == "P0001")
        return raisedText(result);
    if (code == "21000")
        return QStringLiteral("ORA-01427: single-row subquery returns more than one row");
    if (code == "42803") {
        // The same server failure is Oracle's two: no GROUP BY at all, or a
        // column missing from it.
        if (statement.toUpper().contains("GROUP BY"))
            return QStringLiteral("ORA-00979: not a GROUP BY expression");
        return QStringLiteral("ORA-00937: not a single-group group function");
    }
    if (code == "42804")
        return mismatchText(result);
    if (code == "22001")
        return tooLongText(result);
    if (code == "22003" && field(result, PG_DIAG_MESSAGE_PRIMARY).contains(u"field overflow"))
        return QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    for (const StateText& entry : kPlainTexts) {
        if (code == entry.sqlState)
            return QString::fromLatin1(entry.text);
    }
    if (code.startsWith("08"))
        return QStringLiteral("ORA-03113: end-of-file on communication channel");
    // Anything else keeps the server's own words and its code, so the
    // error window can still show what happened.
    return QStringLiteral("ORA-00600: %1 (SQLSTATE %2)").arg(field(result, PG_DIAG_MESSAGE_PRIMARY), state);
}

bool isLockTimeout(const PGresult* result, const QByteArray& statement)
{
    // Both end in lock_not_available; only a statement that asked for NOWAIT
    // can be refused without waiting.
    return hasSqlState(result, "55P03") && !statement.toUpper().contains("NOWAIT");
}

bool hasSqlState(const PGresult* result, const char* state)
{
    const char* own = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return own && std::strcmp(own, state) == 0;
}

bool isStalePlan(const PGresult* result)
{
    const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    return hasSqlState(result, "0A000") && message
           && std::strncmp(message, "cached plan must not change result type", 39) == 0;
}

QString connectionErrorText(const PGconn* connection)
{
    // libpq's message names the host and the reason, never the password.
    const QString detail = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    if (PQstatus(connection) == CONNECTION_BAD && detail.contains(u"password authentication failed"))
        return QStringLiteral("ORA-01017: invalid username/password; logon denied");
    return QStringLiteral("ORA-12541: cannot connect to the database server: ") + detail;
}

} // namespace norva::db::postgres
