#pragma once

// The server engine: one session on a PostgreSQL database, speaking the
// Oracle dialect the suite's statements are written in (pg_dialect.h).
// Statements are prepared on the server once per text and parameter types
// and kept for the session. Inside a transaction each statement runs under
// a savepoint of its own, so a failed statement undoes only itself, as in
// Oracle, and the transaction goes on (PostgreSQL would otherwise refuse
// everything until the rollback).

#include "pg_session_state.h"

#include "platform/db/connection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace norva::db::postgres {

class PgConnection : public Connection {
public:
    // Opens a session on the server a libpq connection URI names
    // (postgresql://USER@HOST:PORT/DBNAME, or with host=/socket/folder).
    // The password comes from libpq's own means (~/.pgpass, PGPASSFILE),
    // never from the URI text in a message. Throws DatabaseError when the
    // server cannot be reached or refuses the login.
    static std::unique_ptr<PgConnection> open(const QString& uri);
    ~PgConnection() override;

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    void startTransaction() override;
    // The server has no write lock to take: the same as startTransaction.
    void startReadTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void setSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;

    // The session (pg_connection_session.cpp). Session values are settings
    // of the server session (norva_session.*), so the package routines on
    // the server read them; they, the language settings and the clock
    // offset survive a rollback, as Oracle's session state does. The lock
    // wait is the server's lock_timeout. The memory limit is the server's
    // own business (its work_mem and the administrator's settings); the
    // interrupt check is asked while a statement runs and cancels it.
    const QString& user() const override;
    void setLockWait(int milliseconds) override;
    void setInterruptCheck(std::function<bool()> check) override;
    void setMemoryLimit(std::int64_t bytes) override;
    QDateTime now() const override;
    void setClockOffsetSeconds(std::int64_t seconds) override;
    std::int64_t nextValue(const QString& sequence) override;
    Value sessionValue(const QString& key) const override;
    void setSessionValue(const QString& key, const Value& value) override;
    const NlsSettings& nls() const override;
    void setNlsParameter(const QString& parameter, const QString& value) override;

    // Session settings (set_config names such as norva.empresa) that the
    // server's routines use as Oracle's package variables: like those they
    // survive a rollback, which would otherwise undo them.
    // Adds to those already kept.
    void keepAcrossRollback(const QStringList& settings);

    // Runs server text as it is (no translation, no parameters): the
    // session's set-up and the server side's own scripts. Throws
    // DatabaseError with the failure's Oracle text.
    void runNative(const QByteArray& text);

    // Runs a prepared text with its parameters under the statement's own
    // savepoint; returns the server's result (never a failed one: a failure
    // throws). For PgStatement.
    struct ResultDeleter {
        void operator()(PGresult* r) const { PQclear(r); }
    };
    using Result = std::unique_ptr<PGresult, ResultDeleter>;
    // One server statement with its parameters (PQexecPrepared's arrays).
    struct Call {
        QByteArray text;
        std::vector<Oid> types;
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
    };
    Result runPrepared(const Call& call);
    Result runUnderSavepoint(const QByteArray& name, const Call& call);
    // A block's statements in order, all or nothing: under one savepoint
    // inside a transaction, in a transaction of their own outside one.
    // Returns the last statement's result.
    Result runBlock(const std::vector<Call>& calls);
    // The server's description of a text's result columns (PQnfields,
    // PQfname, PQftype, PQfmod), the text prepared with the call's types.
    Result describe(const Call& call);

    // Whether SCHEMA.PACKAGE.ROUTINE or SCHEMA.ROUTINE (upper case) is a
    // function of the database; the catalogue is read once and again after
    // the session changes its objects.
    bool isRoutine(const QString& qualifiedName);

    // Expires when the connection closes: a statement left behind checks it
    // before touching the session.
    std::weak_ptr<const bool> lifetime() const;

    // The raw libpq session, for benchmarks that measure against it.
    PGconn* raw() const;

private:
    PgConnection();
    // Runs `work` under the statement savepoint when a transaction is open;
    // a failure rolls back to it and throws the failure's Oracle text.
    Result guarded(const std::function<Result()>& work, const QByteArray& text);
    // Runs `undo` (a rollback of some kind) and sets the kept settings back
    // to what they were before it.
    void undoKeepingSettings(const QByteArray& undo);
    // The server-side name of `text` prepared with `types`, preparing it on
    // first use; null when the server refused it (the failure in `failed`).
    static QByteArray preparedKey(const QByteArray& text, const std::vector<Oid>& types);
    QByteArray preparedName(const QByteArray& text, const std::vector<Oid>& types, Result* failed);
    Result prepareTyped(const QByteArray& name, const QByteArray& text, const std::vector<Oid>& types);
    void forgetPrepared();
    // Runs a call without a savepoint of its own; a failed result is
    // returned, not thrown.
    Result executeCall(const Call& call);
    // Reads who the session is and keeps the session's own settings.
    void startSession();
    // The result of the statement just sent, asking the interrupt check
    // while it runs and cancelling the statement when it says so.
    Result awaitResult();
    // A read of the session (a setting, the clock) that must not disturb
    // an open transaction: one plain statement, its result or a throw.
    Result readSession(const QByteArray& text, const QByteArray& parameter = {}) const;
    // Throws the Oracle text of a failed `result` after undoing what
    // `undo` names (a savepoint, a transaction or nothing).
    [[noreturn]] void fail(const PGresult* result, const QByteArray& undo, const QByteArray& text);

    struct Private;
    std::unique_ptr<Private> d;
    PgSessionState session_;
};

} // namespace norva::db::postgres

namespace norva::db::postgres {

// Installs the server side of Oracle's answers (the schema norva_ora:
// oracle_functions.sql) in the connection's database. Every object is
// created or replaced, so a second call changes nothing. Needs the right to
// create a schema; throws DatabaseError with the server's Oracle text.
void installOracleFunctions(PgConnection& connection);

} // namespace norva::db::postgres
