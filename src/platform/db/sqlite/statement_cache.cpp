/*
 * Lends prepared statements out by SQL text and takes them back for reuse. A list ordered by last
 * use holds the entries and a hash of list iterators finds them; the two must change together. A
 * generation number, copied into every lease, tells giveBack whether the set still matches the
 * current translations.
 */
#include "statement_cache.h"

#include "sqlite_statement.h"

#include <sqlite3.h>

namespace norva::db::sqlite {

StatementCache::StatementCache(sqlite3* db, std::size_t capacity) : db_(db), capacity_(capacity) {}

// The loop walks live_ itself, so detach() must not call untrack(), which would erase the element
// under the iterator.
StatementCache::~StatementCache()
{
    for (SqliteStatement* statement : live_)
        statement->detach();
    live_.clear();
}

Lease StatementCache::lease(const QString& sql, const Translate& translate)
{
    const auto found = index_.constFind(sql);
    if (found != index_.constEnd()) {
        const Entries::iterator entry = *found;
        // splice moves the node without copying it, so the iterator stored in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, entry);
        if (!entry->idle.empty()) {
            PreparedSet statements = std::move(entry->idle.back());
            entry->idle.pop_back();
            return Lease{sql, generation_, entry->translation, std::move(statements)};
        }
        return Lease{sql, generation_, entry->translation, prepare(entry->translation)};
    }

    Translation translation = translate(sql);
    PreparedSet statements = prepare(translation);
    // A set that is not cacheable has no entry, so giveBack finds no key and lets it go.
    if (translation.cacheable) {
        entries_.push_front(Entry{sql, translation, {}});
        index_.insert(sql, entries_.begin());
        evict();
    }
    return Lease{sql, generation_, std::move(translation), std::move(statements)};
}

// The set is taken by value: on each early return it is destroyed here instead of being kept.
void StatementCache::giveBack(const QString& key, std::uint64_t generation, PreparedSet statements)
{
    for (const StatementHandle& stmt : statements) {
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
    }
    if (generation != generation_)
        return;
    const auto found = index_.constFind(key);
    if (found == index_.constEnd())
        return;
    std::vector<PreparedSet>& idle = (*found)->idle;
    if (idle.size() < kMaxIdlePerText)
        idle.push_back(std::move(statements));
}

void StatementCache::clear()
{
    index_.clear();
    entries_.clear();
    ++generation_;
}

void StatementCache::track(SqliteStatement* statement)
{
    live_.insert(statement);
}

void StatementCache::untrack(SqliteStatement* statement)
{
    live_.erase(statement);
}

PreparedSet StatementCache::prepare(const Translation& translation) const
{
    PreparedSet statements;
    for (const QString& text : translation.statements)
        statements.push_back(prepareStatement(db_, text, translation.cacheable));
    return statements;
}

void StatementCache::evict()
{
    // Drops the index key first, while the entry that holds it still exists.
    while (entries_.size() > capacity_) {
        index_.remove(entries_.back().key);
        entries_.pop_back();
    }
}

} // namespace norva::db::sqlite
