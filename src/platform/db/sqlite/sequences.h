#pragma once

// The sequences of a database folder. A sequence's definition (start,
// increment, cache) is a row of the data file, written in the transaction
// of whoever creates it: a script that creates sequences and fails, or a
// process killed half way, leaves none behind, and running it again works.
// Its counter lives in a file of its own (sequences.db) on a connection of
// its own. A session takes numbers in blocks of the sequence's CACHE size,
// each block allocated in a short IMMEDIATE transaction of that file:
// independent of the data file's transaction, so a rollback never gives a
// number back and a draw never waits for another session's open work;
// serialized by SQLite's write lock, so two sessions, also in two processes,
// never get the same number. Each definition carries a random token that
// its counter repeats: a counter left by a creation that was rolled back
// does not match a later definition of the same name, which starts afresh.
// Counters of folders made before definitions moved to the data file have
// no token and no definition; they keep working as they are.
// The counter file carries an identity of its own, and each definition the
// identity of the counter file it was made with: a counter file deleted (or
// swapped) after numbers were drawn would restart them and give numbers
// twice, so a draw refuses, naming the file, when the two differ.
// Definitions made before the identity existed carry none and are not checked.
// Numbers left in a block when the session closes are skipped, as Oracle
// skips the rest of its cache. A session that uses up its blocks quickly
// (a batch drawing thousands of numbers) takes bigger ones, up to 64 times
// the cache, so the sequence file is not written for every twenty numbers;
// one that draws now and then stays at the cache size, and its gaps small.

#include "dialect.h"
#include "sqlite_handles.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace norva::db::sqlite {

class SequenceStore {
public:
    // Opens (creating when missing, readable by its owner only) the
    // counter file at `path`; `writable` false opens an existing one for
    // reading only (a read-only folder), where draws fail. Definitions are
    // read from and written to `dataFile`, the session's connection to the
    // data file, which must stay open while the store is used. A draw waits
    // up to `busyTimeoutMs` for another process's lock on the counter file.
    SequenceStore(const QString& path, sqlite3* dataFile, int busyTimeoutMs, bool writable);

    void setBusyTimeout(int milliseconds);

    // Records the definition in the data file, inside the data file's open
    // transaction when there is one. Throws DatabaseError when a sequence
    // of that name exists.
    void create(const SequenceDefinition& definition);
    // The next number; throws DatabaseError for an unknown sequence.
    std::int64_t next(const QString& name);
    // The number this session drew last; throws DatabaseError before any.
    std::int64_t current(const QString& name) const;

private:
    struct Block {
        std::int64_t next = 0;
        std::int64_t increment = 1;
        std::int64_t remaining = 0;
        int factor = 1;                 // block size as a multiple of CACHE
        std::int64_t allocatedAtMs = 0; // steady clock, when it was taken
        QString token;                  // of the definition; empty for an old counter
    };

    struct Definition {
        std::int64_t start = 1;
        std::int64_t increment = 1;
        std::int64_t cache = 20;
        QString token;
        QString counterFile; // identity of its counter file; empty for an old one
    };

    void readIdentity(bool writable);
    void checkCounterFile(const QString& name, const Definition& definition) const;
    std::optional<Definition> findDefinition(const QString& name) const;
    bool hasLegacyCounter(const QString& name) const;
    Block allocate(const QString& name, int factor);
    void dropBlockIfUndefined(const QString& name);

    DatabaseHandle counters_;
    QString path_;
    QString identity_; // of the counter file
    int busyTimeoutMs_;
    sqlite3* dataFile_;
    QHash<QString, Block> blocks_;
    QHash<QString, std::int64_t> current_;
    // Sequences this session created inside a data file transaction: until
    // that transaction is seen to have ended, each draw checks that the
    // definition is still there (a rollback takes it away).
    QSet<QString> uncommitted_;
};

} // namespace norva::db::sqlite
