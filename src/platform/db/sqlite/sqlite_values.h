#pragma once

// Conversions between Value and SQLite's storage classes. Dates travel as
// ISO text "yyyy-MM-dd HH:mm:ss" (sorts and compares as a date does); an
// empty text is null, as in Oracle.

#include "platform/db/connection.h"
#include "platform/db/field_type.h"
#include "platform/db/packed_date.h"
#include "platform/db/value.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace norva::db::sqlite {

// "yyyy-MM-dd HH:mm:ss"; empty for an invalid date.
QString isoText(const QDateTime& v);

// Reads exactly "yyyy-MM-dd HH:mm:ss", or also "yyyy-MM-dd" when
// `allowDateOnly`. Nothing for any other shape or an impossible date.
std::optional<QDateTime> parseIsoDateTime(QStringView text, bool allowDateOnly);

// The field type a declared column type stands for (NUMBER(10) is an
// integer, NUMBER(12,2) a float, DATE a date-time, ...). Unknown without one.
FieldType fieldTypeFromDeclaration(const char* declaredType);

// Binds `v` to the 1-based parameter `index`; returns SQLite's result code.
int bindValue(sqlite3_stmt* stmt, int index, const Value& v);

// The value of a column of the current row. Text of a DATE column, or of a
// column without declared type shaped exactly as an ISO date-time, comes
// back as a date-time.
Value columnValue(sqlite3_stmt* stmt, int column);

// When a text of a column reads as a date: never (a declared non-date
// column), always (a DATE column), or by its shape (no declared type).
enum class DateRule { Never, Declared, Shape };
DateRule dateRuleOf(sqlite3_stmt* stmt, int column);
// The same, with the column's rule worked out once by the caller.
Value columnValue(sqlite3_stmt* stmt, int column, DateRule rule);
// The first `count` columns of the current row as the engine holds them,
// without building Values (a date comes back packed); null for columns past
// the rules.
void readCells(sqlite3_stmt* stmt, const std::vector<DateRule>& rules, IsoDateReader& dates, Cell* cells, int count);

// Arguments and results of SQL functions.
Value valueFromSqlite(sqlite3_value* v);
void resultValue(sqlite3_context* ctx, const Value& v);

} // namespace norva::db::sqlite
