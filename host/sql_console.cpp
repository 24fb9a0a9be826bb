/*
 * Splits console text into statements and runs them in one transaction on the host's named
 * database, printing as it goes. The SQL tokenizer decides where a statement may end and whether
 * it returns rows, so semicolons and keywords inside literals or comments do not mislead it. Rows
 * are first read into a Result of plain strings, which is then printed as CSV or as a table.
 * Output from statements before a failure stays printed although their changes are rolled back.
 */
#include "sql_console.h"

#include "host_session.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tokens.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

namespace norva::host {

namespace {

// The first word of the statement, comments and blanks skipped, upper
// case. Empty for a text whose literal or comment is still open.
QString firstWord(const QString& statement)
{
    std::vector<db::SqlToken> tokens;
    try {
        tokens = db::tokenizeSql(statement);
    } catch (const db::DatabaseError&) {
        return QString();
    }
    // The tokenizer keeps blanks and comments as tokens, so the first one that counts has to be
    // looked for. The index reaches the end when the text holds nothing else.
    const std::size_t first = db::nextSignificant(tokens, 0, tokens.size());
    if (first >= tokens.size())
        return QString();
    return tokens[first].text.toUpper();
}

// Whether the text still goes on: a literal or comment is open.
bool isUnfinished(const QString& text)
{
    // The tokenizer's DatabaseError is taken as the sign of an open literal or comment; the tokens
    // themselves are not needed.
    try {
        db::tokenizeSql(text);
        return false;
    } catch (const db::DatabaseError&) {
        return true;
    }
}

bool isBlock(const QString& statement)
{
    const QString word = firstWord(statement);
    return word == QLatin1String("BEGIN") || word == QLatin1String("DECLARE");
}

// Decides between open() and execSql() in runStatement().
bool returnsRows(const QString& statement)
{
    const QString word = firstWord(statement);
    return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

// A query's rows as text. Names, numeric flags and the cells of a row share the same column index.
struct Result {
    QStringList names;
    std::vector<bool> numeric;
    std::vector<QStringList> rows;
};

// A column is shown as numbers when its type says so, or when every value
// it holds is one (an expression's column may carry no declared type).
Result readResult(db::Query& query)
{
    Result result;
    // Starts true only when there are rows; an empty result gives no evidence, so the declared
    // type alone decides there.
    std::vector<bool> onlyNumbers(static_cast<size_t>(query.fieldCount()), query.recordCount() > 0);
    for (int row = 0; row < query.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < query.fieldCount(); ++column) {
            const db::Value value = query.valueAt(row, column);
            // Nulls do not count against a column: one holding 1, null and 3 is still numeric,
            // while a single text value makes it plain.
            if (!value.isNull() && !value.isNumber())
                onlyNumbers[static_cast<size_t>(column)] = false;
            values << value.toString();
        }
        result.rows.push_back(values);
    }
    for (int column = 0; column < query.fieldCount(); ++column) {
        result.names << query.field(column).fieldName();
        result.numeric.push_back(query.field(column).isNumeric() || onlyNumbers[static_cast<size_t>(column)]);
    }
    return result;
}

void printCsv(const Result& result, QTextStream& out)
{
    QStringList header;
    for (const QString& name : result.names)
        header << csvField(name);
    out << header.join(u',') << '\n';
    for (const QStringList& row : result.rows) {
        QStringList fields;
        for (const QString& value : row)
            fields << csvField(value);
        out << fields.join(u',') << '\n';
    }
}

// Columns as wide as their widest text; numbers to the right. A value's
// line breaks are shown as spaces so every row stays one line.
void printTable(const Result& result, QTextStream& out)
{
    const qsizetype count = result.names.size();
    std::vector<qsizetype> widths(static_cast<size_t>(count));
    for (qsizetype c = 0; c < count; ++c) {
        widths[static_cast<size_t>(c)] = result.names[c].size();
        // Widths are taken before line breaks are replaced, which holds because each break
        // character becomes exactly one space.
        for (const QStringList& row : result.rows)
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], row[c].size());
    }
    auto line = [&](const QStringList& cells, bool header) {
        QStringList padded;
        for (qsizetype c = 0; c < count; ++c) {
            QString cell = cells[c];
            cell.replace(u'\r', u' ').replace(u'\n', u' ');
            const int width = static_cast<int>(widths[static_cast<size_t>(c)]);
            // Column names stay to the left even over numbers. With the name "ID" and the values 7
            // and 120 the width is 3, so 7 is printed with two spaces before it.
            const bool right = !header && result.numeric[static_cast<size_t>(c)];
            padded << (right ? cell.rightJustified(width) : cell.leftJustified(width));
        }
        QString text = padded.join(QLatin1String(" | "));
        // Padding of the last column, or of empty cells at the end, is cut from the line.
        while (text.endsWith(u' '))
            text.chop(1);
        out << text << '\n';
    };
    line(result.names, true);
    QStringList rule;
    for (qsizetype width : widths)
        rule << QString(width, u'-');
    // The joint is three characters wide like the " | " between cells, which keeps the crosses
    // under the bars.
    out << rule.join(QLatin1String("-+-")) << '\n';
    for (const QStringList& row : result.rows)
        line(row, false);
    out << "(" << result.rows.size() << (result.rows.size() == 1 ? " linha)" : " linhas)") << '\n';
}

