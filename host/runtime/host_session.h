#pragma once

// The host's side of the contract with the module: it owns the database
// connection, leaves its parameters on the session as "*BDE*" rows, loads
// the module, hands its connection over with DBSync and calls LibExit before
// unloading.

#include "norva/financeiro.h"
#include "platform/db/database.h"
#include "server/database_address.h"

#include <QString>

#include <memory>

namespace norva::host {

struct HostOptions {
    server::DatabaseAddress database;
    QString user = QStringLiteral("ADMIN");
    int language = 1;     // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;      // DEFAULT COMPANY
    // Whether start() creates the demo database in a folder without one:
    // only for the default folder. A folder the user names (--db) must hold
    // a database already, so a mistyped one creates nothing.
    bool createDatabase = true;
};

// What is wrong with an option whose value travels in a handshake row: a
// line break (or any other control character) would end the row's
// NAME=value line and start another parameter. Empty when all are sound.
QString handshakeValueProblem(const HostOptions& options);

class HostSession {
public:
    explicit HostSession(const HostOptions& options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Opens the database (creating the demo database in a missing or empty
    // folder when the options allow it, HostError otherwise), loads the
    // module and attaches it. Only reads the database, so
    // it never waits for another process's writer. Throws on failure; a
    // UsageError when an option cannot travel in the handshake.
    void start();
    // LibExit, then unloads the module; the connection closes last.
    void stop();

    // The host's own queries run on this database, named kDatabaseName; it
    // owns the host's transactions.
    db::Database& database() { return *database_; }
    static constexpr const char* kDatabaseName = "Host_Base";
    // The session, for its clock, sequences and settings (valid after start()).
    db::Connection& connection() { return *connection_; }
    // The connection while the database is open; null before and after.
    db::Connection* openConnection() { return connection_.get(); }
    const HostOptions& options() const { return options_; }
    bool moduleLoaded() const { return library_ != nullptr; }
    // True when start() created the database.
    bool createdDatabase() const { return createdDatabase_; }

    // Creates the demo database at the options' address unless it holds one
    // (server::createDemoDatabaseIfMissing), with the role password of the
    // environment. True when it created it.
    static bool createDatabaseIfMissing(const HostOptions& options);

    // The module's entry points (valid after start()).
    ex_tipo_baixa_fn showWriteOffTypes = nullptr;
    ex_retorno_custodia_cheque_bradesco_fn readReturn = nullptr;
    ex_remessa_custodia_cheque_bradesco_fn writeRemittance = nullptr;

    // The module library beside the host: ../lib/libnorva_financeiro.so.
    static QString modulePath();
    // The default database: a folder in the user's data directory.
    static server::DatabaseAddress defaultDatabase();

private:
    void openDatabase();
    void setUpSession();
    void writeHandshake();
    void loadModule();

    HostOptions options_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::Database> database_;
    bool createdDatabase_ = false;
    void* library_ = nullptr;
    DBSync_fn dbSync_ = nullptr;
    LibExit_fn libExit_ = nullptr;
};

} // namespace norva::host
