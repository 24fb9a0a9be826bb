/*
 * Runs one translated statement on handles leased from the statement cache. next() drives
 * everything: a query is stepped row by row, a block runs whole inside a transaction or savepoint,
 * and a sequence definition goes to the connection. The state moves from Ready to OnRow to Done,
 * and reset() or a new bind() takes it back to Ready. The destructor returns the handles to the
 * cache, unless detach() has already finalized them and cut the ties to cache and connection.
 */
#include "sqlite_statement.h"

#include "sqlite_connection.h"
#include "sqlite_values.h"

#include "platform/db/errors.h"

#include <sqlite3.h>

namespace norva::db::sqlite {

namespace {

// Undoes a failed block: its own transaction, or its savepoint inside the
// caller's. Errors are ignored: SQLite may have rolled back already (after
// an I/O error, say), and the block's own error is the one to report.
void undoBlock(sqlite3* db, bool ownTransaction)
{
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow to take
    // it off the stack.
    const char* sql = ownTransaction ? "ROLLBACK" : "ROLLBACK TO NORVA_BLOCK; RELEASE NORVA_BLOCK";
    executeSqlQuietly(db, sql);
}

} // namespace

SqliteStatement::SqliteStatement(SqliteConnection& connection, StatementCache& cache, Lease lease)
    : connection_(&connection), cache_(&cache), lease_(std::move(lease))
{
    cache_->track(this);
}

SqliteStatement::~SqliteStatement()
{
    // After detach() the handles are gone and the cache pointer is null, so there is nothing to
    // untrack or return.
    if (!cache_)
        return;
    cache_->untrack(this);
    cache_->giveBack(lease_.key, lease_.generation, std::move(lease_.statements));
}

void SqliteStatement::detach()
{
    // Clearing finalizes the handles, so that they don't keep a closing connection alive. The
    // translation stays, and parameterNames() still answers.
    lease_.statements.clear();
    connection_ = nullptr;
    cache_ = nullptr;
}

sqlite3* SqliteStatement::db() const
{
    return connection_->raw();
}

sqlite3_stmt* SqliteStatement::query() const
{
    if (lease_.translation.kind != Translation::Kind::Query || lease_.statements.empty())
        return nullptr;
    return lease_.statements.front().get();
}

void SqliteStatement::checkLive() const
{
    if (!connection_)
        throw DatabaseError(QStringLiteral("The database connection of this statement is closed"));
}

void SqliteStatement::checkColumn(int index) const
{
    // Without this check first, a detached statement would count zero columns and blame the index
    // instead of the closed connection.
    checkLive();
    if (index < 0 || index >= columnCount())
        throw DatabaseError(QStringLiteral("Column index %1 out of range").arg(index));
}

const QStringList& SqliteStatement::parameterNames() const
{
    return lease_.translation.parameterNames;
}

void SqliteStatement::bind(int index, const Value& value)
{
    checkLive();
    if (index < 0 || index >= lease_.translation.parameterNames.size())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    // SQLite refuses to bind to a statement that has been stepped and not reset. Values bound
    // earlier survive the reset, so a caller may change just one parameter and run again.
    if (state_ != State::Ready)
        reset();
    // A block's statements share the numbering; each binds what it uses.
    for (const StatementHandle& stmt : lease_.statements) {
        // Indexes start at 0 here and at 1 in SQLite: index 2 is parameter 3, and a statement
        // whose highest parameter is 1 is skipped.
        if (index + 1 > sqlite3_bind_parameter_count(stmt.get()))
            continue;
        if (bindValue(stmt.get(), index + 1, value) != SQLITE_OK)
            throw DatabaseError(lastError(db()));
    }
}

bool SqliteStatement::next()
{
    checkLive();
    // Keeps a further next() from running a block or a sequence definition a second time; only a
    // reset makes the statement runnable again.
    if (state_ == State::Done)
        return false;
    switch (lease_.translation.kind) {
    case Translation::Kind::Query:
        return stepQuery();
    case Translation::Kind::Block:
        rowsAffected_ = 0;
        runBlock();
        break;
    case Translation::Kind::CreateSequence: {
        const SequenceDefinition& s = lease_.translation.sequence;
        connection_->createSequence(s.name, s.start, s.increment, s.cache);
        break;
    }
    }
    // Reached only on success. When the block or the sequence throws, the state stays Ready.
    state_ = State::Done;
    return false;
}

bool SqliteStatement::stepQuery()
{
    sqlite3_stmt* stmt = query();
    if (state_ == State::Ready)
        rowsAffected_ = 0;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        state_ = State::OnRow;
        return true;
    }
    if (rc == SQLITE_DONE) {
        state_ = State::Done;
        // SQLite keeps the change count of the last writing statement, so after a plain SELECT it
        // would report somebody else's rows.
        if (!sqlite3_stmt_readonly(stmt))
            rowsAffected_ = sqlite3_changes64(db());
        return false;
    }
    // The message is read before the reset, since later calls on the connection may replace it.
    const QString message = lastError(db());
    sqlite3_reset(stmt);
    state_ = State::Ready;
    throw DatabaseError(message);
}

