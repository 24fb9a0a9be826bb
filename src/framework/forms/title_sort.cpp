/*
 * Rewrites a query's SQL so that one column orders it, then runs it again. The sort direction is
 * stored nowhere but in the statement text: titleSortedStatement reads it back from there, so
 * sortByTitle needs only the query and the field name.
 */
#include "title_sort.h"

#include "framework/lookups/search_condition.h"

#include "platform/db/query.h"
#include "platform/ui/seams/busy_cursor.h"

namespace norva::framework {

namespace {

const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

QString orderByName(const QString& fieldName)
{
    return quotedName(fieldName);
}

QString titleSortedStatement(const QString& statement, const QString& fieldName)
{
    const QString name = orderByName(fieldName);
    // Has to look at the whole statement before the cut below, since the earlier order line stands
    // after the marker. With "NOME" ascending in the text the new line says DESC; with DESC, or
    // another column, the search fails and ASC is written.
    const bool ascendingNow = statement.contains(QStringLiteral("ORDER BY ") + name + kAscending);

    const qsizetype marker = statement.indexOf(kOrderByMarker);
    QString result = marker >= 0 ? statement.left(marker) : QStringLiteral("SELECT * FROM (") + statement + QStringLiteral(") X");
    if (!result.isEmpty() && !result.endsWith(u'\n') && !result.endsWith(u'\r'))
        result += kLineBreak;
    result += kOrderByMarker + kLineBreak;
    result += QStringLiteral("ORDER BY ") + name + (ascendingNow ? kDescending : kAscending) + kLineBreak;
    return result;
}

void sortByTitle(db::Query& query, const QString& fieldName)
{
    ui::BusyCursor busy;
    // Changing the text closes the query; the parameters keep their values
    // by name.
    query.sql().setText(titleSortedStatement(query.sql().text(), fieldName));
    query.open();
    query.first();
}

} // namespace norva::framework
