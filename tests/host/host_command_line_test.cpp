// norva-host on the command line, as scripts use it.

#include "host_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using norva::test_support::HostRun;
using norva::test_support::runHost;

// Without --db the host works on the default demo folder, and creates the
// demo database there on first use.
TEST(HostCommandLine, InfoWithoutAFolderCreatesTheDemoDatabaseInTheDefaultFolderAndShowsTheSession)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The host takes its default folder from this variable, so the run builds its demo database
    // under the temporary folder and not in the data of whoever runs the tests. Only the child
    // process gets the changed environment.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    const HostRun run = runHost({QStringLiteral("info")}, environment);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Idioma: 1"))) << run.out.toStdString();
    // The demo company's name as the host reads it from its own session.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Empresa: 1 - Norva Comércio de Insumos Ltda")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Data/hora do servidor: "))) << run.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("norva/demo/norva.db"))));
}

// The folder is named with --db, so init has to run first: info creates a database only in the
// default folder. The values differ from the defaults seen without options (language 1, company
// 1), so an option dropped on the way to the session would show.
TEST(HostCommandLine, LanguageAndCompanyTravelThroughTheHandshake)
{
    QTemporaryDir dir;
    ASSERT_EQ(runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("init")}).status, 0);
    const HostRun run = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("--lang"), QStringLiteral("es"),
                          QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("info")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Idioma: 2"))) << run.out.toStdString();
    // The match stops after the dash, leaving the name of company 2 open.
    EXPECT_TRUE(run.out.contains(QLatin1String("Empresa: 2 - "))) << run.out.toStdString();
}

TEST(HostCommandLine, RefusalsExitNonZeroWithAMessage)
{
    QTemporaryDir dir;
    ASSERT_EQ(runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("init")}).status, 0);
    const HostRun unknownCompany = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("--empresa"),
                                     QStringLiteral("999"), QStringLiteral("info")});
    // Any failure status will do here; what matters is that the message repeats the number the
    // user typed.
    EXPECT_NE(unknownCompany.status, 0);
    EXPECT_TRUE(unknownCompany.err.contains(QLatin1String("999"))) << unknownCompany.err.toStdString();

    const HostRun badOption = runHost({QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("info")});
    EXPECT_EQ(badOption.status, 2);
    // The text has an accent, so it needs a UTF-16 literal; QLatin1String would read its UTF-8
    // bytes as two wrong characters.
    EXPECT_TRUE(badOption.err.contains(QStringLiteral("Idioma inválido"))) << badOption.err.toStdString();

    // The database exists by now, so status 2 can only come from the command word and not from a
    // missing database, which exits 1.
    const HostRun unknownCommand = runHost({QStringLiteral("--db"), dir.path(), QStringLiteral("voar")});
    EXPECT_EQ(unknownCommand.status, 2);
}

// A malformed or missing option value is a wrong command line (2), said
// before any database is opened, not a database error (1).
TEST(HostCommandLine, MalformedCustodyOptionsAreUsageErrors)
{
    QTemporaryDir dir;
    // Only the path is made, not the folder, so that its absence can be checked at the end.
    const QString db = dir.filePath(QStringLiteral("db"));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("um"), QStringLiteral("--arquivo"),
          dir.filePath(QStringLiteral("A.REM"))},
         "Informe --lote com um número."},
        {{QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1")}, "Informe o arquivo com --arquivo."},
        {{QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("x"), QStringLiteral("--arquivo"),
          dir.filePath(QStringLiteral("A.RET"))},
         "Informe --conta com um número."},
    };
    // The checks in the loop are not fatal: a case that fails still lets the others run.
    for (const Case& c : cases) {
        const HostRun run = runHost(QStringList{QStringLiteral("--db"), db} + c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("Uso: norva-host"))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(db)) << "no database is created for a wrong command line";
}

// A host whose module cannot be loaded says so plainly and exits 1.
TEST(HostCommandLine, AMissingModuleIsReportedAsSuch)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString host = bin + QStringLiteral("/norva-host");
    // QFile::copy creates no folders, hence the mkpath before it, and it carries over the
    // permissions, so the copy can be executed. The copy stands alone in bin, with no module
    // beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NORVA_HOST_PATH), host));
    // The ordinary host makes the database. Without it, info would also exit 1, but for lack of a
    // database.
    ASSERT_EQ(runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("db")), QStringLiteral("init")}).status, 0);
    const HostRun run = norva::test_support::runProgram(
        host, {QStringLiteral("--db"), dir.filePath(QStringLiteral("db")), QStringLiteral("info")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Não foi possível carregar o módulo"))) << run.err.toStdString();
}

// The host reaches the module only through dlopen: it carries none of the
// module's code.
TEST(HostBinary, HoldsNoSymbolOfTheModule)
{
    QProcess nm;
    // -C demangles the names; without it the searches for "norva::...::" below would match
    // nothing.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-C"), QStringLiteral(NORVA_HOST_PATH)});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0);
    const QString symbols = QString::fromUtf8(nm.readAllStandardOutput());
    // A stripped binary lists no symbols and would pass the checks below without proving anything,
    // so the host's own namespace must be found first.
    ASSERT_TRUE(symbols.contains(QLatin1String("norva::host::"))) << "nm listed no symbols of the host itself";
    // The search covers the whole listing, so an undefined reference to a module function fails
    // the test just as a definition does.
    for (const char* moduleNamespace :
         {"norva::session::", "norva::custody::", "norva::errors::", "norva::framework::", "norva::module::"})
        EXPECT_FALSE(symbols.contains(QLatin1String(moduleNamespace))) << moduleNamespace;
}

} // namespace
