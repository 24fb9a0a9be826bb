// norva-host on the command line, as scripts use it.

#include "host_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using norva::test_support::HostRun;
using norva::test_support::runHost;

TEST(HostCommandLine, InfoOnAFreshFolderCreatesTheDemoDatabaseAndShowsTheSession)
{
    QTemporaryDir dir;
    const HostRun run = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("info")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Idioma: 1"))) << run.out.toStdString();
    // The demo company's name, in capitals, read through the module's session.
    EXPECT_TRUE(run.out.contains(QLatin1String("Empresa: 1 - NORVA "))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Data/hora do servidor: "))) << run.out.toStdString();
}

TEST(HostCommandLine, LanguageAndCompanyTravelThroughTheHandshake)
{
    QTemporaryDir dir;
    ASSERT_EQ(runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("init")}).status, 0);
    const HostRun run = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("--lang"), QStringLiteral("es"),
                          QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("info")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Idioma: 2"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Empresa: 2 - "))) << run.out.toStdString();
}

TEST(HostCommandLine, RefusalsExitNonZeroWithAMessage)
{
    QTemporaryDir dir;
    const HostRun unknownCompany = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("--empresa"),
                                     QStringLiteral("999"), QStringLiteral("info")});
    EXPECT_NE(unknownCompany.status, 0);
    EXPECT_TRUE(unknownCompany.err.contains(QLatin1String("999"))) << unknownCompany.err.toStdString();

    const HostRun badOption = runHost({QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("info")});
    EXPECT_EQ(badOption.status, 2);
    EXPECT_TRUE(badOption.err.contains(QStringLiteral("Idioma inválido"))) << badOption.err.toStdString();

    const HostRun unknownCommand = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("voar")});
    EXPECT_EQ(unknownCommand.status, 2);
}

} // namespace
