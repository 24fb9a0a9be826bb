#pragma once

// The data layer's side of the walk and lookup benchmarks, the same for
// every engine: each engine's program measures these against its own raw
// API on a table NORVA_FIN.BENCH (ID, NOME, VALOR, DATA) of the database
// "Data_Base".

#include "platform/db/query.h"

#include <QString>

#include <cstdint>

namespace norva::bench {

// Opens and walks the whole table, reading the four columns of every row.
inline std::int64_t walkThroughQuery()
{
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM NORVA_FIN.BENCH"));
    q.open();
    std::int64_t sum = 0;
    for (q.first(); !q.eof(); q.next()) {
        sum += q.field(0).asLargeInt();
        sum += q.field(1).asString().size();
        sum += static_cast<std::int64_t>(q.field(2).asFloat());
        sum += q.field(3).asDateTime().date().day();
    }
    return sum;
}

// `count` single-row lookups of the table's `rows` rows through one query
// re-opened with a new value each time.
inline std::int64_t lookupsThroughQuery(db::Query& q, int count, int rows)
{
    std::int64_t sum = 0;
    for (int i = 1; i <= count; ++i) {
        q.close();
        q.paramByName(QStringLiteral("ID")).setAsInteger(i * 7 % rows + 1);
        q.open();
        sum += q.field(0).asString().size();
    }
    return sum;
}

inline const QString kLookupSql = QStringLiteral("SELECT NOME FROM NORVA_FIN.BENCH WHERE ID = :ID");

} // namespace norva::bench
