// The host's commands under faults: a folder without a database, the check
// of lines refused by the module after it is unloaded, a sending that cannot
// be recorded, a full disk, builds left by a killed creator.

#include "custody_test_files.h"
#include "support/test_database.h"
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

// A small tmpfs mounted at a folder for the test's life. Mounting needs
// root; where it is refused, mounted() is false and the test is skipped.
class SmallDisk {
public:
    SmallDisk(const QString& at, const char* size) : at_(QFile::encodeName(at))
    {
        QDir().mkpath(at);
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount("tmpfs", at_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(at_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Fills it up to the last block but `leftKb`, in a file named "enche".
    void fill(int leftKb = 0)
    {
        const QString folder = QFile::decodeName(at_);
        QFile reserve(folder + QStringLiteral("/reserva"));
        if (leftKb > 0 && reserve.open(QIODevice::WriteOnly))
            reserve.write(QByteArray(leftKb * 1024, 'r'));
        reserve.close();
        QFile filler(folder + QStringLiteral("/enche"));
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
        }
        reserve.remove();
    }

    // Remounts it read-only: not even root writes there then.
    bool makeReadOnly() { return ::mount(nullptr, at_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    QByteArray at_;
    bool mounted_ = false;
};

class EmbeddedHostFaults : public ::testing::Test {
protected:
    void init()
    {
        const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("init")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    // A demo database made by init in a folder of `mount`.
    static QString initOn(const QString& mount)
    {
        const QString folder = mount + QStringLiteral("/db");
        const HostRun run = runHost({QStringLiteral("--db"), folder, QStringLiteral("init")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return folder;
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
TEST_F(EmbeddedHostFaults, ACommandOnAFolderWithoutADatabaseCreatesNothing)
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
TEST_F(EmbeddedHostFaults, TheCheckPrintsRefusalsAfterTheModuleIsUnloaded)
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
TEST_F(EmbeddedHostFaults, ASendingThatCannotBeRecordedLeavesNoFile)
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

// The recording fails at its very commit, when the file is already in
// place (a rule checked only at commit): the file is taken back, and an
// older file of that name is there again as it was.
TEST_F(EmbeddedHostFaults, ASendingWhoseCommitFailsTakesTheFileBack)
{
    init();
    const QString file = path(QStringLiteral("C.REM"));
    ASSERT_TRUE(writeFile(file, "remessa anterior\r\n"));
    sqlite3* holder = nullptr;
    const QByteArray data = QDir(db()).filePath(QStringLiteral("norva.db")).toUtf8();
    ASSERT_EQ(sqlite3_open(data.constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "CREATE TABLE CONFERIDO (CODIGO_BANCO INTEGER REFERENCES \"NORVA_FIN.BANCO\" "
                           "(CODIGO_BANCO) DEFERRABLE INITIALLY DEFERRED);"
                           "CREATE TRIGGER CONFERE AFTER UPDATE ON \"NORVA_FIN.CUSTODIA_CHEQUE\" "
                           "BEGIN INSERT INTO CONFERIDO VALUES (999999); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(holder);

    const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("remessa"), QStringLiteral("--lote"),
                                 QStringLiteral("1"), QStringLiteral("--arquivo"), file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("nenhum arquivo foi gravado"))) << run.err.toStdString();
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("C.REM"), QStringLiteral("db")}));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("remessa anterior\r\n"));
    auto connection = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(connection
                    ->queryValue(QStringLiteral("select data_envio from norva_fin.custodia_cheque "
                                                "where id_custodia_cheque = 1"))
                    .isNull())
        << "the batch is not marked as sent";
}

// A small filesystem that is full: the remittance and the listing fail with
// the user's words, leave no file (nor a temporary one) and record nothing.
TEST_F(EmbeddedHostFaults, AFullDiskWritesNoFileAndSaysSo)
{
    init();
    const QString mount = path(QStringLiteral("cheio"));
    SmallDisk disk(mount, "64k");
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    disk.fill();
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
    auto connection = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(connection
                    ->queryValue(QStringLiteral("select data_envio from norva_fin.custodia_cheque "
                                                "where id_custodia_cheque = 1"))
                    .isNull())
        << "the batch is not marked as sent";
}

// A database in a folder nobody may write to (a read-only mount): readers
// work, a write is refused in the user's words.
TEST_F(EmbeddedHostFaults, AReadOnlyFolderServesReadersAndRefusesWritesInTheUsersWords)
{
    const QString mount = path(QStringLiteral("somente-leitura"));
    SmallDisk disk(mount, "32m");
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    const QString folder = initOn(mount);
    ASSERT_TRUE(disk.makeReadOnly());

    const HostRun info = runHost({QStringLiteral("--db"), folder, QStringLiteral("info")});
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QLatin1String("Empresa: 1 - "))) << info.out.toStdString();
    const HostRun read = runHost({QStringLiteral("--db"), folder, QStringLiteral("sql"), QStringLiteral("--csv"),
                                  QStringLiteral("select count(*) n from norva_fin.banco")});
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, QStringLiteral("N\n5\n"));

    const struct {
        const char* language;
        const char* said;
        const char* detail;
    } cases[] = {
        {"pt", "O banco de dados está disponível somente para leitura. A alteração não foi gravada; peça permissão",
         "Detalhe técnico: attempt to write a readonly database"},
        {"en", "The database is available for reading only. The change was not saved; ask for write permission",
         "Technical detail: attempt to write a readonly database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const HostRun write = runHost({QStringLiteral("--db"), folder, QStringLiteral("--lang"),
                                       QString::fromUtf8(c.language), QStringLiteral("sql"),
                                       QStringLiteral("update norva_fin.banco set nome = nome")});
        EXPECT_EQ(write.status, 1);
        const QStringList lines = write.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << write.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.said))) << write.err.toStdString();
        EXPECT_EQ(lines[1], QString::fromUtf8(c.detail));
    }
}

