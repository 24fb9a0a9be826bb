/*
 * Keeps a process-wide set of the addresses of live connections, filled by the constructor and
 * emptied by the destructor, so that a handle can be checked before it is used as a pointer. A
 * mutex guards the set. The two convenience runs prepare, bind and step a statement through the
 * engine's virtual prepare().
 */
#include "connection.h"

#include "errors.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace norva::db {

namespace {

// Addresses of every live connection in the process.
struct HandleRegistry {
    std::mutex mutex;
    std::unordered_set<const void*> live;
};

HandleRegistry& registry()
{
    // Built on first use, inside the first Connection constructor at the latest, so it outlives
    // connections that are static objects.
    static HandleRegistry instance;
    return instance;
}

} // namespace

namespace {

std::uint64_t nextSerial()
{
    static std::atomic<std::uint64_t> counter{0};
    // Incremented before it is returned: the first serial is 1.
    return ++counter;
}

} // namespace

Connection::Connection() : serial_(nextSerial())
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.live.insert(this);
}

Connection::~Connection()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.live.erase(this);
}

bool Connection::isLive(const void* handle)
{
    if (!handle)
        return false;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.live.count(handle) != 0;
}

Connection* Connection::fromHandle(void* handle)
{
    if (!isLive(handle))
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    // The cast is right because handle() gives out the Connection address itself, the same one the
    // constructor registered.
    return static_cast<Connection*>(handle);
}

namespace {

std::unique_ptr<Statement> prepareBound(Connection& connection, const QString& sql, const std::vector<Value>& params)
{
    auto statement = connection.prepare(sql);
    const int count = static_cast<int>(statement->parameterNames().size());
    // Stops at the shorter list: with 3 names and 2 values, indexes 0 and 1 are bound.
    for (int i = 0; i < count && i < static_cast<int>(params.size()); ++i)
        statement->bind(i, params[static_cast<size_t>(i)]);
    return statement;
}

} // namespace

void Connection::execute(const QString& sql, const std::vector<Value>& params)
{
    auto statement = prepareBound(*this, sql, params);
    while (statement->next()) {
    }
}

Value Connection::queryValue(const QString& sql, const std::vector<Value>& params)
{
    auto statement = prepareBound(*this, sql, params);
    if (!statement->next())
        return Value();
    return statement->column(0);
}

} // namespace norva::db
