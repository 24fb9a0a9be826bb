/*
 * Draws sequence numbers from blocks reserved ahead in a counter file, while the definitions sit
 * in the data file, reached through a second connection. create() writes a definition alone; the
 * counter row appears at the first draw, when next() finds no block and calls allocate(). Later
 * draws come from memory until the block is empty, and then allocate() moves the stored counter on
 * again. The public calls bring names to one form with key(), and the private methods rely on
 * that. Blocks and last values belong to this session, so neither file knows how much of a block
 * was really used.
 */
#include "sequences.h"

#include "statement_guard.h"

#include "platform/db/errors.h"

#include <QFile>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace norva::db::sqlite {

namespace {

// A block used up within this time makes the next one twice as big.
constexpr std::int64_t kQuickBlockMs = 1000;
// Doubling runs 1, 2, 4 and so on up to 64, so a sequence with CACHE 20 reserves at most 1280
// numbers at a time.
constexpr int kMaxBlockFactor = 64;

// Only differences between two readings mean anything. The steady clock is used so that a change
// of the system time cannot make a block look quick or slow.
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The one form under which a name is stored in both files and in the hashes: " inv_seq " becomes
// "INV_SEQ". Applying it twice changes nothing.
QString key(const QString& name)
{
    return name.trimmed().toUpper();
}

[[noreturn]] void throwUnknown(const QString& name)
{
    throw DatabaseError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(key(name)));
}

[[noreturn]] void throwNameInUse()
{
    throw DatabaseError(QStringLiteral("ORA-00955: name is already used by an existing object"));
}

// An IMMEDIATE transaction on the sequence file, rolled back unless
// committed: an exception on the way leaves the file as it was.
class WriteTransaction {
public:
    // If BEGIN fails the constructor throws, so the destructor does not run and no ROLLBACK is
    // sent for a transaction that never began. The mask 0xff reduces an extended code to its
    // primary one, so each variant of SQLITE_BUSY is recognised.
    WriteTransaction(sqlite3* db, int busyTimeoutMs) : db_(db)
    {
        try {
            executeSql(db_, "BEGIN IMMEDIATE");
        } catch (const DatabaseError&) {
            // Another process holds the file's lock: said as the data file says it.
            if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY)
                throw lockedError(busyTimeoutMs);
            throw;
        }
    }
    ~WriteTransaction()
    {
        // This can run while an exception is unwinding, hence the quiet form of the call.
        if (!committed_)
            executeSqlQuietly(db_, "ROLLBACK");
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit()
    {
        executeSql(db_, "COMMIT");
        // Set only after COMMIT has succeeded; when COMMIT throws, the flag stays false and the
        // destructor still rolls back.
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // function returns.
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A NULL column comes back as an empty string, so a caller that must tell NULL from empty text has
// to ask for the column type, as allocate() does.
QString columnText(sqlite3_stmt* stmt, int index)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                             sqlite3_column_bytes(stmt, index));
}

// For statements that return no rows: a row counts as a failure here too.
void stepToEnd(sqlite3* db, sqlite3_stmt* stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throw DatabaseError(lastError(db));
}

// True when the statement found a row; throws on a failure.
bool stepToRow(sqlite3* db, sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw DatabaseError(lastError(db));
    return false;
}

bool tableExists(sqlite3* db, const char* table)
{
    const StatementHandle query = prepareStatement(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), false);
    sqlite3_bind_text(query.get(), 1, table, -1, SQLITE_STATIC);
    return stepToRow(db, query.get());
}

// A table that does not exist has no columns to list, so the answer is false and not an error.
bool hasColumn(sqlite3* db, const char* table, const char* column)
{
    const EngineStatements engine;
    const StatementHandle query =
        prepareStatement(db, QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"), false);
    sqlite3_bind_text(query.get(), 1, table, -1, SQLITE_STATIC);
    sqlite3_bind_text(query.get(), 2, column, -1, SQLITE_STATIC);
    return stepToRow(db, query.get());
}

bool hasTokenColumn(sqlite3* db)
{
    return hasColumn(db, "SEQUENCES", "TOKEN");
}

// Creates the file with owner-only permissions when it is missing; SQLite
// gives its -wal and -shm files the permissions of the file they go with.
void createPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_EXCL an existing file is simply opened and keeps its permissions, so two processes
    // starting together both succeed.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Read before any other call can overwrite errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        throw DatabaseError(QStringLiteral("Cannot create the file %1: %2").arg(path, reason));
    }
    ::close(fd);
}

} // namespace

