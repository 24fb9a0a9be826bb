/*
 * Reads one row through a second, temporary query and copies its values into the current cached
 * record. refreshCurrentRow builds the statement, binds the parameters, opens the query and checks
 * the columns, and only then writes to the record. The helpers throw on a difference, so a failed
 * check ends the refresh before that write.
 */
#include "row_refresh.h"

#include "platform/db/query.h"
#include "session/database_name.h"

#include <stdexcept>
#include <vector>

namespace norva::framework {

namespace {

const QString kKeyParam = QStringLiteral("pChaveUnica");

[[noreturn]] void mismatch(const db::Query& mainTable, const QString& what)
{
    throw std::logic_error(QStringLiteral("AtualizaValueFields: the principal statement does not line up with "
                                          "MainTable '%1': %2. The row was left as it was.")
                               .arg(mainTable.objectName(), what)
                               .toStdString());
}

bool isKeyParam(const db::Param& param)
{
    return param.name().compare(kKeyParam, Qt::CaseInsensitive) == 0;
}

// Every parameter but the key takes the value and type of MainTable's
// parameter at the same position.
void bindParams(db::Query& refresh, db::Query& mainTable, const db::Field& key)
{
    // The key parameter exists only in the refresh statement, so it is left out of the count
    // compared with MainTable's.
    int others = 0;
    for (int i = 0; i < refresh.paramCount(); ++i)
        others += isKeyParam(refresh.param(i)) ? 0 : 1;
    if (others != mainTable.paramCount()) {
        mismatch(mainTable, QStringLiteral("%1 parameters against %2 of MainTable")
                                .arg(others)
                                .arg(mainTable.paramCount()));
    }
    // One index serves both queries because rowRefreshStatement puts the key's placeholder after
    // the principal statement. With two principal parameters, 0 and 1 are copied from MainTable
    // and 2 takes the key; a placeholder placed earlier would shift the rest.
    for (int i = 0; i < refresh.paramCount(); ++i) {
        db::Param& param = refresh.param(i);
        if (isKeyParam(param)) {
            param.setDataType(key.dataType());
            param.setValue(key.value());
            continue;
        }
        const db::Param& source = mainTable.param(i);
        param.setDataType(source.dataType());
        param.setValue(source.value());
    }
}

void checkColumns(db::Query& refresh, db::Query& mainTable)
{
    // The counts are compared first, so that the index in the loop below is valid in both queries.
    if (refresh.fieldCount() != mainTable.fieldCount()) {
        mismatch(mainTable, QStringLiteral("%1 columns against %2 of MainTable")
                                .arg(refresh.fieldCount())
                                .arg(mainTable.fieldCount()));
    }
    for (int i = 0; i < refresh.fieldCount(); ++i) {
        const QString& read = refresh.field(i).fieldName();
        const QString& shown = mainTable.field(i).fieldName();
        if (read.compare(shown, Qt::CaseInsensitive) != 0)
            mismatch(mainTable, QStringLiteral("column %1 is %2, in MainTable %3").arg(i + 1).arg(read, shown));
    }
}

} // namespace

QString rowRefreshStatement(const QString& principalSql, const QString& keyColumn)
{
    // Wrapping the principal statement lets the key condition be added without parsing its own
    // clauses. "SELECT ID FROM T" with key ID gives "SELECT * FROM ( SELECT ID FROM T )", then "
    // WHERE ID = :pChaveUnica" on the next line. The column name is joined in as text, since a
    // parameter can only stand for a value.
    return QStringLiteral("SELECT * FROM ( ") + principalSql + QStringLiteral(" )\r\n") + QStringLiteral(" WHERE ")
           + keyColumn + QStringLiteral(" = :") + kKeyParam + QStringLiteral("\r\n");
}

void refreshCurrentRow(db::Query& mainTable, const QString& principalSql, const QString& keyColumn)
{
    if (!mainTable.active() || mainTable.isEmpty())
        return;
    // The key must be a column of the list: the name goes into the statement.
    const db::Field& key = mainTable.fieldByName(keyColumn);

    db::Query refresh(nullptr, session::kDatabaseName);
    refresh.setSql(rowRefreshStatement(principalSql, key.fieldName()));
    bindParams(refresh, mainTable, key);
    refresh.open();
    checkColumns(refresh, mainTable);
    if (refresh.isEmpty())
        return;

    // Values are handed over by position, without names; the column check above is what makes that
    // order right.
    std::vector<db::Value> values;
    values.reserve(static_cast<std::size_t>(refresh.fieldCount()));
    for (int i = 0; i < refresh.fieldCount(); ++i)
        values.push_back(refresh.field(i).value());
    mainTable.refreshCurrentRecord(values);
}

} // namespace norva::framework
