/*
 * Brings up and takes down the link between the host, its database and the module library. start()
 * checks the options, opens the database, sets the company and leaves the handshake rows on the
 * session, loads the library and then calls DBSync with the connection's handle. The Database
 * object adopts that same handle, so statements run directly on the connection fall within the
 * transactions it starts. stop() undoes this in reverse order, and the destructor calls it too,
 * which also cleans up after a start() that threw half way.
 */
#include "host_session.h"

#include "host_error.h"
#include "platform/db/session.h"
#include "server/database_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

#include <dlfcn.h>

namespace norva::host {

namespace {

// The role password comes from the environment; a demo database created
// without one gets a random password nobody knows, so the role can only be
// enabled through a host that was told the password.
QString rolePassword()
{
    const QString configured = QProcessEnvironment::systemEnvironment().value(QStringLiteral("NORVA_ROLE_PASSWORD"));
    if (!configured.isEmpty())
        return configured;
    QString random;
    // bounded(26) gives 0 to 25, so the result is 24 letters from a to z.
    for (int i = 0; i < 24; ++i)
        random += QChar(u'a' + QRandomGenerator::system()->bounded(26));
    return random;
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// NORVA_LOCK_WAIT_SECONDS: how long a statement waits for another
// process's write lock (at most a day); the engine's own wait when unset or
// not a number.
std::optional<int> lockWaitMilliseconds()
{
    // The cap is applied before the conversion to milliseconds: a day gives 86,400,000, which fits
    // an int, while a larger count of seconds could overflow it. For example, 30 gives 30000 and
    // 100000 is cut to 86400 seconds.
    constexpr int kLongestSeconds = 24 * 3600;
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NORVA_LOCK_WAIT_SECONDS", &ok);
    // A negative value counts as unset; zero is accepted and passed on as a wait of 0.
    if (!ok || seconds < 0)
        return std::nullopt;
    return std::min(seconds, kLongestSeconds) * 1000;
}

// Used for the host's own connection and by the connector set in openDatabase(), so the configured
// lock wait applies to both.
std::unique_ptr<db::Connection> openSession(const server::DatabaseAddress& address, const QString& user)
{
    auto connection = server::openDatabase(address, user);
    if (const auto wait = lockWaitMilliseconds())
        connection->setLockWait(*wait);
    return connection;
}

// Looks up an export and casts it to Fn, which the compiler cannot check: the type given must
// match the module's declaration. A missing export throws while loading, so a null entry point is
// not met later at the call.
template <typename Fn>
Fn resolve(void* library, const char* name)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        throw ModuleLoadError(QCoreApplication::translate("norva::host::HostSession", "O módulo não exporta %1").arg(QLatin1String(name)));
    return reinterpret_cast<Fn>(symbol);
}

} // namespace

QString handshakeValueProblem(const HostOptions& options)
{
    const struct {
        const char* option;
        const QString& value;
    } values[] = {{"--db", options.database.location()}, {"--user", options.user}};
    // Reports the first option at fault, naming it as the user typed it on the command line.
    for (const auto& [option, value] : values) {
        if (hasControlCharacter(value))
            return QCoreApplication::translate("norva::host::HostSession", "O valor de %1 não pode conter quebras de linha nem outros caracteres de controle.")
                .arg(QLatin1String(option));
    }
    return QString();
}

HostSession::HostSession(const HostOptions& options) : options_(options) {}

HostSession::~HostSession()
{
    stop();
}

QString HostSession::modulePath()
{
    // Relative to the executable's folder, not the working directory, so the host can be started
    // from anywhere.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib/libnorva_financeiro.so"));
}

server::DatabaseAddress HostSession::defaultDatabase()
{
    return server::DatabaseAddress::folder(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                               .absoluteFilePath(QStringLiteral("norva/demo")));
}

bool HostSession::createDatabaseIfMissing(const HostOptions& options)
{
    return server::createDemoDatabaseIfMissing(options.database, rolePassword());
}

void HostSession::start()
{
    // Checked before the database is opened, so a bad option fails without creating anything on
    // disk.
    const QString problem = handshakeValueProblem(options_);
    if (!problem.isEmpty())
        throw UsageError(problem);
    openDatabase();
    setUpSession();
    loadModule();
    // Comes last because DBSync takes the open connection's handle and expects the handshake rows
    // to be on the session already.
    dbSync_(nullptr, connection_->handle(), nullptr);
}

void HostSession::stop()
{
    if (library_) {
        // Null when loading failed before LibExit was found; the library is then just unloaded.
        if (libExit_)
            libExit_();
        dlclose(library_);
        // Cleared so that a second stop(), such as the destructor's after an explicit one, does
        // not call LibExit or unload again.
        library_ = nullptr;
    }
    // An empty connector drops the lambda set in openDatabase(), so later connection requests no
    // longer get sessions from this host.
    db::Session::instance().setConnector({});
    // The Database goes before the connection because it works on a handle it adopted from it.
    database_.reset();
    connection_.reset();
}

void HostSession::openDatabase()
{
    // A local copy for the connector to capture by value; the lambda is kept by the global
    // db::Session and must not depend on this object's members.
    const server::DatabaseAddress address = options_.database;
    if (options_.createDatabase)
        createdDatabase_ = createDatabaseIfMissing(options_);
    else if (!server::databaseExists(address))
        throw HostError(QCoreApplication::translate("norva::host::HostSession", "Não há banco de dados em %1; crie um com init")
                            .arg(address.shown()));
    connection_ = openSession(address, options_.user);
    // The database's messages speak the session's language.
    connection_->setSessionValue(QString::fromLatin1(server::session_key::language), db::Value(options_.language));
    database_ = std::make_unique<db::Database>(QString::fromLatin1(kDatabaseName));
    // From here the database's transactions and connection_->execute() share one session.
    database_->adoptHandle(connection_->handle());
    // When the module ever connects by itself, it gets a session like ours.
    db::Session::instance().setConnector([address](const QStringList& params) -> std::unique_ptr<db::Connection> {
        // Used when the parameters name no user, or give the name with nothing after the equals
        // sign.
        QString user = QStringLiteral("ADMIN");
        for (const QString& line : params) {
            // The prefix is 10 characters long, so "USER NAME=SALES" yields "SALES". With several
            // such lines the last one wins.
            if (line.startsWith(QLatin1String("USER NAME="), Qt::CaseInsensitive) && line.size() > 10)
                user = line.mid(10);
        }
        return openSession(address, user);
    });
}

// What the suite's login does before any module runs: the session's company
// is the default one, and the handshake rows wait for DBSync. In a read
// transaction: the block that sets the company would otherwise take the
// write lock and wait behind another process's writer, though it only reads.
void HostSession::setUpSession()
{
    database_->startReadTransaction();
    try {
        connection_->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"),
                             {db::Value(options_.company)});
        writeHandshake();
        database_->commit();
    } catch (...) {
        // Ends the transaction before the error goes on, so that it is not left open on the
        // connection.
        database_->rollback();
        throw;
    }
}

