#pragma once

// A record named for the user in a question ("12 - DEVOLUÇÃO INTEGRAL"):
// the shown texts of some of its fields, joined by " - ".

#include <QString>
#include <QStringList>

namespace norva::db {
class Query;
}

namespace norva::framework {

// The current record's fields of those names, as the user reads them,
// empty ones left out; empty when the query has no current record.
QString describeRecord(db::Query& query, const QStringList& fieldNames);

} // namespace norva::framework
