// The host's commands on the server engine: a fresh database of the test
// cluster per test, made with init, used as --server and as NORVA_SERVER
// by the same commands as a folder, with the same results.

#include "custody_test_files.h"
#include "host_process.h"

#include "support/custody_volume.h"
#include "support/test_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using norva::test_support::demoReturn;
using norva::test_support::HostRun;
using norva::test_support::itemField;
using norva::test_support::runHost;
using norva::test_support::ServerTest;
using norva::test_support::writeFile;

// Runs norva-host against the server database that ServerTest provides, already filled by init,
// and looks at the results through connections of its own.
class HostOnServer : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip in the base SetUp() returns only from that function. Without this check the code
        // below would go on with no server to use.
        if (IsSkipped())
            return;
        const HostRun init = host({QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }

    // The URI is prepended first and the option second, so the command line reads --server, URI,
    // then the command. With no --db in it, onTestEngine() leaves it as it is.
    HostRun host(QStringList arguments) const
    {
        arguments.prepend(database->uri());
        arguments.prepend(QStringLiteral("--server"));
        return runHost(arguments);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Each call opens a new connection and so counts committed rows only. The table name is pasted
    // into the statement, so pass only names written in the tests.
    int count(const QString& table) const
    {
        return database->connect()->queryValue(QStringLiteral("select count(*) from ") + table).toInt();
    }

    // A batch of `cheques` and the bank's return naming every one of them,
    // in a file; the arguments that import it.
    QStringList volumeImport(int cheques)
    {
        // The same volume fills the database and produces the return, which is why the file's
        // items match stored cheques. The arguments are complete, for use with QProcess directly;
        // passing them to host() would name the server twice.
        norva::test_support::CustodyVolume volume;
        volume.cheques = cheques;
        norva::test_support::fillCustodyVolume(*database->connect(), volume);
        const QString file = path(QStringLiteral("VOLUME.RET"));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(writeFile(file, norva::test_support::custodyVolumeReturn(volume)));
        return {QStringLiteral("--server"), database->uri(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                QStringLiteral("12345"), QStringLiteral("--arquivo"), file};
    }

    // Gives an empty array when the file cannot be opened, so the callers' checks on size or first
    // bytes fail in that case.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(HostOnServer, InitMakesTheDemoOnceAndInfoReadsIt)
{
    // SetUp() has already run init once, so this is the second run: it must succeed and leave the
    // existing database alone.
    const HostRun again = host({QStringLiteral("init")});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("já existe"))) << again.out.toStdString();

    const HostRun info = host({QStringLiteral("info")});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Empresa: 1 - Norva Comércio de Insumos Ltda"))) << info.out.toStdString();
}

TEST_F(HostOnServer, NamedInTheEnvironmentAsWell)
{
    // Calls runHost() directly because host() would add --server, and here the variable alone has
    // to name the database.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NORVA_SERVER"), database->uri());
    const HostRun info = runHost({QStringLiteral("info")}, environment);
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Norva Comércio de Insumos Ltda")));
}

TEST_F(HostOnServer, ConsoleReadsAndRefusesAsOnTheEmbeddedEngine)
{
    const HostRun banks = host({QStringLiteral("sql"), QStringLiteral("select count(*) from norva_fin.banco")});
    ASSERT_EQ(banks.status, 0) << banks.err.toStdString();
    // The count in brackets is of result rows, and a count(*) gives one row however many banks
    // there are.
    EXPECT_TRUE(banks.out.contains(QStringLiteral("(1 linha)"))) << banks.out.toStdString();

    const HostRun missing = host({QStringLiteral("sql"), QStringLiteral("select * from norva_fin.nada")});
    EXPECT_EQ(missing.status, 1);
    // ORA-00942 is Oracle's code for a table or view that does not exist.
    EXPECT_TRUE(missing.err.contains(QStringLiteral("ORA-00942"))) << missing.err.toStdString();
}

TEST_F(HostOnServer, RemittanceIsTheEmbeddedEnginesByteForByte)
{
    const HostRun sent = host({QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1"),
                               QStringLiteral("--arquivo"), path(QStringLiteral("SERVIDOR.REM"))});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();

    const QString folder = path(QStringLiteral("embutido"));
    // Both databases come from the same init command, so batch 1 has the same content on either
    // side.
    ASSERT_EQ(runHost({QStringLiteral("--db"), folder, QStringLiteral("init")}).status, 0);
    const HostRun embedded = runHost({QStringLiteral("--db"), folder, QStringLiteral("remessa"),
                                      QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--arquivo"),
                                      path(QStringLiteral("EMBUTIDO.REM"))});
    ASSERT_EQ(embedded.status, 0) << embedded.err.toStdString();

    QByteArray server = read(path(QStringLiteral("SERVIDOR.REM")));
    QByteArray local = read(path(QStringLiteral("EMBUTIDO.REM")));
    // More than 250 bytes means more than the header record. It also rules out two unreadable
    // files, which would compare as equal.
    ASSERT_GT(server.size(), 250);
    // Positions 29-34 of the header are the time of sending, which differs
    // between the two runs by design.
    server.replace(28, 6, "HHMMSS");
    // Six bytes replace six, so everything after the time stays at its offset and is still
    // compared.
    local.replace(28, 6, "HHMMSS");
    EXPECT_EQ(server, local);
}

TEST_F(HostOnServer, ReturnIsImportedOnceAndCheckedWithoutWriting)
{
    const QString file = path(QStringLiteral("RETORNO.RET"));
    ASSERT_TRUE(writeFile(file, demoReturn({itemField(1001)})));
    const QStringList arguments{QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345"),
                                QStringLiteral("--arquivo"), file};

    // Counts through the host's own sql command. The CSV has a heading line before the value, so
    // the text after the last line break is taken: a heading followed by 7 gives 7. A failed
    // command would give 0.
    const auto storedItems = [this] {
        const HostRun stored = host({QStringLiteral("sql"), QStringLiteral("--csv"),
                                     QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno_item")});
        return stored.out.trimmed().section(u'\n', -1).toInt();
    };
    const int before = storedItems();

    // With --conferir the host goes through the file and reports success, but the number of stored
    // items must not move.
    const HostRun checked = host(arguments + QStringList{QStringLiteral("--conferir")});
    ASSERT_EQ(checked.status, 0) << checked.err.toStdString();
    EXPECT_EQ(storedItems(), before);
    const HostRun imported = host(arguments);
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("1 item de retorno gravado do arquivo"))) << imported.out.toStdString();
    EXPECT_EQ(storedItems(), before + 1);
    // The same file again is refused, and the count shows that the refusal added nothing.
    const HostRun twice = host(arguments);
    EXPECT_NE(twice.status, 0);
    EXPECT_EQ(storedItems(), before + 1);
}

TEST_F(HostOnServer, WriteOffListingIsWritten)
{
    const QString pdf = path(QStringLiteral("tipos.pdf"));
    const HostRun listed = host({QStringLiteral("tipos-baixa"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    // A PDF file begins with %PDF, so this tells a real document from an empty or plain text file.
    EXPECT_TRUE(read(pdf).startsWith("%PDF"));
}

// Two hosts import the same file at the same moment: one stores it, the
// other finds it imported and stores nothing.
TEST_F(HostOnServer, TwoHostsImportingOneFileStoreItOnce)
{
    // The batch is large so that the two runs overlap in time.
    const QStringList import = volumeImport(1500);
    const int before = count(QStringLiteral("norva_fin.custodia_cheque_retorno_item"));
    QProcess first;
    QProcess second;
    // Both are started before either is waited for; runHost() would wait for the first to end
    // before the second began.
    first.start(QStringLiteral(NORVA_HOST_PATH), import);
    second.start(QStringLiteral(NORVA_HOST_PATH), import);
    const HostRun a = norva::test_support::finish(first);
    const HostRun b = norva::test_support::finish(second);

    // Adds the two successes as 0 or 1: a sum of 2 would mean a double import, 0 that neither got
    // through.
    EXPECT_EQ((a.status == 0) + (b.status == 0), 1) << a.err.toStdString() << b.err.toStdString();
    const HostRun& refused = a.status == 0 ? b : a;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("já foram importados"))) << refused.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("norva_fin.custodia_cheque_retorno_item")), before + 1500);
}