void HostSession::writeHandshake()
{
    // The same NAME=value form that the connector reads. The order matters, since the position is
    // stored with each line.
    const QStringList params = {
        QStringLiteral("SERVER NAME=") + options_.database.shown(),
        QStringLiteral("USER NAME=") + options_.user,
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("LANGUAGE=") + QString::number(options_.language),
        QStringLiteral("DEFAULT COMPANY=") + QString::number(options_.company),
    };
    int order = 0;
    for (const QString& line : params) {
        // Split at the first equals sign, so a value may contain others. The third line becomes
        // name "*BDE*SQLPASSTHRU MODE" with value "SHARED AUTOCOMMIT" and n_value 3.
        const qsizetype eq = line.indexOf(u'=');
        connection_->execute(QStringLiteral("insert into norva.norva_session (name, c_value, n_value) "
                                            "values (:name, :value, :n)"),
                             {db::Value(QStringLiteral("*BDE*") + line.left(eq)), db::Value(line.mid(eq + 1)),
                              db::Value(++order)});
    }
}

void HostSession::loadModule()
{
    const QByteArray path = modulePath().toLocal8Bit();
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the module's symbols from being used to resolve libraries loaded later. The handle is
    // stored before the lookups below, so stop() can unload the library if one of them throws.
    library_ = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw ModuleLoadError(QCoreApplication::translate("norva::host::HostSession", "Não foi possível carregar o módulo: %1")
                                    .arg(QString::fromLocal8Bit(dlerror())));
    dbSync_ = resolve<DBSync_fn>(library_, "DBSync");
    libExit_ = resolve<LibExit_fn>(library_, "LibExit");
    showWriteOffTypes = resolve<ex_tipo_baixa_fn>(library_, "ex_tipo_baixa");
    readReturn = resolve<ex_retorno_custodia_cheque_bradesco_fn>(library_, "ex_retorno_custodia_cheque_bradesco");
    writeRemittance = resolve<ex_remessa_custodia_cheque_bradesco_fn>(library_, "ex_remessa_custodia_cheque_bradesco");
}

} // namespace norva::host
