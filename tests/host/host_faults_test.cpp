// The host's commands under faults: a folder without a database, the check
// of lines refused by the module after it is unloaded, a sending that cannot
// be recorded, a full disk, builds left by a killed creator.

#include "custody_test_files.h"
#include "host_process.h"

#include "server/database_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using norva::test_support::demoReturn;
using norva::test_support::HostRun;
using norva::test_support::itemField;
using norva::test_support::runHost;
using norva::test_support::writeFile;

class HostFaults : public ::testing::Test {
protected:
    void init()
    {
        const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("init")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    QString db() const { return dir.filePath(QStringLiteral("db")); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir;
};

// Only init (and the default folder) creates a database: any other command
// on a folder without one fails, exit 1, and creates nothing.
TEST_F(HostFaults, ACommandOnAFolderWithoutADatabaseCreatesNothing)
{
    const QString mistyped = path(QStringLiteral("dbb"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("R.RET")), demoReturn({itemField(1001)})));
    const QList<QStringList> commands = {
        {QStringLiteral("info")},
        {QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345"), QStringLiteral("--arquivo"),
         path(QStringLiteral("R.RET"))},
        {QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--arquivo"),
         path(QStringLiteral("C.REM"))},
        {QStringLiteral("sql"), QStringLiteral("select 1 from dual")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const HostRun run = runHost(QStringList{QStringLiteral("--db"), mistyped} + command);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Não há banco de dados em %1; crie um com init").arg(mistyped)))
            << run.err.toStdString();
        EXPECT_EQ(entries(), QStringList{QStringLiteral("R.RET")});
    }
}

// A check whose lines the module refused as imported before: the refusals
// are the host's own copies, printed after the module is unloaded.
TEST_F(HostFaults, TheCheckPrintsRefusalsAfterTheModuleIsUnloaded)
{
    init();
    ASSERT_TRUE(writeFile(path(QStringLiteral("R.RET")), demoReturn({itemField(1004), itemField(1001), itemField(1001)})));
    const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                                 QStringLiteral("12345"), QStringLiteral("--arquivo"), path(QStringLiteral("R.RET")),
                                 QStringLiteral("--conferir")});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Linha 2: recusada: Existem registros que já foram importados anteriormente"));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Linha 3: item 1001")));
    EXPECT_EQ(lines[2], QStringLiteral("Linha 4: recusada: Existem registros que já foram importados anteriormente"));
}

// The sending cannot be recorded (another process holds the write lock, or
// another user changed the batch): no file, the batch not sent, and the
// message says no file was written.
TEST_F(HostFaults, ASendingThatCannotBeRecordedLeavesNoFile)
{
    init();
    const QString file = path(QStringLiteral("C.REM"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NORVA_LOCK_WAIT_SECONDS"), QStringLiteral("1"));
    const QStringList send = {QStringLiteral("--db"), db(), QStringLiteral("remessa"), QStringLiteral("--lote"),
                              QStringLiteral("1"), QStringLiteral("--arquivo"), file};

    sqlite3* holder = nullptr;
    const QByteArray data = QDir(db()).filePath(QStringLiteral("norva.db")).toUtf8();
    ASSERT_EQ(sqlite3_open(data.constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const HostRun locked = runHost(send, environment);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(locked.status, 1);
    EXPECT_TRUE(locked.err.contains(QLatin1String("nenhum arquivo foi gravado"))) << locked.err.toStdString();
    EXPECT_TRUE(locked.err.contains(QLatin1String("em uso por outro processo"))) << locked.err.toStdString();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("db")});

    // The batch changed under the sending: its update finds no row as loaded.
    ASSERT_EQ(sqlite3_exec(holder,
                           "CREATE TRIGGER OUTRO_USUARIO BEFORE UPDATE ON \"NORVA_FIN.CUSTODIA_CHEQUE\" "
                           "BEGIN SELECT RAISE(IGNORE); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(holder);
    const HostRun changed = runHost(send);
    EXPECT_EQ(changed.status, 1);
    EXPECT_TRUE(changed.err.contains(QLatin1String("nenhum arquivo foi gravado"))) << changed.err.toStdString();
    EXPECT_TRUE(changed.err.contains(QStringLiteral("alterado ou excluído por outro usuário"))) << changed.err.toStdString();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("db")});
}

// A small filesystem that is full: the remittance and the listing fail with
// the user's words, leave no file (nor a temporary one) and record nothing.
// Mounting needs root; elsewhere the test is skipped.
TEST_F(HostFaults, AFullDiskWritesNoFileAndSaysSo)
{
    init();
    const QString mount = path(QStringLiteral("cheio"));
    ASSERT_TRUE(QDir().mkpath(mount));
    if (::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mount)};
    // Fill it up to the last block.
    {
        QFile filler(mount + QStringLiteral("/enche"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const QString file = mount + QStringLiteral("/C.REM");
    const HostRun sent = runHost({QStringLiteral("--db"), db(), QStringLiteral("remessa"), QStringLiteral("--lote"),
                                  QStringLiteral("1"), QStringLiteral("--arquivo"), file});
    EXPECT_EQ(sent.status, 1) << sent.out.toStdString();
    EXPECT_TRUE(sent.err.contains(QStringLiteral("Não há espaço em disco para gravar"))) << sent.err.toStdString();
    const QString pdf = mount + QStringLiteral("/tipos.pdf");
    const HostRun listed =
        runHost({QStringLiteral("--db"), db(), QStringLiteral("tipos-baixa"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(listed.status, 1) << listed.out.toStdString();
    EXPECT_TRUE(listed.err.contains(QStringLiteral("Não há espaço em disco para gravar"))) << listed.err.toStdString();
    EXPECT_EQ(QDir(mount).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("enche")});
    auto connection = norva::server::openDatabase(db(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(connection
                    ->queryValue(QStringLiteral("select data_envio from norva_fin.custodia_cheque "
                                                "where id_custodia_cheque = 1"))
                    .isNull())
        << "the batch is not marked as sent";
}

// A build folder whose builder is gone goes at the next command, however
// young; one whose builder lives stays.
TEST_F(HostFaults, AbandonedBuildsGoAtTheNextCommandWhateverTheirAge)
{
    init();
    const QString abandoned = path(QStringLiteral(".db.creating-AbCdEf"));
    const QString living = path(QStringLiteral(".db.creating-GhIjKl"));
    ASSERT_TRUE(QDir().mkpath(abandoned + QStringLiteral("/x")));
    ASSERT_TRUE(QDir().mkpath(living));
    const int lock = ::open(QFile::encodeName(living).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("info")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(living));
    ::close(lock);
}

} // namespace
