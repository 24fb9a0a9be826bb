#include "lookup_statement.h"

#include "search_condition.h"

namespace norva::framework {

int lastLineContaining(const QStringList& lines, const QString& marker)
{
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker))
            return i;
    }
    return -1;
}

QStringList lookupLayout(const QString& head, const QString& sql, const QString& tail)
{
    return {head, sql, tail, kWhereMarker, kOrderByMarker};
}

QStringList withCondition(QStringList lines, const QString& condition)
{
    const int where = lastLineContaining(lines, kWhereMarker);
    const int order = lastLineContaining(lines, kOrderByMarker);
    if (where < 0 || order < where) {
        // Not a layout written by a lookup: the condition cannot be placed.
        lines << kWhereMarker << condition;
        return lines;
    }
    // The marker and the previous condition go; both are written again.
    lines.remove(where, order - where);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, condition);
    return lines;
}

QStringList withTitleOrder(QStringList lines, const QString& fieldName)
{
    const int order = lastLineContaining(lines, kOrderByMarker);
    if (order >= 0)
        lines.remove(order, lines.size() - order);
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + quotedName(fieldName);
    return lines;
}

} // namespace norva::framework
