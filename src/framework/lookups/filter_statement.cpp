/*
 * Wraps the initial statement as a subquery and adds the joined conditions and the sort order
 * outside it. The statement to use and its rowless twin are built from the same parts, so what the
 * database accepts in the twin covers the condition and the sort order of the other.
 */
#include "filter_statement.h"

#include "comma_text.h"
#include "lookup_statement.h"
#include "search_condition.h"

namespace norva::framework {

QString filterCondition(const QString& criterion, const QString& extra)
{
    const bool hasCriterion = !trimControls(criterion).isEmpty();
    const bool hasExtra = !trimControls(extra).isEmpty();
    // The parentheses keep an OR inside its own part. Without them, A = 1 OR B = 2 joined to C = 3
    // would let rows with A = 1 through whatever C is, since AND binds tighter.
    if (hasCriterion && hasExtra)
        return QLatin1Char('(') + criterion + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    if (hasCriterion)
        return QLatin1Char('(') + criterion + QLatin1Char(')');
    if (hasExtra)
        return QLatin1Char('(') + extra + QLatin1Char(')');
    return QString();
}

QString AjustaOrdenacao(const QString& order)
{
    const QString descending = QStringLiteral(" desc\"");
    QString text = order;
    // In "NOME desc" the match starts at 5: the closing mark at 10 is removed first, so 5 stays
    // valid for the insertion, giving "NOME" desc. The moved mark no longer follows desc, so the
    // search goes on to the next entry.
    for (qsizetype at = text.toLower().indexOf(descending); at >= 0; at = text.toLower().indexOf(descending)) {
        text.remove(at + descending.size() - 1, 1);
        text.insert(at, QLatin1Char('"'));
    }
    return text;
}

FilterStatements composeFilter(const QString& initialStatement, const QString& criterion, const QString& extra,
                               const QStringList& order)
{
    const QString select = QStringLiteral("SELECT * FROM ( ") + initialStatement + QStringLiteral(") X");
    const QString condition = trimControls(filterCondition(criterion, extra));
    const QString ordering = order.isEmpty() ? QString()
                                             : kOrderByMarker + QStringLiteral(" order by ")
                                                   + AjustaOrdenacao(trimControls(toCommaText(order)));
    FilterStatements statements;
    if (condition.isEmpty()) {
        statements.resultCommand = select + ordering;
        statements.testStatement = select + QStringLiteral(" where 1 = 0") + ordering;
        return statements;
    }
    statements.resultCommand = select + QStringLiteral(" where ") + condition + ordering;
    // The condition comes in parentheses from filterCondition, so 1 = 0 applies to the whole of
    // it, even with an OR inside.
    statements.testStatement = select + QStringLiteral(" where ") + condition + QStringLiteral(" and 1 = 0") + ordering;
    return statements;
}

} // namespace norva::framework
