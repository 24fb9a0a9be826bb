// Creating a database folder: built beside its place and moved in whole, so
// a creation that fails or is killed leaves nothing half made, one that
// loses a race leaves the winner's database alone, and a look at a folder
// tells "no database" from "cannot read it".

#include "../server_test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace norva::server;
using namespace norva::server::testing;

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList builds(const QString& parent)
{
    return entries(parent).filter(QStringLiteral(".creating-"));
}

unsigned permissions(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Makes a folder look as a build abandoned long ago.
void backdate(const QString& path)
{
    const struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimes(QFile::encodeName(path).constData(), old);
}

// Removes the hook when the test ends, also on a failed assertion.
struct HookScope {
    explicit HookScope(std::function<void(const QString&)> hook) { setCreationStepHook(std::move(hook)); }
    ~HookScope() { setCreationStepHook({}); }
};

// A creation killed (SIGKILL, as kill -9) at each step: nothing of it is in
// the folder, and the next creation makes a whole database and clears the
// abandoned build away.
TEST(DatabaseCreation, AKilledCreationLeavesNothingAndIsRedoneFromTheStart)
{
    const char* const steps[] = {"schema", "error messages", "demo data", "password", "built"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("db"));

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setCreationStepHook([step](const QString& reached) {
                if (reached == QLatin1String(step))
                    ::raise(SIGKILL);
            });
            try {
                createDemoDatabase(at(folder), rolePassword);
            } catch (...) {
            }
            _exit(3); // not killed: the step was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_FALSE(databaseExists(at(folder)));
        const QStringList abandoned = builds(dir.path());
        ASSERT_EQ(abandoned.size(), 1);
        backdate(dir.filePath(abandoned.first()));

        ASSERT_TRUE(createDemoDatabaseIfMissing(at(folder), rolePassword));
        EXPECT_EQ(builds(dir.path()), QStringList());
        auto connection = openDatabase(at(folder), QStringLiteral("ADMIN"));
        EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM NORVA_FIS.EMPRESA")).toInt64(), 3);
        EXPECT_GE(connection->nextValue(QStringLiteral("NORVA_FIN.SQ_CUSTODIA_CHEQUE_RETORNO")), 100);
    }
}

// A build whose creator still runs (it holds the build's lock) is not
// taken for an abandoned one, however old it looks.
TEST(DatabaseCreation, ABuildStillInProgressIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("db"));
    bool nested = false;
    bool survived = false;
    bool outerCreated = true;
    {
        HookScope hook([&](const QString& step) {
            if (step != QLatin1String("schema") || nested)
                return;
            nested = true;
            const QStringList inProgress = builds(dir.path());
            ASSERT_EQ(inProgress.size(), 1);
            backdate(dir.filePath(inProgress.first()));
            // A second creation of the same folder looks for abandoned
            // builds before it makes its own, and wins the race.
            EXPECT_TRUE(createDemoDatabaseIfMissing(at(folder), rolePassword));
            survived = builds(dir.path()).contains(inProgress.first());
        });
        outerCreated = createDemoDatabaseIfMissing(at(folder), rolePassword);
    }
    EXPECT_TRUE(nested);
    EXPECT_TRUE(survived);
    EXPECT_FALSE(outerCreated);
    EXPECT_TRUE(databaseExists(at(folder)));
    EXPECT_EQ(builds(dir.path()), QStringList());
}

// A creation that fails half way (here a step that throws) leaves neither
// a database nor its build.
TEST(DatabaseCreation, AFailedCreationLeavesNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("db"));
    {
        HookScope hook([](const QString& step) {
            if (step == QLatin1String("demo data"))
                throw DatabaseError(QStringLiteral("disco cheio (simulado)"));
        });
        EXPECT_TRUE(errorOf([&] { createDemoDatabase(at(folder), rolePassword); }).contains(QStringLiteral("disco cheio")));
    }
    EXPECT_EQ(entries(dir.path()), QStringList());

    // An empty folder given by the user stays where it was.
    const QString empty = dir.filePath(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        HookScope hook([](const QString& step) {
            if (step == QLatin1String("built"))
                throw DatabaseError(QStringLiteral("falha simulada"));
        });
        EXPECT_FALSE(errorOf([&] { createDemoDatabase(at(empty), rolePassword); }).isEmpty());
    }
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("vazia")});
    EXPECT_EQ(entries(empty), QStringList());
}

// Another process moves its database in while this one builds: this one
// keeps the other's database as it is and throws its own build away.
TEST(DatabaseCreation, ACreationThatLosesTheRaceLeavesTheWinnersDatabaseAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("db"));
    bool otherMade = false;
    bool created = true;
    {
        HookScope hook([&](const QString& step) {
            if (step != QLatin1String("built") || otherMade)
                return;
            otherMade = true;
            createDemoDatabase(at(folder), rolePassword);
            auto other = openDatabase(at(folder), QStringLiteral("ADMIN"));
            other->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Vencedora' WHERE CODIGO_EMPRESA = 1"));
        });
        created = createDemoDatabaseIfMissing(at(folder), rolePassword);
    }
    EXPECT_FALSE(created);
    auto connection = openDatabase(at(folder), QStringLiteral("ADMIN"));
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
                  .toString(),
              QStringLiteral("Vencedora"));
    EXPECT_EQ(builds(dir.path()), QStringList());
}

TEST(DatabaseCreation, TheFolderAndEveryFileInItAreReadableByTheOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("db"));
    createDemoDatabase(at(folder), rolePassword);

    EXPECT_EQ(permissions(folder), 0700u);
    // Open sessions, drawing a number and writing, so the side files exist.
    auto connection = openDatabase(at(folder), QStringLiteral("ADMIN"));
    connection->nextValue(QStringLiteral("NORVA_FIN.SQ_CLIENTE"));
    connection->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL"));
    const QStringList files = entries(folder);
    for (const char* expected : {"norva.db", "norva.db-wal", "norva.db-shm", "sequences.db", "sequences.db-wal",
                                 "sequences.db-shm"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected;
    for (const QString& file : files)
        EXPECT_EQ(permissions(QDir(folder).filePath(file)), 0600u) << file.toStdString();
}

// Only a folder without a data file holds no database; a data file that
// cannot be read is an error of its own, never taken for a missing one.
TEST(DatabaseExists, ADataFileThatCannotBeReadIsAnErrorNotAMissingDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile broken(dir.filePath(QStringLiteral("norva.db")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();

    const QString error = errorOf([&] { databaseExists(at(dir.path())); });
    EXPECT_TRUE(error.contains(QStringLiteral("Não foi possível ler o banco de dados"))) << error.toStdString();
    // Nor is it created over.
    EXPECT_FALSE(errorOf([&] { createDemoDatabase(at(dir.path()), rolePassword); }).isEmpty());
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("norva.db")});
}

// While another session holds the write lock (a long import does), the
// database is still seen at once, not taken for a missing one.
TEST_F(DemoDatabaseTest, ADatabaseBusyWithAWriterIsStillSeen)
{
    auto writer = open();
    writer->startTransaction();
    writer->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL"));

    EXPECT_TRUE(databaseExists(at(folder())));
    EXPECT_FALSE(createDemoDatabaseIfMissing(at(folder()), rolePassword));
    writer->rollback();
}

} // namespace