SequenceStore::SequenceStore(const QString& path, sqlite3* dataFile, int busyTimeoutMs, bool writable)
    : path_(path), busyTimeoutMs_(busyTimeoutMs), dataFile_(dataFile)
{
    if (!writable) {
        // Nothing is created or upgraded on this path, so the identity stays empty if the file has
        // none.
        counters_ = openReadOnlyDatabaseFile(path, busyTimeoutMs);
        readIdentity(false);
        return;
    }
    // Done before SQLite opens the path, so that SQLite finds the file with its narrow permissions
    // already set.
    createPrivateFile(path);
    counters_ = openDatabaseFile(path, busyTimeoutMs);
    sqlite3* db = counters_.get();
    // FULL: a block handed out must survive a power cut, or its numbers
    // would be handed out again.
    executeSql(db, "PRAGMA journal_mode=WAL");
    executeSql(db, "PRAGMA synchronous=FULL");
    executeSql(db,
               "CREATE TABLE IF NOT EXISTS SEQUENCES ("
               " NAME TEXT PRIMARY KEY,"
               " NEXT_VALUE INTEGER NOT NULL,"
               " INCREMENT INTEGER NOT NULL,"
               " CACHE INTEGER NOT NULL,"
               " TOKEN TEXT)");
    executeSql(db, "CREATE TABLE IF NOT EXISTS COUNTER_FILE (ID TEXT NOT NULL)");
    // Has to follow the creation of COUNTER_FILE, into which a new identity is inserted.
    readIdentity(true);
    if (hasTokenColumn(db))
        return;
    // A counter file made before definitions moved to the data file.
    WriteTransaction transaction(db, busyTimeoutMs_);
    // Asked again under the write lock: another process may have added the column since the first
    // check, and a second ALTER TABLE would fail.
    if (!hasTokenColumn(db))
        executeSql(db, "ALTER TABLE SEQUENCES ADD COLUMN TOKEN TEXT");
    transaction.commit();
}

// SQLite does the waiting; the stored copy is handed to lockedError() when the wait runs out.
void SequenceStore::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    sqlite3_busy_timeout(counters_.get(), milliseconds);
}

// The counter file's identity, given to it when it is first opened.
void SequenceStore::readIdentity(bool writable)
{
    sqlite3* db = counters_.get();
    // Gives an empty string both when the table is missing and when it has no row.
    const auto read = [&] {
        if (!tableExists(db, "COUNTER_FILE"))
            return QString();
        const StatementHandle select = prepareStatement(db, QStringLiteral("SELECT ID FROM COUNTER_FILE"), false);
        return stepToRow(db, select.get()) ? columnText(select.get(), 0) : QString();
    };
    // Tried without a lock first, so opening a file that already has its identity does not wait
    // for a writer.
    identity_ = read();
    if (!identity_.isEmpty() || !writable)
        return;
    WriteTransaction transaction(db, busyTimeoutMs_);
    // Another process may have stored an identity before this one got the lock. Reading again
    // adopts that one, so a file never gets two.
    identity_ = read();
    if (identity_.isEmpty()) {
        identity_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const StatementHandle insert =
            prepareStatement(db, QStringLiteral("INSERT INTO COUNTER_FILE (ID) VALUES (?)"), false);
        bindText(insert.get(), 1, identity_);
        stepToEnd(db, insert.get());
    }
    transaction.commit();
}

void SequenceStore::checkCounterFile(const QString& name, const Definition& definition) const
{
    // An empty identity_ does not match a definition that names a file, so such a draw is refused
    // as well.
    if (definition.counterFile.isEmpty() || definition.counterFile == identity_)
        return;
    throw DatabaseError(QStringLiteral("O arquivo de sequências %1 não é o deste banco de dados: foi apagado ou "
                                       "trocado depois que a sequência %2 foi criada, e ela daria de novo números "
                                       "já usados. Restaure o arquivo original; nada foi gravado.")
                            .arg(path_, name));
}

