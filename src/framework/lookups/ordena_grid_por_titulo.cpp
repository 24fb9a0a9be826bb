/*
 * Rewrites the SQL behind a grid so that its rows come back sorted by the clicked column.
 * orderedByTitle works on text alone and keeps no state: the direction is read back from the order
 * clause it wrote the time before. OrdenaGridPorTitulo saves the lines and parameters, swaps the
 * new text in and reopens the query.
 */
#include "ordena_grid_por_titulo.h"

#include <QCoreApplication>

#include "search_condition.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/prompts.h"

#include <algorithm>
#include <vector>

namespace norva::framework {

namespace {

const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

// Characters of `text` from `from` up to `to` (exclusive); empty when the
// range is empty or reversed.
QString span(const QString& text, qsizetype from, qsizetype to)
{
    return text.mid(from, std::max<qsizetype>(0, to - from));
}

std::vector<db::Param> copyParams(const db::Query& query)
{
    std::vector<db::Param> saved;
    for (int i = 0; i < query.paramCount(); ++i)
        saved.push_back(query.param(i));
    return saved;
}

// Binds by name, so a saved parameter that the current text does not have is passed over, as is
// one that was never bound.
void restoreParams(db::Query& query, const std::vector<db::Param>& saved)
{
    for (const db::Param& param : saved) {
        db::Param* target = query.findParam(param.name());
        if (!target || !param.isBound())
            continue;
        target->setDataType(param.dataType());
        target->setValue(param.value());
    }
}


} // namespace

QString orderedByTitle(const QString& statement, const QString& fieldName)
{
    const QString& s = statement;
    const QString lower = s.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));
    // The two characters cut at the end are the last line break.
    const qsizetype end = s.size() - 2;

    // For "select a from T where x=1 order by b" and its line break, where is 16 and order 26: the
    // head is the first 16 characters, the condition runs from 22 to 26 and the old order from 35
    // to 36.
    QString result = where >= 0 ? s.left(where) : order >= 0 ? s.left(order) : s;
    // The condition starts after "where" and the character following it.
    const QString condition = where >= 0 ? trimControls(span(s, where + 6, order >= 0 ? order : end)) : QString();
    if (!condition.isEmpty())
        result += QStringLiteral(" where ") + condition;

    const QString name = quotedName(fieldName);
    const QString orderPart = order >= 0 ? span(s, order + 9, end) : QString();
    // Only this exact clause counts as ascending, so a click on another column, or on one now
    // descending, gives ascending.
    const bool ascendingNow = s.contains(QStringLiteral(" order by ") + name + kAscending);
    if (orderPart != name)
        result += QStringLiteral(" order by ") + name + (ascendingNow ? kDescending : kAscending);
    return result;
}

void OrdenaGridPorTitulo(ui::DataGrid& grid, int column)
{
    db::Query* query = grid.dataSet();
    if (!query || column < 0 || column >= grid.columnCount())
        return;
    ui::BusyCursor busy;
    // Taken before the query is touched, because the failure path needs both the lines and the
    // parameters to restore it.
    const QStringList oldLines = query->sql().lines();
    const std::vector<db::Param> params = copyParams(*query);
    const QString text = orderedByTitle(query->sql().text(), grid.column(column).fieldName);

    try {
        query->close();
        query->sql().setText(text);
        restoreParams(*query, params);
        query->open();
    } catch (const db::Abort&) {
        // Caught ahead of the general handler, which would otherwise show its message for an Abort
        // too.
        throw;
    } catch (...) {
        ui::showMessage(QCoreApplication::translate("norva::framework::TF_FiltroGlobal", "Erro no filtro!"),
                        ui::MessageIcon::Error);
        query->close();
        query->sql().setLines(oldLines);
        restoreParams(*query, params);
        // An error in this reopening leaves the function in place of the Abort below.
        query->open();
        throw db::Abort();
    }
}

} // namespace norva::framework
