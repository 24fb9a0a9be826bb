// norva-host while another process writes to the database (a return import
// holds the write lock for its whole run): a command that only reads does
// not wait at all; one that writes waits, and says plainly why when the
// wait runs out.

#include "host_process.h"
#include "support/test_database.h"

#include "platform/db/connection.h"
#include "server/database_server.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using norva::test_support::finish;
using norva::test_support::HostRun;
using norva::test_support::runHost;

// A demo database, and a session of this process holding its write lock.
class EmbeddedHostLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const HostRun init = runHost({QStringLiteral("--db"), db(), QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
        writer = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
        writer->startTransaction();
        writer->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL"));
    }

    QString db() const { return dir.filePath(QStringLiteral("db")); }

    // The host gives up on the lock after `seconds`.
    static QProcessEnvironment waitingAtMost(int seconds)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NORVA_LOCK_WAIT_SECONDS"), QString::number(seconds));
        return environment;
    }

    QTemporaryDir dir;
    std::unique_ptr<norva::db::Connection> writer;
};

// With a wait of one second, a reader that waited for the lock would fail;
// info succeeds because it never asks for it.
TEST_F(EmbeddedHostLockTest, InfoDoesNotWaitForAWriter)
{
    const HostRun info = runHost({QStringLiteral("--db"), db(), QStringLiteral("info")}, waitingAtMost(1));
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QLatin1String("Empresa: 1 - "))) << info.out.toStdString();
    EXPECT_TRUE(writer->inTransaction());
}

TEST_F(EmbeddedHostLockTest, AnImportThatCannotGetTheLockSaysSoInPortuguese)
{
    const QString file = dir.filePath(QStringLiteral("RETORNO.RET"));
    QFile answer(file);
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write("qualquer coisa\r\n");
    answer.close();

    const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                                 QStringLiteral("12345"), QStringLiteral("--arquivo"), file},
                                waitingAtMost(1));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("O banco de dados está em uso por outro processo")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("database is locked"))) << run.err.toStdString();
}

// The writer finishes while the remittance waits: the remittance then goes
// through.
TEST_F(EmbeddedHostLockTest, ARemittanceWaitsForTheWriterAndThenSucceeds)
{
    const QString file = dir.filePath(QStringLiteral("CUSTODIA1.REM"));
    QProcess host;
    host.start(QStringLiteral(NORVA_HOST_PATH), {QStringLiteral("--db"), db(), QStringLiteral("remessa"),
                                                  QStringLiteral("--lote"), QStringLiteral("1"),
                                                  QStringLiteral("--arquivo"), file});
    ASSERT_TRUE(host.waitForStarted());
    QThread::msleep(1500);
    writer->rollback();

    const HostRun run = finish(host);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("3 cheque"))) << run.out.toStdString();
}

} // namespace