// Reads on the session's own data connection, so it also sees a definition that this session has
// inserted but not yet committed.
std::optional<SequenceStore::Definition> SequenceStore::findDefinition(const QString& name) const
{
    if (!tableExists(dataFile_, "SEQUENCE_DEFINITIONS"))
        return std::nullopt;
    // create() adds this column, and a data file whose table predates it may not have seen a
    // create() since. Reading must not alter the table, so the query adapts instead.
    const bool withCounterFile = hasColumn(dataFile_, "SEQUENCE_DEFINITIONS", "COUNTER_FILE");
    const StatementHandle select = prepareStatement(
        dataFile_,
        withCounterFile
            ? QStringLiteral("SELECT START_VALUE, INCREMENT, CACHE, TOKEN, COUNTER_FILE FROM SEQUENCE_DEFINITIONS "
                             "WHERE NAME = ?")
            : QStringLiteral("SELECT START_VALUE, INCREMENT, CACHE, TOKEN FROM SEQUENCE_DEFINITIONS WHERE NAME = ?"),
        false);
    bindText(select.get(), 1, name);
    if (!stepToRow(dataFile_, select.get()))
        return std::nullopt;
    Definition definition;
    definition.start = sqlite3_column_int64(select.get(), 0);
    definition.increment = sqlite3_column_int64(select.get(), 1);
    definition.cache = sqlite3_column_int64(select.get(), 2);
    definition.token = columnText(select.get(), 3);
    if (withCounterFile)
        definition.counterFile = columnText(select.get(), 4);
    return definition;
}

bool SequenceStore::hasLegacyCounter(const QString& name) const
{
    const StatementHandle select = prepareStatement(
        counters_.get(), QStringLiteral("SELECT 1 FROM SEQUENCES WHERE NAME = ? AND TOKEN IS NULL"), false);
    bindText(select.get(), 1, name);
    return stepToRow(counters_.get(), select.get());
}

