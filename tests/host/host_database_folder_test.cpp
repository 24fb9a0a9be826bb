// The database folder under norva-host: created by one process while others
// wait for it, never left half made by a kill, private to its owner, and
// never written among files that are not a database.

#include "host_process.h"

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

std::unique_ptr<QProcess> startHost(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(NORVA_HOST_PATH), arguments);
    return process;
}

// Two processes on a folder that does not exist yet: one creates the
// database, the other waits for it or finds it made; both succeed, and what
// is left is one whole database and nothing beside it.
TEST(HostDatabaseFolder, TwoProcessesRacingOnANewFolderBothSucceedWithOneWholeDatabase)
{
    constexpr int kRaces = 12;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int race = 0; race < kRaces; ++race) {
        SCOPED_TRACE(race);
        const QString db = dir.filePath(QStringLiteral("db%1").arg(race));
        // Alternate which one starts first.
        const QString first = race % 2 ? QStringLiteral("init") : QStringLiteral("info");
        const QString second = race % 2 ? QStringLiteral("info") : QStringLiteral("init");
        auto a = startHost({QStringLiteral("--db"), db, first});
        auto b = startHost({QStringLiteral("--db"), db, second});
        const HostRun ranA = finish(*a);
        const HostRun ranB = finish(*b);
        EXPECT_EQ(ranA.status, 0) << ranA.err.toStdString();
        EXPECT_EQ(ranB.status, 0) << ranB.err.toStdString();
        EXPECT_TRUE(norva::server::databaseExists(db));
        EXPECT_TRUE(QFile::exists(QDir(db).filePath(QStringLiteral("sequences.db"))));
    }
    // No build was left behind: only the databases.
    QStringList expected;
    for (int race = 0; race < kRaces; ++race)
        expected << QStringLiteral("db%1").arg(race);
    QStringList left = entries(dir.path());
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // And each one works.
    const HostRun check = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("db0")), QStringLiteral("info")});
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
}

// kill -9 of init at several moments: whatever it left, the next command
// finds either no database (and makes one) or the whole one.
TEST(HostDatabaseFolder, ACreationKilledAtAnyMomentIsRedoneByTheNextCommand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int delaysMs[] = {50, 250, 600};
    for (const int delay : delaysMs) {
        SCOPED_TRACE(delay);
        const QString db = dir.filePath(QStringLiteral("db%1").arg(delay));
        auto init = startHost({QStringLiteral("--db"), db, QStringLiteral("init")});
        ASSERT_TRUE(init->waitForStarted());
        QThread::msleep(static_cast<unsigned long>(delay));
        init->kill(); // SIGKILL
        init->waitForFinished();

        EXPECT_TRUE(!QFileInfo::exists(db) || norva::server::databaseExists(db))
            << "a half made database was left in the folder";
        const HostRun info = runHost({QStringLiteral("--db"), db, QStringLiteral("info")});
        EXPECT_EQ(info.status, 0) << info.err.toStdString();
        EXPECT_TRUE(info.out.contains(QLatin1String("Empresa: 1 - "))) << info.out.toStdString();
    }
}

TEST(HostDatabaseFolder, ANewFolderIsReadableByItsOwnerOnly)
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
TEST(HostDatabaseFolder, InfoAndInitRefuseAFolderOfOtherFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile other(dir.filePath(QStringLiteral("planilha.ods")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("conteúdo do usuário");
    other.close();

    for (const char* command : {"info", "init"}) {
        SCOPED_TRACE(command);
        const HostRun run = runHost({QStringLiteral("--db"), dir.path(), QString::fromLatin1(command)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("não está vazia e não contém um banco de dados")))
            << run.err.toStdString();
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("planilha.ods")});
    }
    // Nothing was made beside it either.
    const QString builds = QLatin1Char('.') + QFileInfo(dir.path()).fileName() + QStringLiteral(".creating-");
    EXPECT_EQ(entries(QFileInfo(dir.path()).absolutePath()).filter(builds), QStringList());
}

TEST(HostDatabaseFolder, InitOnAnExistingDatabaseLeavesItAsItIs)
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
