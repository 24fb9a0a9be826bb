// libFuzzer target of the Oracle-dialect translation: any text, as a
// statement or as a script, translates or fails with a DatabaseError. It
// never crashes, never throws anything else and never takes long (libFuzzer's
// -timeout catches a hang or a quadratic blow-up). The translation is given
// schemas, routines and a table whose columns include a DATE, so every rule
// (names, routines, DATE assignments) is reachable.

#include "platform/db/errors.h"
#include "platform/db/sqlite/dialect.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace norva::db;
using namespace norva::db::sqlite;

namespace {

const SchemaSet& schemas()
{
    static const SchemaSet set = {QStringLiteral("NORVA"), QStringLiteral("NORVA_FIN"), QStringLiteral("SYS")};
    return set;
}

bool isRoutine(const QString& name)
{
    return name == u"NORVA.PKG_NORVA.GET_EMPRESA" || name == u"SYS.SET_ROLE" || name == u"NORVA.P";
}

std::vector<ColumnInfo> columns(const QString& table)
{
    if (table.isEmpty() || table.size() > 40)
        return {};
    return {{QStringLiteral("ID"), false}, {QStringLiteral("DT"), true}, {QStringLiteral("NOME"), false}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const Translation t = translateSql(sql, schemas(), isRoutine, columns);
        (void)t;
    } catch (const DatabaseError&) {
    }
    try {
        (void)splitSqlScript(sql);
    } catch (const DatabaseError&) {
    }
    return 0;
}
