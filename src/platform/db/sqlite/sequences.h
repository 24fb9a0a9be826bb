#pragma once

// The sequences of a database folder, kept in a file of their own
// (sequences.db) on a connection of their own. A session takes numbers in
// blocks of the sequence's CACHE size, each block allocated in a short
// IMMEDIATE transaction of that file: independent of the data file's
// transaction, so a rollback never gives a number back and a draw never
// waits for another session's open work; serialized by SQLite's write lock,
// so two sessions, also in two processes, never get the same number.
// Numbers left in a block when the session closes are skipped, as Oracle
// skips the rest of its cache. A session that uses up its blocks quickly
// (a batch drawing thousands of numbers) takes bigger ones, up to 64 times
// the cache, so the sequence file is not written for every twenty numbers;
// one that draws now and then stays at the cache size, and its gaps small.

#include "dialect.h"
#include "sqlite_handles.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace norva::db::sqlite {

class SequenceStore {
public:
    // Opens (creating when missing) the sequence file at `path`.
    explicit SequenceStore(const QString& path);

    // Throws DatabaseError when a sequence of that name exists.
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
    };

    Block allocate(const QString& name, int factor);

    DatabaseHandle db_;
    QHash<QString, Block> blocks_;
    QHash<QString, std::int64_t> current_;
};

} // namespace norva::db::sqlite
