// norva-host on the command line, as scripts use it.

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HostRun {
    int status = -1;
    QString out;
    QString err;
};

HostRun host(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(NORVA_HOST_PATH), arguments);
    HostRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(HostCommandLine, InfoOnAFreshFolderCreatesTheDemoDatabaseAndShowsTheSession)
{
    QTemporaryDir dir;
    const HostRun run = host({QStringLiteral("--db"), dir.path(), QStringLiteral("info")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Idioma: 1"))) << run.out.toStdString();
    // The demo company's name, in capitals, read through the module's session.
    EXPECT_TRUE(run.out.contains(QLatin1String("Empresa: 1 - NORVA "))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Data/hora do servidor: "))) << run.out.toStdString();
}

TEST(HostCommandLine, LanguageAndCompanyTravelThroughTheHandshake)
{
    QTemporaryDir dir;
    ASSERT_EQ(host({QStringLiteral("--db"), dir.path(), QStringLiteral("init")}).status, 0);
    const HostRun run = host({QStringLiteral("--db"), dir.path(), QStringLiteral("--lang"), QStringLiteral("es"),
                          QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("info")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Idioma: 2"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Empresa: 2 - "))) << run.out.toStdString();
}

TEST(HostCommandLine, RefusalsExitNonZeroWithAMessage)
{
    QTemporaryDir dir;
    const HostRun unknownCompany = host({QStringLiteral("--db"), dir.path(), QStringLiteral("--empresa"),
                                     QStringLiteral("999"), QStringLiteral("info")});
    EXPECT_NE(unknownCompany.status, 0);
    EXPECT_TRUE(unknownCompany.err.contains(QLatin1String("999"))) << unknownCompany.err.toStdString();

    const HostRun badOption = host({QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("info")});
    EXPECT_EQ(badOption.status, 2);
    EXPECT_TRUE(badOption.err.contains(QStringLiteral("Idioma inválido"))) << badOption.err.toStdString();

    const HostRun unknownCommand = host({QStringLiteral("--db"), dir.path(), QStringLiteral("voar")});
    EXPECT_EQ(unknownCommand.status, 2);
}

} // namespace
