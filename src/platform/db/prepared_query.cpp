/*
 * Prepares statements and keeps idle ones in a list per thread for reuse. Ownership moves with
 * each call: take() removes the entry it returns, and give() puts a statement back at the end of
 * the list. An entry matches only when both the connection serial and the exact text agree.
 */
#include "prepared_query.h"

#include <algorithm>

namespace norva::db {

namespace {

constexpr std::size_t kPoolSize = 32;

// Most recently given last.
std::vector<std::unique_ptr<PreparedQuery>>& pool()
{
    thread_local std::vector<std::unique_ptr<PreparedQuery>> entries;
    return entries;
}

} // namespace

std::unique_ptr<PreparedQuery> PreparedQuery::prepare(Connection& connection, const QString& text)
{
    auto prepared = std::make_unique<PreparedQuery>();
    prepared->connectionSerial = connection.serial();
    prepared->text = text;
    prepared->statement = connection.prepare(text);
    const Statement& statement = *prepared->statement;
    const int columns = statement.columnCount();
    for (int i = 0; i < columns; ++i) {
        // A name seen before gets a suffix, as two columns of one name would
        // otherwise hide each other.
        const QString base = statement.columnName(i);
        QString name = base;
        // Three columns named ID become ID, ID_1 and ID_2: each suffix is tried against the names
        // already taken.
        for (int n = 1; prepared->fieldIndex.contains(name); ++n)
            name = base + QLatin1Char('_') + QString::number(n);
        prepared->fieldIndex.insert(name, i);
        prepared->names.push_back(name);
        prepared->types.push_back(statement.columnType(i));
    }
    return prepared;
}

namespace preparedQueryPool {

std::unique_ptr<PreparedQuery> take(const Connection& connection, const QString& text)
{
    auto& entries = pool();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        PreparedQuery& candidate = **it;
        if (candidate.connectionSerial != connection.serial() || candidate.text != text)
            continue;
        std::unique_ptr<PreparedQuery> found = std::move(*it);
        // base() of a reverse iterator points one element past it, so next(it).base() names the
        // same entry. Both paths below return, so the invalidated iterators are not used again.
        entries.erase(std::next(it).base());
        // A stale match is destroyed here, and null makes the caller prepare afresh.
        if (found->statement->stale())
            return nullptr;
        return found;
    }
    return nullptr;
}

void give(std::unique_ptr<PreparedQuery> prepared)
{
    // Null is accepted, as a query that never prepared anything also gives what it has.
    if (!prepared || !prepared->statement || prepared->statement->stale())
        return;
    auto& entries = pool();
    if (entries.size() >= kPoolSize)
        entries.erase(entries.begin());
    entries.push_back(std::move(prepared));
}

void forget(const Connection& connection, const QString& text)
{
    auto& entries = pool();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const std::unique_ptr<PreparedQuery>& entry) {
                                     return entry->connectionSerial == connection.serial() && entry->text == text;
                                 }),
                  entries.end());
}

} // namespace preparedQueryPool

} // namespace norva::db
