#pragma once

// Which engine a test's databases live on. A run with NORVA_TEST_ENGINE=server
// (CTest's "server." copies of the test programs) puts every database a test
// asks for by place on the cluster of NORVA_TEST_SERVER: the place (a test's
// scratch folder) names one server database, cloned from a template made once
// per cluster (the demo, or an empty database with Oracle's functions), and
// the databases a test process made are dropped when it ends.

#include "platform/db/errors.h"
#include "platform/db/postgres/pg_connection.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace norva::test_support {

// The role password of every test database, on either engine: the server's
// roles belong to the cluster, so its databases share one.
inline const QString kRolePassword = QStringLiteral("senha-de-teste");

inline bool testsRunOnServer()
{
    return qgetenv("NORVA_TEST_ENGINE") == "server";
}

// The address of a database on the test cluster for `user`. Without one it
// names no user, so each session logs in as the suite's user it opens for
// (the cluster trusts its socket).
inline QString serverTestUri(const QString& database, const QString& user = {})
{
    QUrl url(withDatabase(testServerUri(), database));
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("user"));
    url.setQuery(query);
    url.setUserName(user.toLower());
    return url.toString();
}

// The cluster's superuser, which makes the templates and databases.
inline QString clusterUser()
{
    return QUrlQuery(QUrl(testServerUri())).queryItemValue(QStringLiteral("user"));
}

// A run on the server without a cluster to run on (the tests started
// outside ./test.sh) skips every test rather than failing each.
class ServerRunCheck : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The cluster's NORVA_USER gets the password of whoever makes it
        // first: a host a test runs on the cluster, in either run, makes it
        // with the run's password too.
        if (!testServerUri().isEmpty() && qEnvironmentVariableIsEmpty("NORVA_ROLE_PASSWORD"))
            qputenv("NORVA_ROLE_PASSWORD", kRolePassword.toUtf8());
        if (!testsRunOnServer())
            return;
        if (testServerUri().isEmpty())
            GTEST_SKIP() << "NORVA_TEST_SERVER is not set: run the tests through ./test.sh";
        // A suite's address names no user; what a test opens without one
        // (creating, asking whether a database exists) is the cluster's
        // superuser, as an administrator running init would be.
        qputenv("PGUSER", clusterUser().toUtf8());
    }

    // The databases go when the tests are done, before the process winds
    // down, while every thread of the tests is still as the tests left it.
    void TearDown() override;
};


// The server database that stands for a place.
inline QString serverDatabaseFor(const QString& place)
{
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(place).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("norva_t_") + QString::fromLatin1(digest.left(24));
}

// The test process's databases on the cluster: made from templates, dropped
// when the process ends (a database left by a killed process goes with the
// cluster).
class ServerTestDatabases {
public:
    static ServerTestDatabases& instance()
    {
        static ServerTestDatabases databases;
        return databases;
    }

    // The database of `place` as a copy of `templateName`, which `fill`
    // fills (given its address) the first time any process of the run
    // needs it. A place asked for again keeps its database.
    QString clone(const QString& place, const QString& templateName,
                  const std::function<void(const QString& uri)>& fill)
    {
        const QString name = serverDatabaseFor(place);
        if (exists(name))
            return serverTestUri(name);
        makeTemplate(templateName, fill);
        admin().runNative(("CREATE DATABASE " + name + " TEMPLATE " + templateName).toUtf8());
        made_ << name;
        return serverTestUri(name);
    }

    // The empty database of `place`, as an administrator makes one for
    // init; kept when it exists.
    QString makeEmpty(const QString& place)
    {
        const QString name = serverDatabaseFor(place);
        if (!exists(name)) {
            admin().runNative(("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'").toUtf8());
            made_ << name;
        }
        return serverTestUri(name);
    }

    bool exists(const QString& name)
    {
        return admin().queryValue(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :1"),
                                  {db::Value(name)}).toInt() > 0;
    }

    // Drops the databases this process made, and lets go of the cluster.
    void dropAll()
    {
        for (const QString& name : made_) {
            try {
                admin().runNative(("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").toUtf8());
            } catch (const db::DatabaseError&) {
                // The cluster goes away with the run.
            }
        }
        made_.clear();
        admin_.reset();
    }

    ~ServerTestDatabases() { dropAll(); }

    ServerTestDatabases(const ServerTestDatabases&) = delete;
    ServerTestDatabases& operator=(const ServerTestDatabases&) = delete;

private:
    ServerTestDatabases() = default;

    db::postgres::PgConnection& admin()
    {
        if (!admin_)
            admin_ = db::postgres::PgConnection::open(testServerUri());
        return *admin_;
    }

    // Made once per cluster, under a lock every test process of the run
    // takes: filled under another name and renamed when whole, so a process
    // killed while filling leaves no half template.
    void makeTemplate(const QString& templateName, const std::function<void(const QString& uri)>& fill)
    {
        if (ready_.contains(templateName))
            return;
        admin().runNative(("SELECT pg_advisory_lock(hashtext('" + templateName + "'))").toUtf8());
        const auto unlock = [&] {
            admin().runNative(("SELECT pg_advisory_unlock(hashtext('" + templateName + "'))").toUtf8());
        };
        try {
            if (!exists(templateName)) {
                const QString filling = templateName + QStringLiteral("_filling");
                admin().runNative(("DROP DATABASE IF EXISTS " + filling + " WITH (FORCE)").toUtf8());
                admin().runNative(
                    ("CREATE DATABASE " + filling + " TEMPLATE template0 ENCODING 'UTF8'").toUtf8());
                fill(serverTestUri(filling, clusterUser()));
                admin().runNative(("ALTER DATABASE " + filling + " RENAME TO " + templateName).toUtf8());
            }
        } catch (...) {
            unlock();
            throw;
        }
        unlock();
        ready_ << templateName;
    }

    std::unique_ptr<db::postgres::PgConnection> admin_;
    QStringList made_;
    QStringList ready_;
};

inline void ServerRunCheck::TearDown()
{
    if (!testServerUri().isEmpty())
        ServerTestDatabases::instance().dropAll();
}

inline ::testing::Environment* const serverRunCheck = ::testing::AddGlobalTestEnvironment(new ServerRunCheck);

} // namespace norva::test_support
