#include "table_columns.h"

#include "sqlite_values.h"
#include "statement_guard.h"

#include <sqlite3.h>

namespace norva::db::sqlite {

std::vector<ColumnInfo> tableColumns(sqlite3* db, const QString& table)
{
    std::vector<ColumnInfo> columns;
    const EngineStatements engine;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return columns;
    }
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        columns.push_back({QString::fromUtf8(column ? column : ""),
                           fieldTypeFromDeclaration(type) == FieldType::DateTime});
    }
    sqlite3_finalize(stmt);
    return columns;
}

} // namespace norva::db::sqlite