// The database's disk fills up during a write: nothing of it is kept, the
// user is told in his words, and the database goes on working.
TEST_F(EmbeddedHostFaults, ADatabaseOnAFullDiskKeepsNothingAndSaysSo)
{
    const QString mount = path(QStringLiteral("cheio"));
    SmallDisk disk(mount, "8m");
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    const QString folder = initOn(mount);
    // Room to open the database, none for 5 MB of new rows.
    disk.fill(256);
    const HostRun write = runHost(
        {QStringLiteral("--db"), folder, QStringLiteral("sql"),
         QStringLiteral("insert into norva.mensagem_erro (sequencia, padrao, mensagem) "
                        "with recursive n(i) as (select 1000 from dual union all select i + 1 from n where i < 6000) "
                        "select i, 'p' || i, rpad('m', 900, 'm') from n")});
    EXPECT_EQ(write.status, 1);
    const QStringList lines = write.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << write.err.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Não há espaço em disco para gravar os dados. Nada foi gravado; libere espaço "
                                       "no disco e tente de novo."));
    EXPECT_EQ(lines[1], QStringLiteral("Detalhe técnico: database or disk is full"));
    const HostRun count = runHost({QStringLiteral("--db"), folder, QStringLiteral("sql"), QStringLiteral("--csv"),
                                   QStringLiteral("select count(*) n from norva.mensagem_erro where sequencia >= 1000")});
    EXPECT_EQ(count.status, 0) << count.err.toStdString();
    EXPECT_EQ(count.out, QStringLiteral("N\n0\n"));
}

// A damaged data file: every command says so in the user's words, and
// what to do, before the database's own translations could be read.
TEST_F(EmbeddedHostFaults, ADamagedDatabaseIsSaidInTheUsersWords)
{
    init();
    {
        QFile data(QDir(db()).filePath(QStringLiteral("norva.db")));
        ASSERT_TRUE(data.open(QIODevice::ReadWrite));
        ASSERT_TRUE(data.seek(3 * 4096));
        ASSERT_EQ(data.write(QByteArray(20 * 4096, '\xff')), 20 * 4096);
    }
    const struct {
        const char* language;
        const char* said;
    } cases[] = {
        {"pt", "O arquivo do banco de dados está danificado. Restaure uma cópia de segurança; nada foi gravado."},
        {"es", "El archivo de la base de datos está dañado. Restaure una copia de seguridad; no se grabó nada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const HostRun run =
            runHost({QStringLiteral("--db"), db(), QStringLiteral("--lang"), QString::fromUtf8(c.language),
                     QStringLiteral("info")});
        EXPECT_EQ(run.status, 1);
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8(c.said));
        EXPECT_TRUE(lines[1].endsWith(QLatin1String("database disk image is malformed"))) << lines[1].toStdString();
    }
}

// A build folder whose builder is gone goes at the next command, however
// young; one whose builder lives stays.
TEST_F(EmbeddedHostFaults, AbandonedBuildsGoAtTheNextCommandWhateverTheirAge)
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
