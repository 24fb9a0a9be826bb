#include "postgres_engine.h"

#include "server/suite.h"
#include "server/demo_logo.h"

#include "platform/db/errors.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/sqlite/dialect.h"

#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>

namespace norva::server::postgres {

namespace {

using db::DatabaseError;
using db::Value;
using db::postgres::PgConnection;

// Serialises creators of one database: the second finds the first's work.
constexpr const char* kCreationLock = "SELECT pg_catalog.pg_advisory_xact_lock(74726103)";

// The suite's users and which of them hold the role NORVA_USER, as the
// embedded engine's data dictionary lists them.
struct SuiteUser {
    const char* name;
    bool holdsRole;
};
constexpr SuiteUser kUsers[] = {
    {"norva", true}, {"admin", true}, {"maria", true}, {"jose", true}, {"consulta", true}, {"visitante", false},
};

// `uri` logging in as `user` (lower case, as the server names roles) when
// the URI names nobody: a URI that names its user is the login the company
// set up for that machine, and wins.
QString asUser(const QString& uri, const QString& user)
{
    QUrl url(uri);
    const QUrlQuery query(url);
    if (user.isEmpty() || !url.userName().isEmpty() || query.hasQueryItem(QStringLiteral("user")))
        return uri;
    url.setUserName(user.toLower());
    return url.toString();
}

bool holdsSuite(PgConnection& connection)
{
    return connection
               .queryValue(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables "
                                          "WHERE schemaname = 'norva' AND tablename = 'config_norva'"))
               .toInt()
        > 0;
}

// Tables of anything but the server's own catalogue and the Oracle
// functions' schema.
int otherTables(PgConnection& connection)
{
    return connection
        .queryValue(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname NOT IN "
                                   "('pg_catalog', 'information_schema', 'norva_ora')"))
        .toInt();
}

// A CREATE TABLE without its FOREIGN KEY items, and those items as ALTER
// TABLE ... ADD statements. The server checks a reference when it is made,
// and two of the suite's tables refer to each other (a write-off type names
// a bank history, which may name a write-off type), so every table is made
// before any reference.
struct SplitTable {
    QString create;
    QStringList references;
};

SplitTable splitForeignKeys(const QString& statement)
{
    const db::SqlTokens t = db::tokenizeSql(statement);
    const std::size_t open = [&] {
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].isSymbol("("))
                return i;
        }
        return db::noToken;
    }();
    const std::size_t close = open == db::noToken ? db::noToken : db::matchingClose(t, open, t.size());
    if (close == db::noToken)
        return {statement, {}};
    const std::size_t nameStart = db::nextSignificant(t, db::nextSignificant(t, 0, t.size()) + 1, t.size());
    const QString table = db::renderTokens(db::SqlTokens(t.begin() + static_cast<long>(nameStart) + 1,
                                                         t.begin() + static_cast<long>(open)))
                              .trimmed();

    SplitTable split;
    db::SqlTokens kept(t.begin(), t.begin() + static_cast<long>(open) + 1);
    std::size_t itemStart = open + 1;
    bool firstKept = true;
    for (std::size_t i = open + 1; i <= close; ++i) {
        if (t[i].isSymbol("(")) {
            i = db::matchingClose(t, i, close);
            continue;
        }
        if (!(t[i].isSymbol(",") || i == close))
            continue;
        const db::SqlTokens item(t.begin() + static_cast<long>(itemStart), t.begin() + static_cast<long>(i));
        const std::size_t head = db::nextSignificant(item, 0, item.size());
        if (head < item.size() && item[head].isWord("FOREIGN")) {
            split.references << QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, db::renderTokens(item).trimmed());
        } else {
            if (!firstKept)
                kept.push_back(db::symbolToken(","));
            kept.insert(kept.end(), item.begin(), item.end());
            firstKept = false;
        }
        itemStart = i + 1;
    }
    kept.insert(kept.end(), t.begin() + static_cast<long>(close), t.end());
    split.create = db::renderTokens(kept);
    return split;
}

// The suite's scripts but for the embedded engine's own data dictionary
// (SYS.USER$, SYS.SYSAUTH$): on the server the roles are the server's own.
// Foreign keys come after every table of the script.
void runSuiteScript(PgConnection& connection, const QString& name)
{
    QStringList references;
    for (const QString& statement : db::sqlite::splitSqlScript(serverScript(name))) {
        const QString head = statement.simplified().toUpper();
        if (head.startsWith(u"CREATE TABLE SYS.") || head.startsWith(u"INSERT INTO SYS."))
            continue;
        if (!head.startsWith(u"CREATE TABLE ")) {
            connection.execute(statement);
            continue;
        }
        const SplitTable split = splitForeignKeys(statement);
        connection.execute(split.create);
        references += split.references;
    }
    for (const QString& reference : references)
        connection.execute(reference);
}

// Runs `text` as a DO block that takes an object already there (another
// database of the cluster made it, maybe at the same moment) as done.
void runTolerant(PgConnection& connection, const QString& text)
{
    connection.runNative(("DO $norva$ BEGIN " + text
                          + "; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $norva$")
                             .toUtf8());
}

