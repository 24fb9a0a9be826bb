/*
 * Holds one current connection for a named database, borrowed from a host or owned, and runs
 * transactions and nested units of work on it. connection_ is what calls use; ownConnection_ is
 * set only by open(), so a null there beside a set connection_ means borrowed. Transaction calls
 * go through connection(), which opens on demand, and atomically() raises workDepth_ so that
 * commit() and rollback() refuse meanwhile.
 */
#include "database.h"

#include "errors.h"
#include "query.h"
#include "session.h"

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace norva::db {

Database::Database(const QString& name, QObject* parent)
    : QObject(parent), name_(name)
{
    setObjectName(name);
    Session::instance().add(this);
}

Database::~Database()
{
    // close() leaves the queries alone, so they are closed first, while the connection is still
    // held.
    closeDatasets();
    close();
    Session::instance().remove(this);
}

void Database::setParams(const QStringList& params)
{
    // With an own connection the new list is accepted, but it takes effect only at the next
    // connect.
    if (connection_ && !ownConnection_)
        throw DatabaseError(QStringLiteral("Cannot change the parameters of a database that holds a handle"));
    params_ = params;
}

QString Database::paramValue(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        // Only the key is trimmed: " Server = a=b" matches "server" and yields " a=b", with its
        // leading blank.
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

void Database::open()
{
    if (connection_)
        return;
    const auto& connector = Session::instance().connector();
    if (!connector)
        throw DatabaseError(QStringLiteral("Database '%1' has no connection and cannot connect by itself").arg(name_));
    ownConnection_ = connector(params_);
    if (!ownConnection_)
        throw DatabaseError(QStringLiteral("Database '%1' could not connect").arg(name_));
    // Set before the hook runs, so afterConnect can call connection() without entering open()
    // again.
    connection_ = ownConnection_.get();
    // A failure here reaches whoever opened the connection; it stays open.
    if (afterConnect)
        afterConnect(*this);
}

void Database::close()
{
    connection_ = nullptr;
    ownConnection_.reset();
}

void Database::adoptHandle(void* handle)
{
    // Resolved before close(), so a throw for a bad handle costs nothing already held.
    Connection* connection = Connection::fromHandle(handle);
    close();
    connection_ = connection;
}

void Database::releaseHandle()
{
    if (ownConnection_)
        return;
    connection_ = nullptr;
}

Connection& Database::connection()
{
    // A dead connection is reported, not silently replaced: connection_ stays set, so later calls
    // throw too until it is cleared or replaced.
    if (connection_ && !Connection::isLive(connection_))
        throw DatabaseError(QStringLiteral("The connection of database '%1' was closed").arg(name_));
    if (!connection_)
        open();
    return *connection_;
}

namespace {

// The savepoint of a unit of work inside a caller's transaction. One name
// serves every depth: units nest strictly, and the engine releases or rolls
// back to the latest savepoint of a name.
const QString kWorkSavepoint = QStringLiteral("NORVA_WORK");

} // namespace

void Database::startTransaction()
{
    connection().startTransaction();
}

void Database::startReadTransaction()
{
    connection().startReadTransaction();
}

void Database::commit()
{
    if (workDepth_ > 0)
        throw std::logic_error("Database::commit inside a unit of work of the same database");
    connection().commit();
}

void Database::rollback()
{
    if (workDepth_ > 0)
        throw std::logic_error("Database::rollback inside a unit of work of the same database");
    connection().rollback();
}

void Database::atomically(const std::function<void()>& work)
{
    Connection& live = connection();
    // Asked before anything is begun, because afterwards the answer would be true on both paths.
    // An outer unit that begins a transaction gets false; a unit nested in it gets true and takes
    // a savepoint.
    const bool joined = live.inTransaction();
    if (joined)
        live.setSavepoint(kWorkSavepoint);
    else
        live.startTransaction();
    // The start stands outside the try: if it fails, no undo is attempted.
    try {
        {
            // The inner block lowers the count before the release or commit and, on a throw,
            // before the handler runs.
            ++workDepth_;
            const auto leave = qScopeGuard([this] { --workDepth_; });
            work();
        }
        // A failure here also reaches the handler, so a failed commit is followed by a rollback.
        if (joined)
            live.releaseSavepoint(kWorkSavepoint);
        else
            live.commit();
    } catch (...) {
        try {
            if (joined)
                live.rollbackToSavepoint(kWorkSavepoint);
            else
                live.rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
}

bool Database::inTransaction() const
{
    // Liveness is tested before the pointer is used. Unlike connection(), this never opens one.
    return connection_ && Connection::isLive(connection_) && connection_->inTransaction();
}

void Database::closeDatasets()
{
    // Closing detaches, so walk a copy.
    const std::vector<Query*> open = datasets_;
    for (Query* query : open)
        query->close();
    datasets_.clear();
}

void Database::attach(Query* query)
{
    if (std::find(datasets_.begin(), datasets_.end(), query) == datasets_.end())
        datasets_.push_back(query);
}

void Database::detach(Query* query)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), query), datasets_.end());
}

} // namespace norva::db
