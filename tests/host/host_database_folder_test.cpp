// The database folder under norva-host: created by one process while others
// wait for it, never left half made by a kill, private to its owner, and
// never written among files that are not a database.

#include "host_process.h"
#include "support/test_database.h"

#include "server/database_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using norva::test_support::finish;
using norva::test_support::HostRun;
using norva::test_support::runHost;

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

unsigned permissions(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

std::unique_ptr<QProcess> startHost(const QStringList& arguments,
                                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(NORVA_HOST_PATH), arguments);
    return process;
}

// The environment whose default demo folder is FOLDER/norva/demo.
QProcessEnvironment withDataHome(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder);
    return environment;
}

// Two processes creating a database that does not exist yet: one creates
// it, the other waits for it or finds it made; both succeed, and what is
// left is one whole database and nothing beside it. Two inits race on a
// folder named with --db; on the default demo folder, which any command
// creates, info races init.
TEST(EmbeddedHostDatabaseFolder, TwoProcessesRacingOnANewFolderBothSucceedWithOneWholeDatabase)
{
    constexpr int kRaces = 12;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList expected;
    for (int race = 0; race < kRaces; ++race) {
        SCOPED_TRACE(race);
        QString db;
        std::unique_ptr<QProcess> a;
        std::unique_ptr<QProcess> b;
        if (race % 2 == 0) {
            db = dir.filePath(QStringLiteral("db%1").arg(race));
            expected << QStringLiteral("db%1").arg(race);
            a = startHost({QStringLiteral("--db"), db, QStringLiteral("init")});
            b = startHost({QStringLiteral("--db"), db, QStringLiteral("init")});
        } else {
            const QString home = dir.filePath(QStringLiteral("home%1").arg(race));
            expected << QStringLiteral("home%1").arg(race);
            db = home + QStringLiteral("/norva/demo");
            // Alternate which one starts first.
            const QString first = race % 4 == 1 ? QStringLiteral("init") : QStringLiteral("info");
            const QString second = race % 4 == 1 ? QStringLiteral("info") : QStringLiteral("init");
            a = startHost({first}, withDataHome(home));
            b = startHost({second}, withDataHome(home));
        }
        const HostRun ranA = finish(*a);
        const HostRun ranB = finish(*b);
        EXPECT_EQ(ranA.status, 0) << ranA.err.toStdString();
        EXPECT_EQ(ranB.status, 0) << ranB.err.toStdString();
        EXPECT_TRUE(norva::test_support::testDatabaseExists(db));
        EXPECT_TRUE(QFile::exists(QDir(db).filePath(QStringLiteral("sequences.db"))));
        const QString builds = QLatin1Char('.') + QFileInfo(db).fileName() + QLatin1Char('.');
        EXPECT_EQ(entries(QFileInfo(db).absolutePath()).filter(builds), QStringList())
            << "no build was left beside the database";
    }
    // No build was left behind: only the databases.
    QStringList left = entries(dir.path());
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // And each one works.
    const HostRun check = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("db0")), QStringLiteral("info")});
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
}

// kill -9 of init at several moments: whatever it left, the next command
// finds either no database (and says so, creating nothing) or the whole
// one; init run again right away makes or keeps the whole database and
// removes the build the killed init left, however young.
TEST(EmbeddedHostDatabaseFolder, ACreationKilledAtAnyMomentIsRedoneByTheNextInit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int delaysMs[] = {50, 250, 600};
    for (const int delay : delaysMs) {
        SCOPED_TRACE(delay);
        const QString name = QStringLiteral("db%1").arg(delay);
        const QString db = dir.filePath(name);
        auto init = startHost({QStringLiteral("--db"), db, QStringLiteral("init")});
        ASSERT_TRUE(init->waitForStarted());
        QThread::msleep(static_cast<unsigned long>(delay));
        init->kill(); // SIGKILL
        init->waitForFinished();

        const bool made = norva::test_support::testDatabaseExists(db);
        EXPECT_TRUE(!QFileInfo::exists(db) || made) << "a half made database was left in the folder";
        const HostRun info = runHost({QStringLiteral("--db"), db, QStringLiteral("info")});
        if (made) {
            EXPECT_EQ(info.status, 0) << info.err.toStdString();
        } else {
            EXPECT_EQ(info.status, 1) << info.err.toStdString();
            EXPECT_TRUE(info.err.contains(QStringLiteral("Não há banco de dados em"))) << info.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(db));
        }

        const HostRun again = runHost({QStringLiteral("--db"), db, QStringLiteral("init")});
        EXPECT_EQ(again.status, 0) << again.err.toStdString();
        const HostRun after = runHost({QStringLiteral("--db"), db, QStringLiteral("info")});
        EXPECT_EQ(after.status, 0) << after.err.toStdString();
        EXPECT_TRUE(after.out.contains(QLatin1String("Empresa: 1 - "))) << after.out.toStdString();
        const QString builds = QLatin1Char('.') + name + QLatin1Char('.');
        EXPECT_EQ(entries(dir.path()).filter(builds), QStringList()) << "the killed init's build is gone";
    }
}

TEST(EmbeddedHostDatabaseFolder, ANewFolderIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("novo"));
    const HostRun init = runHost({QStringLiteral("--db"), db, QStringLiteral("init")});
    ASSERT_EQ(init.status, 0) << init.err.toStdString();

    EXPECT_EQ(permissions(db), 0700u);
    const QStringList files = QDir(db).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(files.contains(QStringLiteral("norva.db"))) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("sequences.db"))) << files.join(u' ').toStdString();
    for (const QString& file : files)
        EXPECT_EQ(permissions(QDir(db).filePath(file)), 0600u) << file.toStdString();
}

// A folder holding files of something else is not a place for a new
// database: info and init refuse, and the files stay as they were.
TEST(EmbeddedHostDatabaseFolder, InfoAndInitRefuseAFolderOfOtherFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile other(dir.filePath(QStringLiteral("planilha.ods")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("conteúdo do usuário");
    other.close();

    const struct {
        const char* command;
        const char* said;
    } cases[] = {
        {"info", "Não há banco de dados em"},
        {"init", "não está vazia e não contém um banco de dados"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const HostRun run = runHost({QStringLiteral("--db"), dir.path(), QString::fromLatin1(c.command)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("planilha.ods")});
    }
    // Nothing was made beside it either.
    const QString builds = QLatin1Char('.') + QFileInfo(dir.path()).fileName() + QStringLiteral(".creating-");
    EXPECT_EQ(entries(QFileInfo(dir.path()).absolutePath()).filter(builds), QStringList());
}

TEST(EmbeddedHostDatabaseFolder, InitOnAnExistingDatabaseLeavesItAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("db"));
    const HostRun first = runHost({QStringLiteral("--db"), db, QStringLiteral("init")});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("criado"))) << first.out.toStdString();

    const HostRun second = runHost({QStringLiteral("--db"), db, QStringLiteral("init")});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("já existe"))) << second.out.toStdString();
}

} // namespace
