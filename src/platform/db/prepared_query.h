#pragma once

// What a query keeps of its statement while its text stays the same: the
// prepared statement (reset between runs), the field names made unique,
// their declared types and the upper-case index of the names. Opening
// again re-runs it without translating, preparing or naming anything.
//
// A query that closes for good, or changes its text, leaves its prepared
// statement in a small pool of the thread, by connection and text, where
// the next query of the same text takes it: a query made, opened and
// dropped per call (a sequence draw per record) costs about one run of a
// prepared statement. Statements in the pool hold no lock or transaction
// (they are reset) and are dropped when found stale.

#include "connection.h"
#include "name_index.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace norva::db {

struct PreparedQuery {
    std::uint64_t connectionSerial = 0;
    QString text;
    std::unique_ptr<Statement> statement;
    std::vector<QString> names;
    std::vector<FieldType> types; // Unknown for an expression
    NameIndex fieldIndex;

    // Prepares `text` on `connection` and reads its columns.
    static std::unique_ptr<PreparedQuery> prepare(Connection& connection, const QString& text);
};

namespace preparedQueryPool {

// The pooled statement of `text` on `connection`, or null.
std::unique_ptr<PreparedQuery> take(const Connection& connection, const QString& text);
// Keeps `prepared` for the next query of its text; the least recently used
// one goes when the pool is full.
void give(std::unique_ptr<PreparedQuery> prepared);
// Drops every pooled statement of `text` on `connection` (its columns
// changed).
void forget(const Connection& connection, const QString& text);

} // namespace preparedQueryPool

} // namespace norva::db