void runStatement(const QString& statement, const SqlConsoleOptions& options, QTextStream& out)
{
    // Finds its database by name, the same one on which runSqlConsole() has started the
    // transaction.
    db::Query query(nullptr, QString::fromLatin1(HostSession::kDatabaseName));
    query.setSql(statement);
    if (!returnsRows(statement)) {
        query.execSql();
        // Nothing is printed in CSV mode, so that the output holds only data.
        if (!options.csv)
            out << "Comando executado." << '\n';
        return;
    }
    query.open();
    const Result result = readResult(query);
    if (options.csv)
        printCsv(result, out);
    else
        printTable(result, out);
}

} // namespace

QStringList splitConsoleInput(const QString& text)
{
    QStringList statements;
    QStringList pending;
    // Closes the pending lines as one statement and empties the buffer. Blank text adds nothing,
    // so a "/" after a finished statement or a doubled ";" line does no harm.
    auto finish = [&](bool dropSemicolon) {
        QString statement = pending.join(u'\n').trimmed();
        pending.clear();
        if (dropSemicolon && statement.endsWith(u';'))
            statement.chop(1);
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    };
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // Ends whatever is pending, a plain statement included, and is tested before the line is
        // looked at in any other way.
        if (trimmed == QLatin1String("/")) {
            finish(false);
            continue;
        }
        pending << QString(line).remove(u'\r');
        if (!trimmed.endsWith(u';'))
            continue;
        // The whole pending text is examined, not just this line, since a block's first word or an
        // open quote may stand lines above. With "select 'a;" and then "b' from dual;" the first
        // line ends inside the literal and is kept, and the second completes the statement.
        const QString text = pending.join(u'\n');
        if (!isBlock(text) && !isUnfinished(text))
            finish(true);
    }
    const QString rest = pending.join(u'\n');
    // Text left without a terminator is still taken; a block keeps its last ";" because it belongs
    // to the END.
    finish(!isBlock(rest));
    return statements;
}

QString csvField(const QString& text)
{
    // A field without special characters is returned unchanged; otherwise a"b becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

void runSqlConsole(const QStringList& statements, const SqlConsoleOptions& options, QTextStream& out)
{
    db::Database& database = db::Session::instance().database(QString::fromLatin1(HostSession::kDatabaseName));
    // Started before the first statement so that the whole list is kept or discarded together.
    database.startTransaction();
    try {
        for (const QString& statement : statements)
            runStatement(statement, options, out);
    } catch (...) {
        database.rollback();
        // Shows the results printed before the failure ahead of the caller's error message.
        out.flush();
        throw;
    }
    if (options.rollback)
        database.rollback();
    else
        database.commit();
    out.flush();
}

} // namespace norva::host
