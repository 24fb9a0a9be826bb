#pragma once

// The columns of a table as the dialect needs them (their declared types,
// which INSERT and UPDATE hold and comparisons read), from SQLite's catalogue.

#include "dialect.h"

struct sqlite3;

namespace norva::db::sqlite {

// The columns of `table` (as SQLite names it) in order; empty when there is
// no such table or the catalogue cannot be read.
std::vector<ColumnInfo> tableColumns(sqlite3* db, const QString& table);

} // namespace norva::db::sqlite
