// The session side of the server engine: who the session is, its settings,
// clock and sequences, and statements that a user may stop.

#include "pg_connection.h"

#include "pg_errors.h"
#include "pg_values.h"

#include "platform/db/errors.h"
#include "platform/db/packed_date.h"
#include "platform/db/sql_tokens.h"

#include <cstdlib>
#include <cstring>

#include <poll.h>

namespace norva::db::postgres {

namespace {

// The server setting that holds a session value: norva_session. and the key
// in lower case with anything but letters, digits and _ made _
// ("NORVA.EMPRESA" is norva_session.norva_empresa).
QString sessionSetting(const QString& key)
{
    QString name = key.toLower();
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
            c = u'_';
    }
    return QStringLiteral("norva_session.") + name;
}

// The settings of the Oracle functions' session (ALTER SESSION, the clock
// offset), kept across rollbacks like the session values.
const QStringList kOracleSessionSettings = {
    QStringLiteral("norva.nls_numeric_characters"), QStringLiteral("norva.nls_currency"),
    QStringLiteral("norva.nls_date_format"),        QStringLiteral("norva.nls_date_language"),
    QStringLiteral("norva.nls_first_day"),          QStringLiteral("norva.clock_offset"),
};

// How often a running statement asks its interrupt check.
constexpr int kInterruptPollMs = 100;

} // namespace

void PgConnection::startSession()
{
    const Result who = readSession("SELECT upper(session_user)");
    session_.user = QString::fromUtf8(PQgetvalue(who.get(), 0, 0));
    keepAcrossRollback(kOracleSessionSettings);
}

PgConnection::Result PgConnection::readSession(const QByteArray& text, const QByteArray& parameter) const
{
    // Inside a transaction a failed read must not abort it: it runs under a
    // savepoint of its own, as every statement does.
    const bool inside = inTransaction();
    if (inside)
        PQclear(PQexec(raw(), "SAVEPOINT norva_read"));
    const char* values[] = {parameter.constData()};
    Result result(PQexecParams(raw(), text.constData(), parameter.isNull() ? 0 : 1, nullptr, values, nullptr,
                               nullptr, 0));
    const bool read = PQresultStatus(result.get()) == PGRES_TUPLES_OK && PQntuples(result.get()) == 1;
    if (inside)
        PQclear(PQexec(raw(), read ? "RELEASE SAVEPOINT norva_read"
                                   : "ROLLBACK TO SAVEPOINT norva_read; RELEASE SAVEPOINT norva_read"));
    if (read)
        return result;
    if (PQstatus(raw()) != CONNECTION_OK)
        throw DatabaseError(connectionErrorText(raw()));
    throw DatabaseError(oracleErrorText(result.get()));
}

void PgConnection::startReadTransaction()
{
    startTransaction();
}

const QString& PgConnection::user() const
{
    return session_.user;
}

void PgConnection::setLockWait(int milliseconds)
{
    session_.lockWaitMs = milliseconds;
    runNative("SET lock_timeout = " + QByteArray::number(milliseconds < 0 ? 0 : milliseconds));
}

void PgConnection::setInterruptCheck(std::function<bool()> check)
{
    session_.interrupt = std::move(check);
}

void PgConnection::setMemoryLimit(std::int64_t /*bytes*/)
{
    // The server's memory is bounded by the server's own settings. What a
    // statement brings into this process is watched by the interrupt
    // check, which the console gives the memory limit.
}

QDateTime PgConnection::now() const
{
    // SYSDATE itself: the server's clock in the suite's zone, cut to whole
    // seconds (LOCALTIMESTAMP(0) would round up half the time), the clock
    // offset added.
    const Result reading = readSession("SELECT to_char(norva_ora.sysdate(), 'YYYY-MM-DD HH24:MI:SS')");
    const char* text = PQgetvalue(reading.get(), 0, 0);
    const auto packed = packIsoDate(text, std::strlen(text), false);
    if (!packed)
        throw DatabaseError(QStringLiteral("The server's clock could not be read"));
    return unpackDate(*packed);
}

void PgConnection::setClockOffsetSeconds(std::int64_t seconds)
{
    readSession("SELECT set_config('norva.clock_offset', $1, false)", QByteArray::number(static_cast<qlonglong>(seconds)));
}

std::int64_t PgConnection::nextValue(const QString& sequence)
{
    // nextval is never undone by a rollback, as Oracle's sequences.
    const Result drawn = readSession("SELECT nextval($1::regclass)", sequence.toLower().toUtf8());
    return std::strtoll(PQgetvalue(drawn.get(), 0, 0), nullptr, 10);
}

Value PgConnection::sessionValue(const QString& key) const
{
    const Result read = readSession("SELECT current_setting($1, true)", sessionSetting(key).toUtf8());
    if (PQgetisnull(read.get(), 0, 0))
        return {};
    const QString text = QString::fromUtf8(PQgetvalue(read.get(), 0, 0));
    if (text.isEmpty())
        return {};
    // The values the routines keep are numbers (a company, a language, a
    // flag) or texts; a whole number comes back as one.
    bool whole = false;
    const qlonglong number = text.toLongLong(&whole);
    return whole ? Value(static_cast<std::int64_t>(number)) : Value(text);
}

void PgConnection::setSessionValue(const QString& key, const Value& value)
{
    const QString setting = sessionSetting(key);
    keepAcrossRollback({setting});
    readSession("SELECT set_config('" + setting.toUtf8() + "', $1, false)",
                value.isNull() ? QByteArray("") : value.toString().toUtf8());
}

const NlsSettings& PgConnection::nls() const
{
    return session_.nls;
}

void PgConnection::setNlsParameter(const QString& parameter, const QString& value)
{
    NlsSettings changed = session_.nls;
    changed.set(parameter, value); // Oracle's checks, before the server hears of it
    const QByteArray text = "ALTER SESSION SET " + parameter.toUtf8() + " = " + quoteLiteral(value).toUtf8();
    execute(QString::fromUtf8(text));
    session_.nls = changed;
}

PgConnection::Result PgConnection::awaitResult()
{
    PGconn* connection = raw();
    bool cancelled = false;
    while (PQisBusy(connection)) {
        pollfd socket{PQsocket(connection), POLLIN, 0};
        const int ready = ::poll(&socket, 1, kInterruptPollMs);
        if (ready > 0 && !PQconsumeInput(connection))
            break;
        if (cancelled || !session_.interrupt || !session_.interrupt())
            continue;
        // Ask the server to stop; the statement then ends in an error that
        // the caller reports (query_canceled), and the loop reads it.
        if (PGcancel* cancel = PQgetCancel(connection)) {
            char error[256];
            PQcancel(cancel, error, sizeof error);
            PQfreeCancel(cancel);
        }
        cancelled = true;
    }
    Result last(PQgetResult(connection));
    // Drain what follows the first result, so the session is ready again.
    while (PGresult* more = PQgetResult(connection))
        PQclear(more);
    return last;
}

} // namespace norva::db::postgres
