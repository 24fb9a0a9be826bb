#pragma once

// A named database of the process session. It either adopts a host's open
// connection by its handle (no login; releasing never closes the host's
// connection) or connects by itself from its parameter list, running
// afterConnect only then. It owns transactions and knows its open queries.
//
// Transactions are begun, committed and rolled back here and nowhere above
// the data layer: the host, the windows and the cached updates ask their
// Database, never the connection. Work that must be all or nothing runs in
// atomically(), which joins the caller's transaction when one is open (a
// savepoint inside it) and otherwise runs in a transaction of its own.

#include "connection.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace norva::db {

class Query;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& name, QObject* parent = nullptr);
    ~Database() override;

    const QString& databaseName() const { return name_; }

    // The parameter list: lines of name=value. Replacing it while a handle
    // is held is refused, as the engine layer does.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& params);
    // The value of the first line named `name` (the name ends at the first
    // '='); empty when there is none.
    QString paramValue(const QString& name) const;

    bool connected() const { return connection_ != nullptr; }
    // Connects with the database's own parameters through the session's
    // connector, then runs afterConnect. Nothing happens when connected.
    void open();
    // Drops the connection: an adopted one is released, an own one closed.
    void close();

    // Adopts a host's open connection; throws DatabaseError for an unknown
    // or closed handle, leaving the database as it was.
    void adoptHandle(void* handle);
    // Forgets an adopted handle without touching the host's connection.
    void releaseHandle();
    void* handle() const { return connection_; }

    // The live connection, connecting by itself when none is held: for
    // statements and the session's settings, not for transactions.
    Connection& connection();

    // A write transaction: takes the write lock at once.
    void startTransaction();
    // A transaction that takes no write lock until its first write, for
    // work that only reads but runs blocks.
    void startReadTransaction();
    // Ends whatever transaction is open on the connection, whoever began it.
    // Refused (std::logic_error) inside atomically(): the unit of work ends
    // the transaction it joined or began.
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs `work` all or nothing. Inside an open transaction it takes a
    // savepoint: on failure only the work's own writes are undone and the
    // caller's transaction stays open; on success the caller still decides
    // to commit. Without one it begins a write transaction, commits it on
    // success and rolls it back on failure. The failure is rethrown; an
    // undo that fails as well (the engine may have ended the transaction
    // already) never hides it. Nests.
    void atomically(const std::function<void()>& work);

    const std::vector<Query*>& datasets() const { return datasets_; }
    void closeDatasets();

    std::function<void(Database&)> afterConnect;

private:
    friend class Query;
    void attach(Query* query);
    void detach(Query* query);

    QString name_;
    QStringList params_;
    Connection* connection_ = nullptr;
    std::unique_ptr<Connection> ownConnection_;
    std::vector<Query*> datasets_;
    // Units of atomically() running now.
    int workDepth_ = 0;
};

} // namespace norva::db
