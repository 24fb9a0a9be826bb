#include "pg_connection.h"

#include "pg_dialect.h"
#include "pg_errors.h"
#include "pg_statement.h"

#include "platform/db/errors.h"
#include "platform/db/sql_tokens.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace norva::db::postgres {

namespace {

// The savepoint each statement of a transaction runs under.
constexpr const char* kStatementSavepoint = "norva_statement";

// Prepared statements kept per session before the oldest are dropped; a
// session that runs more distinct texts than this starts over.
constexpr int kMaxPrepared = 2000;

// What every session is given before its first statement: dates in ISO
// order (never the month-first form the server would otherwise read), the
// suite's time zone for the server's clock, UTF-8.
// Texts read as dates take the day first, as the suite writes them
// (DD/MM/YYYY); Oracle's functions and operators (norva_ora) come before the
// server's own.
constexpr const char* kSessionSetUp =
    "SET DateStyle = 'ISO, DMY'; SET TimeZone = 'America/Sao_Paulo'; SET client_encoding = 'UTF8'; "
    "SET IntervalStyle = 'iso_8601'; SET client_min_messages = 'warning'; "
    "SET search_path = norva_ora, pg_catalog, public";

// The savepoint a block's statements run under.
constexpr const char* kBlockSavepoint = "norva_block";

// Functions of the database, as the translator names routines: a server
// function PACKAGE__ROUTINE is the package routine PACKAGE.ROUTINE.
constexpr const char* kRoutineCatalogue =
    "SELECT upper(n.nspname) || '.' || upper(replace(p.proname, '__', '.')) FROM pg_catalog.pg_proc p "
    "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'norva_ora') AND n.nspname NOT LIKE 'pg\\_%'";

// Takes a savepoint's work back and lets go of it.
QByteArray undoSavepoint(const char* name)
{
    return QByteArray("ROLLBACK TO SAVEPOINT ") + name + "; RELEASE SAVEPOINT " + name;
}

bool succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// A statement that may create or drop routines.
bool changesObjects(const PgTranslation& t)
{
    for (const QString& text : t.statements) {
        const QString head = text.section(u' ', 0, 0, QString::SectionSkipEmpty).toUpper();
        if (head == u"CREATE" || head == u"DROP" || head == u"ALTER")
            return true;
    }
    return false;
}

QByteArray savepointName(const QString& name)
{
    // Savepoint names come from the data layer, never from users; quoting
    // keeps any of them a single name all the same.
    return ("\"" + name.toLower().toUtf8().replace('"', "\"\"") + "\"");
}

} // namespace

struct PgConnection::Private {
    PGconn* connection = nullptr;
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
    // (text, parameter types) -> the server-side name it was prepared as.
    QHash<QByteArray, QByteArray> prepared;
    int preparedCount = 0;
    QStringList keptSettings;
    // Upper-case qualified names of the database's routines; read on
    // first use.
    std::optional<QSet<QString>> routines;

    ~Private()
    {
        if (connection)
            PQfinish(connection);
    }

    PgConnection::Result exec(const QByteArray& text)
    {
        return PgConnection::Result(PQexec(connection, text.constData()));
    }
};

PgConnection::PgConnection() : d(std::make_unique<Private>()) {}

PgConnection::~PgConnection() = default;

std::unique_ptr<PgConnection> PgConnection::open(const QString& uri)
{
    std::unique_ptr<PgConnection> c(new PgConnection);
    c->d->connection = PQconnectdb(uri.toUtf8().constData());
    if (PQstatus(c->d->connection) != CONNECTION_OK)
        throw DatabaseError(connectionErrorText(c->d->connection));
    c->runNative(kSessionSetUp);
    c->startSession();
    return c;
}

PGconn* PgConnection::raw() const
{
    return d->connection;
}

std::weak_ptr<const bool> PgConnection::lifetime() const
{
    return d->alive;
}

