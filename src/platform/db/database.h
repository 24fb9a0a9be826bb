#pragma once

// A named database of the process session. It either adopts a host's open
// connection by its handle (no login; releasing never closes the host's
// connection) or connects by itself from its parameter list, running
// afterConnect only then. It owns transactions and knows its open queries.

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

    // The live connection, connecting by itself when none is held.
    Connection& connection();

    void startTransaction();
    // Ends whatever transaction is open on the connection.
    void commit();
    void rollback();
    bool inTransaction() const;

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
};

} // namespace norva::db