void SqliteStatement::runToEnd(sqlite3_stmt* stmt)
{
    // Rows a block's statement yields are discarded, but it is still stepped to the end so that
    // all its work is done.
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        const QString message = lastError(db());
        sqlite3_reset(stmt);
        throw DatabaseError(message);
    }
    // Adds up over the block: statements changing 3 and 2 rows report 5. next() sets the sum to
    // zero beforehand.
    if (!sqlite3_stmt_readonly(stmt))
        rowsAffected_ += sqlite3_changes64(db());
    sqlite3_reset(stmt);
}

void SqliteStatement::runBlock()
{
    // Outside a transaction the block takes the write lock at once, so it
    // cannot fail half way on another process's commit; inside one (or
    // inside a running statement, when a routine runs a block) it is a
    // savepoint of the open transaction.
    sqlite3* handle = db();
    // The autocommit flag alone is not enough: it stays on while a single statement runs outside
    // an explicit transaction, so running statements are looked for as well.
    const bool ownTransaction = sqlite3_get_autocommit(handle) && !hasActiveStatements(handle);
    executeSql(handle, ownTransaction ? "BEGIN IMMEDIATE" : "SAVEPOINT NORVA_BLOCK");
    try {
        for (const StatementHandle& stmt : lease_.statements)
            runToEnd(stmt.get());
        // Inside the try, so a failed COMMIT is rolled back too. Blocks may nest under the same
        // savepoint name, because SQLite matches the most recent one.
        executeSql(handle, ownTransaction ? "COMMIT" : "RELEASE NORVA_BLOCK");
    } catch (...) {
        undoBlock(handle, ownTransaction);
        throw;
    }
}

void SqliteStatement::reset()
{
    // sqlite3_reset repeats the error of the last step, which was already thrown, so its result is
    // ignored.
    for (const StatementHandle& stmt : lease_.statements)
        sqlite3_reset(stmt.get());
    state_ = State::Ready;
}

int SqliteStatement::columnCount() const
{
    // Zero for a block, a sequence definition or a detached statement, without throwing.
    sqlite3_stmt* stmt = connection_ ? query() : nullptr;
    return stmt ? sqlite3_column_count(stmt) : 0;
}

QString SqliteStatement::columnName(int index) const
{
    checkColumn(index);
    return QString::fromUtf8(sqlite3_column_name(query(), index));
}

FieldType SqliteStatement::columnType(int index) const
{
    checkColumn(index);
    // SQLite has no declared type for an expression such as COUNT(*) and passes a null pointer
    // here.
    return fieldTypeFromDeclaration(sqlite3_column_decltype(query(), index));
}

void SqliteStatement::checkRow() const
{
    checkLive();
    if (state_ != State::OnRow)
        throw DatabaseError(QStringLiteral("No current row"));
}

const std::vector<DateRule>& SqliteStatement::dateRules(sqlite3_stmt* stmt) const
{
    // Worked out on the first row read and then kept, so later rows don't pay for it again.
    if (dateRules_.empty()) {
        const int count = sqlite3_column_count(stmt);
        dateRules_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            dateRules_.push_back(dateRuleOf(stmt, i));
    }
    return dateRules_;
}

Value SqliteStatement::column(int index) const
{
    checkRow();
    sqlite3_stmt* stmt = query();
    const std::vector<DateRule>& rules = dateRules(stmt);
    // There is one rule for each column, so the size of the list serves as the column count.
    if (index < 0 || index >= static_cast<int>(rules.size()))
        throw DatabaseError(QStringLiteral("Column index %1 out of range").arg(index));
    return columnValue(stmt, index, rules[static_cast<size_t>(index)]);
}

void SqliteStatement::readRow(Cell* cells, int count) const
{
    checkRow();
    sqlite3_stmt* stmt = query();
    readCells(stmt, dateRules(stmt), dates_, cells, count);
}

bool SqliteStatement::stale() const
{
    // The connection is tested first because detach() clears the cache pointer along with it.
    return !connection_ || cache_->generation() != lease_.generation;
}

std::int64_t SqliteStatement::rowsAffected() const
{
    // For a writing query the count is set when next() returns false; while rows are still coming
    // it is 0.
    return rowsAffected_;
}

} // namespace norva::db::sqlite
