#pragma once

// Re-reads the current row of a browse list's query from the database,
// without reading the whole list again (another window changed the row).
// The row is found through the list's principal statement restricted to its
// key, and its values go into the cached record as read, so it counts as
// unchanged. Nothing is applied: every other pending change of the cache
// stays pending, untouched.
//
// The principal statement is matched to the query by position, parameters
// and columns alike; when they do not line up the refresh fails with an
// error that names the difference, and the row stays as it was.

#include <QString>

namespace norva::db {
class Query;
}

namespace norva::framework {

// The statement that reads one row again: the principal statement as a
// derived table, restricted to "keyColumn = :pChaveUnica".
QString rowRefreshStatement(const QString& principalSql, const QString& keyColumn);

// Refreshes the current record of `mainTable` (in browse state) from the
// row whose `keyColumn` equals the record's. A key no longer in the
// database leaves the record as it was, without a message. A closed or
// empty query has nothing to refresh.
void refreshCurrentRow(db::Query& mainTable, const QString& principalSql, const QString& keyColumn);

} // namespace norva::framework