void SequenceStore::create(const SequenceDefinition& definition)
{
    const QString name = key(definition.name);
    // An old counter has no row in the data file, so the primary key there could not notice the
    // clash.
    if (hasLegacyCounter(name))
        throwNameInUse();
    // In the data file's transaction, as the row below.
    executeSql(dataFile_, "CREATE TABLE IF NOT EXISTS SEQUENCE_DEFINITIONS ("
                          " NAME TEXT PRIMARY KEY,"
                          " START_VALUE INTEGER NOT NULL,"
                          " INCREMENT INTEGER NOT NULL,"
                          " CACHE INTEGER NOT NULL,"
                          " TOKEN TEXT NOT NULL,"
                          " COUNTER_FILE TEXT)");
    if (!hasColumn(dataFile_, "SEQUENCE_DEFINITIONS", "COUNTER_FILE"))
        executeSql(dataFile_, "ALTER TABLE SEQUENCE_DEFINITIONS ADD COLUMN COUNTER_FILE TEXT");
    const StatementHandle insert = prepareStatement(
        dataFile_,
        QStringLiteral("INSERT INTO SEQUENCE_DEFINITIONS (NAME, START_VALUE, INCREMENT, CACHE, TOKEN, COUNTER_FILE)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
        false);
    bindText(insert.get(), 1, name);
    sqlite3_bind_int64(insert.get(), 2, definition.start);
    sqlite3_bind_int64(insert.get(), 3, definition.increment);
    // A cache of zero would make allocate() return an empty block, from which next() would still
    // take a number.
    sqlite3_bind_int64(insert.get(), 4, std::max(definition.cache, 1));
    // A fresh token for each creation keeps a counter row left under the same name from matching
    // this definition.
    bindText(insert.get(), 5, QUuid::createUuid().toString(QUuid::WithoutBraces));
    bindText(insert.get(), 6, identity_);
    const int rc = sqlite3_step(insert.get());
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throwNameInUse();
    if (rc != SQLITE_DONE)
        throw DatabaseError(lastError(dataFile_));
    // The session may still hold numbers of an earlier sequence of this name whose creation was
    // rolled back. CURRVAL becomes undefined again until the first draw.
    blocks_.remove(name);
    current_.remove(name);
    // With autocommit off a transaction is open and the new row can still vanish.
    if (!sqlite3_get_autocommit(dataFile_))
        uncommitted_.insert(name);
}

// Names that are not being watched return at once, so ordinary draws cost no query on the data
// file.
void SequenceStore::dropBlockIfUndefined(const QString& name)
{
    if (!uncommitted_.contains(name))
        return;
    const std::optional<Definition> definition = findDefinition(name);
    const auto block = blocks_.constFind(name);
    // Comparing tokens covers a name that was rolled back and then defined again elsewhere: the
    // row exists, but the block belongs to the lost definition.
    if (block != blocks_.constEnd() && (!definition || definition->token != block->token))
        blocks_.remove(name);
    // The transaction has ended, so the check just made was final. While one is open the name
    // stays watched, since a rollback to a savepoint can also remove the row.
    if (sqlite3_get_autocommit(dataFile_))
        uncommitted_.remove(name);
}

// Reserves cache * factor numbers. The definition is read and checked before the counter file is
// locked, to keep the lock short; the counter is read and rewritten under one lock, so no other
// session can reserve the same range.
SequenceStore::Block SequenceStore::allocate(const QString& name, int factor)
{
    const std::optional<Definition> definition = findDefinition(name);
    if (definition)
        checkCounterFile(name, *definition);
    sqlite3* db = counters_.get();
    WriteTransaction transaction(db, busyTimeoutMs_);

    Block block;
    std::int64_t cache = 1;
    {
        const StatementHandle select = prepareStatement(
            db, QStringLiteral("SELECT NEXT_VALUE, INCREMENT, CACHE, TOKEN FROM SEQUENCES WHERE NAME = ?"), false);
        bindText(select.get(), 1, name);
        const bool found = stepToRow(db, select.get());
        const bool legacy = found && sqlite3_column_type(select.get(), 3) == SQLITE_NULL;
        // The counter belongs to this definition, so it continues from its stored value. A NULL
        // token reads as empty and does not match a generated one.
        if (definition && found && columnText(select.get(), 3) == definition->token) {
            block.next = sqlite3_column_int64(select.get(), 0);
            block.increment = sqlite3_column_int64(select.get(), 1);
            cache = sqlite3_column_int64(select.get(), 2);
        } else if (definition) {
            // No counter yet, or one left by a creation that was rolled back.
            block.next = definition->start;
            block.increment = definition->increment;
            cache = definition->cache;
        } else if (legacy) {
            block.next = sqlite3_column_int64(select.get(), 0);
            block.increment = sqlite3_column_int64(select.get(), 1);
            cache = sqlite3_column_int64(select.get(), 2);
        } else {
            // Also reached when a counter has a token but its definition is gone, as after a
            // rolled-back creation. The exception rolls the transaction back.
            throwUnknown(name);
        }
    }
    block.remaining = cache * factor;
    block.factor = factor;
    block.token = definition ? definition->token : QString();
    block.allocatedAtMs = steadyMilliseconds();

    const StatementHandle store = prepareStatement(
        db,
        QStringLiteral("INSERT OR REPLACE INTO SEQUENCES (NAME, NEXT_VALUE, INCREMENT, CACHE, TOKEN)"
                       " VALUES (?, ?, ?, ?, ?)"),
        false);
    bindText(store.get(), 1, name);
    // The first value after this block. From 1 by 1 with cache 20 and factor 1, the block is 1 to
    // 20 and 21 is stored; with factor 2 next, it is 21 to 60 and 61 is stored. From 100 by -1,
    // the first block ends at 81 and 80 is stored.
    sqlite3_bind_int64(store.get(), 2, block.next + block.increment * block.remaining);
    sqlite3_bind_int64(store.get(), 3, block.increment);
    // The plain cache size, without the factor, or the growth of one session's blocks would pass
    // to every later one.
    sqlite3_bind_int64(store.get(), 4, cache);
    // A counter without a definition keeps its NULL token, which is how hasLegacyCounter() knows
    // it.
    if (definition)
        bindText(store.get(), 5, definition->token);
    else
        sqlite3_bind_null(store.get(), 5);
    stepToEnd(db, store.get());
    // Committed before any number of the block is used, so a crash afterwards skips numbers and
    // does not repeat them.
    transaction.commit();
    return block;
}

std::int64_t SequenceStore::next(const QString& sequence)
{
    const QString name = key(sequence);
    // Must come before the lookup, since it may remove the block that the iterator would point at.
    dropBlockIfUndefined(name);
    auto it = blocks_.find(name);
    if (it == blocks_.end()) {
        it = blocks_.insert(name, allocate(name, 1));
    } else if (it->remaining == 0) {
        // Measured from the reservation to the draw that finds the block empty, idle time
        // included. A block of factor 4 emptied in 300 ms is followed by factor 8; after 1500 ms
        // the factor falls back to 1. If allocate() throws, the empty block stays and the next
        // draw tries again.
        const bool quick = steadyMilliseconds() - it->allocatedAtMs < kQuickBlockMs;
        it = blocks_.insert(name, allocate(name, quick ? std::min(it->factor * 2, kMaxBlockFactor) : 1));
    }
    const std::int64_t value = it->next;
    it->next += it->increment;
    --it->remaining;
    // Reached only after a successful draw, so a failed one leaves CURRVAL as it was.
    current_.insert(name, value);
    return value;
}

std::int64_t SequenceStore::current(const QString& sequence) const
{
    const QString name = key(sequence);
    const auto it = current_.constFind(name);
    if (it == current_.constEnd())
        throw DatabaseError(
            QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
    return *it;
}

} // namespace norva::db::sqlite