// The roles are the cluster's, shared by its databases: made when missing,
// NORVA_USER given the password as a SCRAM verifier computed here, so the
// password itself never reaches the server nor its logs. A role that exists
// keeps its password: another database of the cluster relies on it.
void createRoles(PgConnection& connection, const QString& rolePassword)
{
    char* verifier = PQencryptPasswordConn(connection.raw(), rolePassword.toUtf8().constData(), "norva_user",
                                           "scram-sha-256");
    if (!verifier)
        throw DatabaseError(QStringLiteral("Não foi possível preparar a senha do papel NORVA_USER: %1")
                                .arg(QString::fromUtf8(PQerrorMessage(connection.raw())).trimmed()));
    const QString password = db::quoteLiteral(QString::fromLatin1(verifier));
    PQfreemem(verifier);
    runTolerant(connection, QStringLiteral("CREATE ROLE norva_user NOLOGIN PASSWORD ") + password);
    for (const SuiteUser& user : kUsers) {
        runTolerant(connection, QStringLiteral("CREATE ROLE %1 LOGIN").arg(QLatin1String(user.name)));
        if (user.holdsRole)
            connection.runNative(QByteArray("GRANT norva_user TO ") + user.name);
    }
}

// Everyone reads; writing is NORVA_USER's, which its holders inherit.
void grantRights(PgConnection& connection)
{
    for (const char* schema : {"norva", "norva_fin", "norva_fis", "sys", "norva_ora"}) {
        const QByteArray s(schema);
        connection.runNative("GRANT USAGE ON SCHEMA " + s + " TO PUBLIC");
        connection.runNative("GRANT SELECT ON ALL TABLES IN SCHEMA " + s + " TO PUBLIC");
        connection.runNative("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + s + " TO norva_user");
        connection.runNative("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + s + " TO norva_user");
    }
}

void populate(PgConnection& connection, const QString& rolePassword)
{
    connection.runNative("CREATE SCHEMA norva; CREATE SCHEMA norva_fin; CREATE SCHEMA norva_fis; "
                         "CREATE SCHEMA IF NOT EXISTS sys");
    runSuiteScript(connection, QStringLiteral("schema.sql"));
    reportCreationStep(QStringLiteral("schema"));
    runSuiteScript(connection, QStringLiteral("error_messages.sql"));
    reportCreationStep(QStringLiteral("error messages"));
    runSuiteScript(connection, QStringLiteral("demo_data.sql"));
    reportCreationStep(QStringLiteral("demo data"));
    connection.runNative(serverScript(QStringLiteral("postgres/routines.sql")).toUtf8());
    connection.runNative(serverScript(QStringLiteral("postgres/roles.sql")).toUtf8());
    createRoles(connection, rolePassword);
    grantRights(connection);
    connection.execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 1"),
                       {Value::blob(demoLogoBmp())});
    reportCreationStep(QStringLiteral("password"));
}

} // namespace

bool PostgresEngine::exists(const DatabaseAddress& address) const
{
    auto connection = PgConnection::open(address.location());
    return holdsSuite(*connection);
}

bool PostgresEngine::createDemoIfMissing(const DatabaseAddress& address, const QString& rolePassword) const
{
    auto connection = PgConnection::open(address.location());
    if (holdsSuite(*connection))
        return false;
    // Oracle's functions in their own schema and transaction: the suite's
    // scripts are read through them.
    db::postgres::installOracleFunctions(*connection);
    connection->runNative("BEGIN");
    try {
        connection->runNative(kCreationLock);
        if (holdsSuite(*connection)) {
            connection->runNative("ROLLBACK");
            return false;
        }
        if (otherTables(*connection) > 0)
            throw DatabaseError(QStringLiteral("O banco de dados %1 já contém outras tabelas; nada foi criado nele. "
                                               "Informe um banco de dados novo ou vazio.")
                                    .arg(address.shown()));
        populate(*connection, rolePassword);
        connection->runNative("COMMIT");
    } catch (...) {
        if (connection->inTransaction())
            connection->runNative("ROLLBACK");
        throw;
    }
    reportCreationStep(QStringLiteral("built"));
    return true;
}

std::unique_ptr<db::Connection> PostgresEngine::open(const DatabaseAddress& address, const QString& user) const
{
    auto connection = PgConnection::open(asUser(address.location(), user));
    if (!holdsSuite(*connection))
        throw DatabaseError(QStringLiteral("O banco de dados %1 não contém as tabelas do sistema; crie-as com init.")
                                .arg(address.shown()));
    // The session's own rows, seen by no other session: NORVA.NORVA_SESSION
    // is this temporary table on the server.
    connection->runNative("CREATE TEMP TABLE IF NOT EXISTS norva_session "
                          "(name varchar(100), c_value varchar(4000), n_value numeric)");
    return connection;
}

} // namespace norva::server::postgres