// A host killed in the middle of an import leaves nothing of it, and the
// next import of the file stores it whole.
TEST_F(HostOnServer, AKilledImportLeavesNothing)
{
    const QStringList import = volumeImport(3000);
    // Taken after the batch is filled in, so later differences come from the import alone.
    const int headers = count(QStringLiteral("norva_fin.custodia_cheque_retorno"));
    const int items = count(QStringLiteral("norva_fin.custodia_cheque_retorno_item"));
    QProcess host;
    host.start(QStringLiteral(NORVA_HOST_PATH), import);
    ASSERT_TRUE(host.waitForStarted());
    // Until the import has begun writing: its header is drawn from the
    // sequence first, so the sequence moves.
    QElapsedTimer waited;
    waited.start();
    // Drawing from a sequence is not part of the transaction and shows at once in other sessions.
    // That makes it a measure of progress while the import's rows are still uncommitted and
    // invisible here.
    const auto drawn = [this] {
        return database->connect()
            ->queryValue(QStringLiteral("select last_value from norva_fin.sq_custodia_retorno_item"))
            .toInt();
    };
    // The host is already running, so this may include some draws. The loop therefore waits for
    // 1000 more, a part of the 3000 items.
    const int start = drawn();
    // Ends on enough progress, after 60 seconds, or when the host exits, so a stuck or failed
    // import cannot hold the test forever.
    while (drawn() < start + 1000 && waited.elapsed() < 60000 && host.state() == QProcess::Running)
        QThread::msleep(50);
    // Killing a process that has already ended would prove nothing about an interrupted import.
    ASSERT_EQ(host.state(), QProcess::Running) << "the import ended before it could be killed";
    ::kill(static_cast<pid_t>(host.processId()), SIGKILL);
    // The process must be gone before counting; its open transaction is rolled back by the server
    // when the connection drops.
    host.waitForFinished();

    EXPECT_EQ(count(QStringLiteral("norva_fin.custodia_cheque_retorno")), headers);
    EXPECT_EQ(count(QStringLiteral("norva_fin.custodia_cheque_retorno_item")), items);
    // The same arguments and file are used again, so a header left behind by the killed run would
    // have it refused as already imported.
    const HostRun again = runHost(import);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("norva_fin.custodia_cheque_retorno_item")), items + 3000);
}

} // namespace
