// The host's commands on the server engine: a fresh database of the test
// cluster per test, made with init, used as --server and as NORVA_SERVER
// by the same commands as a folder, with the same results.

#include "custody_test_files.h"
#include "host_process.h"

#include "support/test_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using norva::test_support::demoReturn;
using norva::test_support::HostRun;
using norva::test_support::itemField;
using norva::test_support::runHost;
using norva::test_support::ServerTest;
using norva::test_support::writeFile;

class HostOnServer : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped())
            return;
        const HostRun init = host({QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }

    HostRun host(QStringList arguments) const
    {
        arguments.prepend(database->uri());
        arguments.prepend(QStringLiteral("--server"));
        return runHost(arguments);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(HostOnServer, InitMakesTheDemoOnceAndInfoReadsIt)
{
    const HostRun again = host({QStringLiteral("init")});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("já existe"))) << again.out.toStdString();

    const HostRun info = host({QStringLiteral("info")});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Empresa: 1 - Norva Comércio de Insumos Ltda"))) << info.out.toStdString();
}

TEST_F(HostOnServer, NamedInTheEnvironmentAsWell)
{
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
    EXPECT_TRUE(banks.out.contains(QStringLiteral("(1 linha)"))) << banks.out.toStdString();

    const HostRun missing = host({QStringLiteral("sql"), QStringLiteral("select * from norva_fin.nada")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("ORA-00942"))) << missing.err.toStdString();
}

TEST_F(HostOnServer, RemittanceIsTheEmbeddedEnginesByteForByte)
{
    const HostRun sent = host({QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1"),
                               QStringLiteral("--arquivo"), path(QStringLiteral("SERVIDOR.REM"))});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();

    const QString folder = path(QStringLiteral("embutido"));
    ASSERT_EQ(runHost({QStringLiteral("--db"), folder, QStringLiteral("init")}).status, 0);
    const HostRun embedded = runHost({QStringLiteral("--db"), folder, QStringLiteral("remessa"),
                                      QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--arquivo"),
                                      path(QStringLiteral("EMBUTIDO.REM"))});
    ASSERT_EQ(embedded.status, 0) << embedded.err.toStdString();

    QByteArray server = read(path(QStringLiteral("SERVIDOR.REM")));
    QByteArray local = read(path(QStringLiteral("EMBUTIDO.REM")));
    ASSERT_GT(server.size(), 250);
    // Positions 29-34 of the header are the time of sending, which differs
    // between the two runs by design.
    server.replace(28, 6, "HHMMSS");
    local.replace(28, 6, "HHMMSS");
    EXPECT_EQ(server, local);
}

TEST_F(HostOnServer, ReturnIsImportedOnceAndCheckedWithoutWriting)
{
    const QString file = path(QStringLiteral("RETORNO.RET"));
    ASSERT_TRUE(writeFile(file, demoReturn({itemField(1001)})));
    const QStringList arguments{QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345"),
                                QStringLiteral("--arquivo"), file};

    const auto storedItems = [this] {
        const HostRun stored = host({QStringLiteral("sql"), QStringLiteral("--csv"),
                                     QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno_item")});
        return stored.out.trimmed().section(u'\n', -1).toInt();
    };
    const int before = storedItems();

    const HostRun checked = host(arguments + QStringList{QStringLiteral("--conferir")});
    ASSERT_EQ(checked.status, 0) << checked.err.toStdString();
    EXPECT_EQ(storedItems(), before);
    const HostRun imported = host(arguments);
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("1 item de retorno gravado do arquivo"))) << imported.out.toStdString();
    EXPECT_EQ(storedItems(), before + 1);
    const HostRun twice = host(arguments);
    EXPECT_NE(twice.status, 0);
    EXPECT_EQ(storedItems(), before + 1);
}

TEST_F(HostOnServer, WriteOffListingIsWritten)
{
    const QString pdf = path(QStringLiteral("tipos.pdf"));
    const HostRun listed = host({QStringLiteral("tipos-baixa"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_TRUE(read(pdf).startsWith("%PDF"));
}

} // namespace
