/*
 * Describes a table's columns by asking SQLite for their declared types and parsing each one.
 * tableColumns runs the query and passes every declaration through columnOfDeclaredType, then adds
 * whether the column may be null.
 */
#include "table_columns.h"

#include "sqlite_values.h"
#include "statement_guard.h"

#include <sqlite3.h>

#include <QStringList>

namespace norva::db::sqlite {

// Only the listed types are filled in; any other keeps the defaults of ColumnInfo apart from its
// name.
ColumnInfo columnOfDeclaredType(const QString& name, const QString& declaredType)
{
    ColumnInfo column;
    column.name = name;
    const QString text = declaredType.trimmed().toUpper();
    const qsizetype open = text.indexOf(u'(');
    const QString type = (open < 0 ? text : text.left(open)).simplified();
    QStringList arguments;
    if (open >= 0) {
        const qsizetype close = text.indexOf(u')', open);
        arguments = text.mid(open + 1, close < 0 ? -1 : close - open - 1).split(u',');
        for (QString& a : arguments)
            a = a.trimmed().section(u' ', 0, 0); // VARCHAR2(60 CHAR)
    }
    // Gives the fallback both when the argument is absent and when it is not a number.
    const auto argument = [&](int i, int fallback) {
        bool ok = false;
        const int v = i < arguments.size() ? arguments[i].toInt(&ok) : fallback;
        return ok ? v : fallback;
    };
    if (type == u"NUMBER" || type == u"NUMERIC" || type == u"DECIMAL") {
        column.type = ColumnInfo::Type::Number;
        // Precision -1 means none was given. NUMBER(12,2) gives 12 and 2, plain NUMBER gives -1
        // and 0, and NUMBER(*,2) starts at -1 and is raised to 38 below because it has a scale.
        column.precision = arguments.isEmpty() || arguments[0] == u"*" ? -1 : argument(0, -1);
        column.scale = argument(1, 0);
        if (column.precision < 0 && arguments.size() > 1)
            column.precision = 38;
    } else if (type == u"INTEGER" || type == u"INT" || type == u"SMALLINT") {
        column.type = ColumnInfo::Type::Number;
        column.precision = 38;
    } else if (type == u"DATE" || type.startsWith(u"TIMESTAMP")) {
        column.type = ColumnInfo::Type::Date;
        column.isDate = true;
    } else if (type == u"VARCHAR2" || type == u"VARCHAR" || type == u"NVARCHAR2" || type == u"CHARACTER VARYING") {
        // Without a length there is no limit to report, so the column is not classed as Text. CHAR
        // differs: its length defaults to 1.
        column.type = arguments.isEmpty() ? ColumnInfo::Type::Other : ColumnInfo::Type::Text;
        column.length = argument(0, 0);
    } else if (type == u"CHAR" || type == u"NCHAR" || type == u"CHARACTER") {
        column.type = ColumnInfo::Type::FixedText;
        column.length = argument(0, 1);
    }
    return column;
}

std::vector<ColumnInfo> tableColumns(sqlite3* db, const QString& table)
{
    std::vector<ColumnInfo> columns;
    // Lives until the function returns, so it also covers a step in which SQLite has to prepare
    // the statement again after a schema change.
    const EngineStatements engine;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", -1, &stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return columns;
    }
    const QByteArray name = table.toUtf8();
    // Bound as a parameter, the table name needs no quoting.
    sqlite3_bind_text(stmt, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        ColumnInfo info = columnOfDeclaredType(QString::fromUtf8(column ? column : ""), QString::fromUtf8(type ? type : ""));
        // pk is the column's position in the primary key, 0 outside it. A second key column with
        // notnull 0 and pk 2 therefore counts as not null.
        info.notNull = sqlite3_column_int(stmt, 2) != 0 || sqlite3_column_int(stmt, 3) != 0;
        columns.push_back(info);
    }
    sqlite3_finalize(stmt);
    return columns;
}

} // namespace norva::db::sqlite
