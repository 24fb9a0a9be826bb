#pragma once

// The prepared-statement cache of one connection. A statement text seen
// before is neither translated nor prepared again: the cache keeps, per
// Oracle text, its translation and a few idle prepared sets, least recently
// used texts first out. A Statement leases a set and gives it back, reset,
// when it is destroyed; two Statements open on the same text at once each
// get their own set. The cache also knows every live Statement, so that a
// closing connection can release their SQLite statements first.

#include "dialect.h"
#include "sqlite_handles.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_set>

struct sqlite3;

namespace norva::db::sqlite {

class SqliteStatement;

// What a Statement holds while it lives.
struct Lease {
    QString key; // the Oracle text
    std::uint64_t generation = 0;
    Translation translation;
    PreparedSet statements;
};

class StatementCache {
public:
    using Translate = std::function<Translation(const QString& sql)>;

    StatementCache(sqlite3* db, std::size_t capacity);
    // Detaches the live Statements and finalizes every idle statement.
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Prepared statements for `sql`: an idle set when one is kept, else
    // freshly prepared from the cached (or new) translation. Throws
    // DatabaseError from the translation or from SQLite.
    Lease lease(const QString& sql, const Translate& translate);
    // Takes a set back: reset, bindings cleared, kept when there is room.
    void giveBack(const QString& key, std::uint64_t generation, PreparedSet statements);
    // Forgets every translation and idle set (the routines changed, so a
    // name may now translate differently). Leased sets are finalized when
    // they come back.
    void clear();
    // Changes at every clear(): a statement leased before is out of date.
    std::uint64_t generation() const { return generation_; }

    void track(SqliteStatement* statement);
    void untrack(SqliteStatement* statement);

private:
    struct Entry {
        QString key;
        Translation translation;
        std::vector<PreparedSet> idle;
    };
    using Entries = std::list<Entry>; // most recently used first

    static constexpr std::size_t kMaxIdlePerText = 4;

    PreparedSet prepare(const Translation& translation) const;
    void evict();

    sqlite3* db_;
    std::size_t capacity_;
    std::uint64_t generation_ = 0;
    Entries entries_;
    QHash<QString, Entries::iterator> index_;
    std::unordered_set<SqliteStatement*> live_;
};

} // namespace norva::db::sqlite
