/*
 * Brings up the database connection and the module library that works on it, and takes them down
 * again. start() opens the database, writes the session's parameters into a table, loads the
 * library and only then passes it the connection's handle. stop() goes the other way, the library
 * first and the connection last; the destructor runs it too, so a start() that threw halfway is
 * still undone.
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
    for (int i = 0; i < 24; ++i)
        random += QChar(u'a' + QRandomGenerator::system()->bounded(26));
    return random;
}

template <typename Fn>
Fn resolve(void* library, const char* name)
{
    void* symbol = dlsym(library, name);
    // A missing export stops the loading here, with its name, rather than leaving a null pointer
    // to be called later.
    if (!symbol)
        throw ModuleLoadError(QStringLiteral("O módulo não exporta %1").arg(QLatin1String(name)));
    // dlsym knows no types: Fn must match the export's real signature.
    return reinterpret_cast<Fn>(symbol);
}

} // namespace

HostSession::HostSession(const HostOptions& options) : options_(options) {}

HostSession::~HostSession()
{
    stop();
}

QString HostSession::modulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib/libnorva_financeiro.so"));
}

QString HostSession::defaultDatabaseFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .absoluteFilePath(QStringLiteral("norva/demo"));
}

void HostSession::start()
{
    openDatabase();
    writeHandshake();
    loadModule();
    dbSync_(nullptr, connection_->handle(), nullptr);
}

void HostSession::stop()
{
    // library_ is cleared below, so a second call, such as the destructor's after an explicit
    // stop(), skips the module.
    if (library_) {
        if (libExit_)
            libExit_();
        dlclose(library_);
        library_ = nullptr;
    }
    db::Session::instance().setConnector({});
    // database_ adopted connection_'s handle, so it goes before the connection.
    database_.reset();
    connection_.reset();
}

void HostSession::openDatabase()
{
    const QString folder = options_.databaseFolder;
    // The role password is fetched only when the database is created; opening an existing one does
    // not read it.
    if (!server::databaseExists(folder))
        server::createDemoDatabase(folder, rolePassword());
    connection_ = server::openDatabase(folder, options_.user);
    database_ = std::make_unique<db::Database>(QString::fromLatin1(kDatabaseName));
    database_->adoptHandle(connection_->handle());
    // What the suite's login does before any module runs: the session's
    // company is the default one.
    connection_->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"),
                         {db::Value(options_.company)});
    // When the module ever connects by itself, it gets a session like ours.
    db::Session::instance().setConnector([folder](const QStringList& params) -> std::unique_ptr<db::Connection> {
        QString user = QStringLiteral("ADMIN");
        // The prefix is 10 characters long: "USER NAME=OPER" gives OPER, while a bare "USER NAME="
        // keeps ADMIN. The last matching line wins.
        for (const QString& line : params) {
            if (line.startsWith(QLatin1String("USER NAME="), Qt::CaseInsensitive) && line.size() > 10)
                user = line.mid(10);
        }
        return server::openDatabase(folder, user);
    });
}

void HostSession::writeHandshake()
{
    const QStringList params = {
        QStringLiteral("SERVER NAME=") + options_.databaseFolder,
        QStringLiteral("USER NAME=") + options_.user,
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("LANGUAGE=") + QString::number(options_.language),
        QStringLiteral("DEFAULT COMPANY=") + QString::number(options_.company),
    };
    int order = 0;
    for (const QString& line : params) {
        // Splits at the first "=", so a value may itself contain one. The fourth line, with
        // language 2, becomes name *BDE*LANGUAGE, c_value 2 and n_value 4.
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
    // RTLD_NOW makes an unresolved function fail here instead of in the middle of a call;
    // RTLD_LOCAL keeps the module's symbols from being used by libraries loaded later.
    library_ = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw ModuleLoadError(QStringLiteral("Não foi possível carregar o módulo: %1")
                                    .arg(QString::fromLocal8Bit(dlerror())));
    // library_ is already set, so when an export is missing stop() still unloads the library.
    dbSync_ = resolve<DBSync_fn>(library_, "DBSync");
    libExit_ = resolve<LibExit_fn>(library_, "LibExit");
    showWriteOffTypes = resolve<ex_tipo_baixa_fn>(library_, "ex_tipo_baixa");
    readReturn = resolve<ex_retorno_custodia_cheque_bradesco_fn>(library_, "ex_retorno_custodia_cheque_bradesco");
    writeRemittance = resolve<ex_remessa_custodia_cheque_bradesco_fn>(library_, "ex_remessa_custodia_cheque_bradesco");
}

} // namespace norva::host