void PgConnection::runNative(const QByteArray& text)
{
    Result result = d->exec(text);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return;
    if (PQstatus(d->connection) != CONNECTION_OK)
        throw DatabaseError(connectionErrorText(d->connection));
    throw DatabaseError(oracleErrorText(result.get()));
}

std::unique_ptr<Statement> PgConnection::prepare(const QString& sql)
{
    PgTranslation translation = translateForPostgres(sql, [this](const QString& name) { return isRoutine(name); });
    if (changesObjects(translation))
        d->routines.reset();
    return std::make_unique<PgStatement>(*this, std::move(translation));
}

bool PgConnection::isRoutine(const QString& qualifiedName)
{
    if (!d->routines) {
        QSet<QString> names;
        const Result result = d->exec(kRoutineCatalogue);
        if (PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
            for (int row = 0; row < PQntuples(result.get()); ++row)
                names.insert(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
        }
        d->routines = std::move(names);
    }
    return d->routines->contains(qualifiedName);
}

void PgConnection::startTransaction()
{
    if (inTransaction())
        throw DatabaseError(QStringLiteral("A transaction is already open"));
    runNative("BEGIN");
}

void PgConnection::commit()
{
    runNative("COMMIT");
}

void PgConnection::keepAcrossRollback(const QStringList& settings)
{
    for (const QString& setting : settings) {
        if (!d->keptSettings.contains(setting))
            d->keptSettings.append(setting);
    }
}

void PgConnection::undoKeepingSettings(const QByteArray& undo)
{
    if (d->keptSettings.isEmpty()) {
        runNative(undo);
        return;
    }
    // One round trip reads them all; one more sets them back.
    QByteArray read = "SELECT ";
    for (qsizetype i = 0; i < d->keptSettings.size(); ++i) {
        if (i > 0)
            read += ", ";
        read += "current_setting(" + quoteLiteral(d->keptSettings[i]).toUtf8() + ", true)";
    }
    const Result values = d->exec(read);
    runNative(undo);
    if (PQresultStatus(values.get()) != PGRES_TUPLES_OK || PQntuples(values.get()) != 1)
        return;
    QByteArray restore = "SELECT ";
    for (qsizetype i = 0; i < d->keptSettings.size(); ++i) {
        if (i > 0)
            restore += ", ";
        const int column = static_cast<int>(i);
        const QString value = PQgetisnull(values.get(), 0, column)
            ? QString()
            : QString::fromUtf8(PQgetvalue(values.get(), 0, column));
        restore += "set_config(" + quoteLiteral(d->keptSettings[i]).toUtf8() + ", "
            + quoteLiteral(value).toUtf8() + ", false)";
    }
    runNative(restore);
}

void PgConnection::rollback()
{
    undoKeepingSettings("ROLLBACK");
}

bool PgConnection::inTransaction() const
{
    const PGTransactionStatusType status = PQtransactionStatus(d->connection);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void PgConnection::setSavepoint(const QString& name)
{
    runNative("SAVEPOINT " + savepointName(name));
}

void PgConnection::releaseSavepoint(const QString& name)
{
    runNative("RELEASE SAVEPOINT " + savepointName(name));
}

void PgConnection::rollbackToSavepoint(const QString& name)
{
    const QByteArray quoted = savepointName(name);
    undoKeepingSettings("ROLLBACK TO SAVEPOINT " + quoted + "; RELEASE SAVEPOINT " + quoted);
}

void PgConnection::fail(const PGresult* result, const QByteArray& undo, const QByteArray& text)
{
    if (PQstatus(d->connection) != CONNECTION_OK)
        throw DatabaseError(connectionErrorText(d->connection));
    // A lock another session held past the whole wait is said as the
    // embedded engine says it; NOWAIT's refusal stays ORA-00054.
    const QString message = isLockTimeout(result, text) ? lockedError(session_.lockWaitMs).message()
                                                  : oracleErrorText(result, text);
    if (!undo.isEmpty())
        d->exec(undo);
    throw DatabaseError(message);
}

PgConnection::Result PgConnection::guarded(const std::function<Result()>& work, const QByteArray& text)
{
    const bool inside = inTransaction();
    if (inside)
        runNative(QByteArray("SAVEPOINT ") + kStatementSavepoint);
    Result result = work();
    if (isStalePlan(result.get())) {
        // A table the statement reads changed its columns since the
        // statement was prepared (this or another session's DDL): prepare
        // it again, once.
        if (inside)
            d->exec(QByteArray("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
        forgetPrepared();
        result = work();
    }
    if (succeeded(result.get())) {
        if (inside)
            runNative(QByteArray("RELEASE SAVEPOINT ") + kStatementSavepoint);
        return result;
    }
    // Undoes the failed statement alone and keeps the transaction going.
    fail(result.get(), inside ? undoSavepoint(kStatementSavepoint) : QByteArray(), text);
}

QByteArray PgConnection::preparedKey(const QByteArray& text, const std::vector<Oid>& types)
{
    QByteArray key = text;
    key.append('\0');
    key.append(reinterpret_cast<const char*>(types.data()), static_cast<qsizetype>(types.size() * sizeof(Oid)));
    return key;
}

QByteArray PgConnection::preparedName(const QByteArray& text, const std::vector<Oid>& types, Result* failed)
{
    const QByteArray key = preparedKey(text, types);
    if (const auto found = d->prepared.constFind(key); found != d->prepared.constEnd())
        return found.value();
    if (d->prepared.size() >= kMaxPrepared)
        forgetPrepared();
    const QByteArray name = "norva_" + QByteArray::number(++d->preparedCount);
    Result made = prepareTyped(name, text, types);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
        *failed = std::move(made);
        return {};
    }
    d->prepared.insert(key, name);
    return name;
}

void PgConnection::forgetPrepared()
{
    const Result dropped = d->exec("DEALLOCATE ALL");
    d->prepared.clear();
}

PgConnection::Result PgConnection::prepareTyped(const QByteArray& name, const QByteArray& text,
                                                const std::vector<Oid>& types)
{
    const auto prepare = [&](const std::vector<Oid>& as) {
        return Result(PQprepare(d->connection, name.constData(), text.constData(), static_cast<int>(as.size()),
                                as.data()));
    };
    if (std::find(types.begin(), types.end(), Oid(0)) == types.end())
        return prepare(types);
    // A parameter whose type nothing in the statement tells (":t IS NULL",
    // a null compared with nothing typed) is text, as Oracle binds it. The
    // server says so only by refusing the statement, which inside a
    // transaction needs a savepoint to take back.
    const bool inside = inTransaction();
    if (inside)
        d->exec("SAVEPOINT norva_prepare");
    Result made = prepare(types);
    if (hasSqlState(made.get(), "42P18")) {
        if (inside)
            d->exec("ROLLBACK TO SAVEPOINT norva_prepare");
        std::vector<Oid> asText = types;
        std::replace(asText.begin(), asText.end(), Oid(0), Oid(25));
        made = prepare(asText);
    }
    if (inside)
        d->exec(PQresultStatus(made.get()) == PGRES_COMMAND_OK
                    ? "RELEASE SAVEPOINT norva_prepare"
                    : undoSavepoint("norva_prepare"));
    return made;
}

PgConnection::Result PgConnection::executeCall(const Call& call)
{
    Result failed;
    const QByteArray name = preparedName(call.text, call.types, &failed);
    if (name.isNull())
        return failed;
    if (!session_.interrupt)
        return Result(PQexecPrepared(d->connection, name.constData(), static_cast<int>(call.values.size()),
                                     call.values.data(), call.lengths.data(), call.formats.data(), 0));
    if (!PQsendQueryPrepared(d->connection, name.constData(), static_cast<int>(call.values.size()),
                             call.values.data(), call.lengths.data(), call.formats.data(), 0))
        throw DatabaseError(connectionErrorText(d->connection));
    return awaitResult();
}

PgConnection::Result PgConnection::runPrepared(const Call& call)
{
    // Inside a transaction the statement's savepoint, the statement and the
    // savepoint's release go to the server together, in one round trip;
    // a statement the user may stop keeps the plain path, which polls.
    // Only a statement prepared already: preparing may fail, which must
    // happen under the savepoint.
    const bool pipelined = PQtransactionStatus(d->connection) == PQTRANS_INTRANS && !session_.interrupt;
    const auto prepared = pipelined ? d->prepared.constFind(preparedKey(call.text, call.types))
                                    : d->prepared.constEnd();
    if (prepared != d->prepared.constEnd()) {
        Result result = runUnderSavepoint(prepared.value(), call);
        if (succeeded(result.get()))
            return result;
        const QByteArray undo = undoSavepoint(kStatementSavepoint);
        if (!isStalePlan(result.get()))
            fail(result.get(), undo, call.text);
        d->exec(undo);
        forgetPrepared();
    }
    return guarded([&] { return executeCall(call); }, call.text);
}

PgConnection::Result PgConnection::runUnderSavepoint(const QByteArray& name, const Call& call)
{
    PGconn* c = d->connection;
    if (!PQenterPipelineMode(c))
        throw DatabaseError(connectionErrorText(c));
    const QByteArray savepoint = QByteArray("SAVEPOINT ") + kStatementSavepoint;
    const QByteArray release = QByteArray("RELEASE SAVEPOINT ") + kStatementSavepoint;
    const bool sent =
        PQsendQueryParams(c, savepoint.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)
        && PQsendQueryPrepared(c, name.constData(), static_cast<int>(call.values.size()), call.values.data(),
                               call.lengths.data(), call.formats.data(), 0)
        && PQsendQueryParams(c, release.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) && PQpipelineSync(c);
    // Each command's result is followed by a null; the sync ends the batch.
    const auto next = [c] {
        Result result(PQgetResult(c));
        if (result && PQresultStatus(result.get()) != PGRES_PIPELINE_SYNC)
            PQclear(PQgetResult(c));
        return result;
    };
    Result statement;
    if (sent) {
        const Result set = next();
        statement = next();
        const Result released = next();
        const Result sync = next();
    }
    const bool left = PQexitPipelineMode(c);
    if (!sent || !left || !statement)
        throw DatabaseError(connectionErrorText(c));
    return statement;
}

PgConnection::Result PgConnection::runBlock(const std::vector<Call>& calls)
{
    const bool inside = inTransaction();
    const QByteArray savepoint(kBlockSavepoint);
    runNative(inside ? "SAVEPOINT " + savepoint : QByteArray("BEGIN"));
    const QByteArray undo = inside ? undoSavepoint(kBlockSavepoint) : QByteArray("ROLLBACK");
    Result last;
    for (const Call& call : calls) {
        last = executeCall(call);
        if (!succeeded(last.get()))
            fail(last.get(), undo, call.text);
    }
    runNative(inside ? "RELEASE SAVEPOINT " + savepoint : QByteArray("COMMIT"));
    return last;
}

PgConnection::Result PgConnection::describe(const Call& call)
{
    return guarded(
        [&] {
            Result failed;
            const QByteArray name = preparedName(call.text, call.types, &failed);
            if (name.isNull())
                return failed;
            return Result(PQdescribePrepared(d->connection, name.constData()));
        },
        call.text);
}

void installOracleFunctions(PgConnection& connection)
{
    QFile file(QStringLiteral(":/norva/postgres/oracle_functions.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("The server's Oracle functions are missing from the library"));
    const QByteArray script = file.readAll();
    // One installer at a time: two sessions replacing the same functions
    // at once would fail one of them.
    connection.runNative("BEGIN; SELECT pg_catalog.pg_advisory_xact_lock(74726102)");
    try {
        connection.runNative(script);
        connection.runNative("COMMIT");
    } catch (const DatabaseError&) {
        connection.runNative("ROLLBACK");
        throw;
    }
}

} // namespace norva::db::postgres
