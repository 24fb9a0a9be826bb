#include "sequences.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace norva::db::sqlite {

namespace {

constexpr int kBusyTimeoutMs = 10000;
// A block used up within this time makes the next one twice as big.
constexpr std::int64_t kQuickBlockMs = 1000;
constexpr int kMaxBlockFactor = 64;

std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString key(const QString& name)
{
    return name.trimmed().toUpper();
}

[[noreturn]] void throwUnknown(const QString& name)
{
    throw DatabaseError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(key(name)));
}

// An IMMEDIATE transaction on the sequence file, rolled back unless
// committed: an exception on the way leaves the file as it was.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db) : db_(db) { executeSql(db_, "BEGIN IMMEDIATE"); }
    ~WriteTransaction()
    {
        if (!committed_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit()
    {
        executeSql(db_, "COMMIT");
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void stepToEnd(sqlite3* db, sqlite3_stmt* stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throw DatabaseError(lastError(db));
}

} // namespace

SequenceStore::SequenceStore(const QString& path) : db_(openDatabaseFile(path, kBusyTimeoutMs))
{
    // FULL: a block handed out must survive a power cut, or its numbers
    // would be handed out again.
    executeSql(db_.get(), "PRAGMA journal_mode=WAL");
    executeSql(db_.get(), "PRAGMA synchronous=FULL");
    executeSql(db_.get(),
            "CREATE TABLE IF NOT EXISTS SEQUENCES ("
            " NAME TEXT PRIMARY KEY,"
            " NEXT_VALUE INTEGER NOT NULL,"
            " INCREMENT INTEGER NOT NULL,"
            " CACHE INTEGER NOT NULL)");
}

void SequenceStore::create(const SequenceDefinition& definition)
{
    const QString name = key(definition.name);
    WriteTransaction transaction(db_.get());
    const StatementHandle insert = prepareStatement(
        db_.get(), QStringLiteral("INSERT INTO SEQUENCES (NAME, NEXT_VALUE, INCREMENT, CACHE) VALUES (?, ?, ?, ?)"),
        false);
    bindText(insert.get(), 1, name);
    sqlite3_bind_int64(insert.get(), 2, definition.start);
    sqlite3_bind_int64(insert.get(), 3, definition.increment);
    sqlite3_bind_int64(insert.get(), 4, std::max(definition.cache, 1));
    const int rc = sqlite3_step(insert.get());
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw DatabaseError(QStringLiteral("ORA-00955: name is already used by an existing object"));
    if (rc != SQLITE_DONE)
        throw DatabaseError(lastError(db_.get()));
    transaction.commit();
    blocks_.remove(name);
}

SequenceStore::Block SequenceStore::allocate(const QString& name, int factor)
{
    WriteTransaction transaction(db_.get());
    const StatementHandle select = prepareStatement(
        db_.get(), QStringLiteral("SELECT NEXT_VALUE, INCREMENT, CACHE FROM SEQUENCES WHERE NAME = ?"), false);
    bindText(select.get(), 1, name);
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_DONE)
        throwUnknown(name);
    if (rc != SQLITE_ROW)
        throw DatabaseError(lastError(db_.get()));
    Block block;
    block.next = sqlite3_column_int64(select.get(), 0);
    block.increment = sqlite3_column_int64(select.get(), 1);
    block.remaining = sqlite3_column_int64(select.get(), 2) * factor;
    block.factor = factor;
    block.allocatedAtMs = steadyMilliseconds();

    const StatementHandle update = prepareStatement(
        db_.get(), QStringLiteral("UPDATE SEQUENCES SET NEXT_VALUE = ? WHERE NAME = ?"), false);
    sqlite3_bind_int64(update.get(), 1, block.next + block.increment * block.remaining);
    bindText(update.get(), 2, name);
    stepToEnd(db_.get(), update.get());
    transaction.commit();
    return block;
}

std::int64_t SequenceStore::next(const QString& sequence)
{
    const QString name = key(sequence);
    auto it = blocks_.find(name);
    if (it == blocks_.end()) {
        it = blocks_.insert(name, allocate(name, 1));
    } else if (it->remaining == 0) {
        const bool quick = steadyMilliseconds() - it->allocatedAtMs < kQuickBlockMs;
        it = blocks_.insert(name, allocate(name, quick ? std::min(it->factor * 2, kMaxBlockFactor) : 1));
    }
    const std::int64_t value = it->next;
    it->next += it->increment;
    --it->remaining;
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
