// The custody commands of norva-host as scripts use them: what an import
// prints, the check that stores nothing, the session's company, the help in
// the session's language.

#include "custody_test_files.h"
#include "support/test_database.h"
#include "host_process.h"

#include "platform/db/connection.h"
#include "server/database_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using norva::test_support::demoReturn;
using norva::test_support::HostRun;
using norva::test_support::itemField;
using norva::test_support::runHost;
using norva::test_support::writeFile;

// Each test works on a database of its own inside a temporary folder, which is removed with the
// fixture. Commands go through runHost, and results are then read back over a separate connection.
class CustodyCommandLine : public ::testing::Test {
protected:
    // The database is made by the host's own init command. A failed assertion here keeps the test
    // body from running on a missing database.
    void SetUp() override
    {
        const HostRun init = runHost({QStringLiteral("--db"), db(), QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }

    QString db() const { return dir.filePath(QStringLiteral("db")); }
    QString path(const QString& name) const { return dir.filePath(name); }

    int count(const QString& sql) const
    {
        // The connection lives only for this call, so none opened here is still held when the next
        // host command runs.
        auto connection = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
        return connection->queryValue(sql).toInt();
    }
    // Packs two counts into one number so that a single comparison covers both tables: 2 returns
    // with 5 items give 2005. The two parts stay apart as long as there are fewer than 1000 items.
    int stored() const
    {
        return count(QStringLiteral("select (select count(*) from norva_fin.custodia_cheque_retorno) * 1000 + "
                                    "(select count(*) from norva_fin.custodia_cheque_retorno_item) from dual"));
    }

    // Runs the return import for one fixed account. With check set, the same command line gets
    // --conferir at its end, so the check and the real import differ in that option alone.
    HostRun retorno(const QString& file, bool check) const
    {
        QStringList arguments{QStringLiteral("--db"), db(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                              QStringLiteral("12345"), QStringLiteral("--arquivo"), file};
        if (check)
            arguments << QStringLiteral("--conferir");
        return runHost(arguments);
    }

    QTemporaryDir dir;
};

TEST_F(CustodyCommandLine, CheckReportsEveryChequeLineStoresNothingAndExitsByTheVerdict)
{
    const struct {
        const char* name;
        QList<QByteArray> items;
        int status;
        QStringList lines;
        const char* verdict;
    } cases[] = {
        {"BOM.RET",
         {itemField(1001), itemField(1002)},
         0,
         {QStringLiteral("Linha 2: item 1001, cheque 101, valor 1.234,56"),
          QStringLiteral("Linha 3: item 1002, cheque 202, valor 500,00")},
         "pode ser importado: 2 cheques, total 1.734,56. Nada foi gravado."},
        // Two refused lines, both told, and the sound one between them.
        {"RUIM.RET",
         {itemField(99999), itemField(1003), itemField(1005)},
         1,
         {QStringLiteral("Linha 2: recusada: Item da custódia não encontrado: 99999"),
          QStringLiteral("Linha 3: item 1003, cheque 850303, valor 89,90"),
          QStringLiteral("Linha 4: recusada: Item da custódia não encontrado: 1005")},
         "não seria importado: 2 linhas de cheque recusadas de 3. Nada foi gravado."},
    };
    // Compared again after each case, so a check that stored something is caught at the file that
    // caused it.
    const int before = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QLatin1String(c.name));
        ASSERT_TRUE(writeFile(file, demoReturn(c.items)));
        const HostRun run = retorno(file, true);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
        // One line for each cheque and one for the verdict. The count has to hold before the lines
        // are taken by position.
        ASSERT_EQ(printed.size(), c.lines.size() + 1) << run.out.toStdString();
        EXPECT_EQ(printed.mid(0, c.lines.size()), c.lines);
        // The verdict line starts with text that depends on the temporary folder, so only the
        // presence of the path and the fixed ending are checked.
        EXPECT_TRUE(printed.last().contains(file)) << printed.last().toStdString();
        EXPECT_TRUE(printed.last().endsWith(QString::fromUtf8(c.verdict))) << printed.last().toStdString();
        EXPECT_EQ(stored(), before);
    }
    // The good file still imports afterwards: the check left no trace.
    const HostRun imported = retorno(path(QStringLiteral("BOM.RET")), false);
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
}

// The file named by a relative path is recorded, and printed, by its full path.
TEST_F(CustodyCommandLine, ImportPrintsWhatWasRecordedWithTheReturnAndItsFile)
{
    const QString file = path(QStringLiteral("C1.RET"));
    ASSERT_TRUE(writeFile(file, demoReturn({itemField(1003), itemField(1001)})));
    // The host runs with the temporary folder as its current folder, so the bare name C1.RET
    // resolves there. The database path is still given in full.
    const HostRun run = norva::test_support::runHostIn(
        dir.path(), {QStringLiteral("--db"), db(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                     QStringLiteral("12345"), QStringLiteral("--arquivo"), QStringLiteral("C1.RET")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    auto connection = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
    // Return 100 is the first one in a newly made database, and the printed summary below names
    // the same number.
    EXPECT_EQ(connection
                  ->queryValue(QStringLiteral("select nome_arquivo from norva_fin.custodia_cheque_retorno "
                                              "where id_custodia_cheque_retorno = 100"))
                  .toString(),
              file);
    const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 3) << run.out.toStdString();
    // An import puts its summary first and the cheque lines after it, the reverse of the check.
    // The total is 89,90 plus 1.234,56, which is 1.324,46.
    EXPECT_EQ(printed[0], QStringLiteral("2 itens de retorno gravados do arquivo %1 (retorno 100, total 1.324,46).")
                              .arg(file));
    EXPECT_EQ(printed[1], QStringLiteral("Linha 2: item 1003, cheque 850303, valor 89,90"));
    EXPECT_EQ(printed[2], QStringLiteral("Linha 3: item 1001, cheque 101, valor 1.234,56"));
}

TEST_F(CustodyCommandLine, ABadHeaderFailsTheCheckWithTheModulesMessage)
{
    QByteArray content = demoReturn({itemField(1001)});
    // Overwrites five bytes in place with five others. The length stays the same, so the rest of
    // the content keeps its position and only this field is wrong.
    content.replace(77, 5, "XXXXX");
    const QString file = path(QStringLiteral("LAYOUT.RET"));
    ASSERT_TRUE(writeFile(file, content));
    const HostRun run = retorno(file, true);
    EXPECT_EQ(run.status, 1);
    // A header the layout does not accept ends the command with a message on the error output.
    // Refused cheque lines are different: they are listed on the normal output, although both
    // cases exit with 1.
    EXPECT_TRUE(run.err.contains(QStringLiteral("não satisfaz o layout de retorno"))) << run.err.toStdString();
}

// The session sends only its own company's batches: batch 3 is company 2's.
TEST_F(CustodyCommandLine, RemittanceSendsOnlyTheSessionsCompanysBatches)
{
    const QString file = path(QStringLiteral("C3.REM"));
    // Counts batch 3 only once it has a sending date, so it gives 0 before the remittance and 1
    // after it.
    const QString sent = QStringLiteral("select count(*) from norva_fin.custodia_cheque "
                                        "where id_custodia_cheque = 3 and data_envio is not null");
    // No --empresa is given, so the session runs for company 1, as the expected message says.
    const HostRun refused = runHost({QStringLiteral("--db"), db(), QStringLiteral("remessa"), QStringLiteral("--lote"),
                                     QStringLiteral("3"), QStringLiteral("--arquivo"), file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("O lote de custódia 3 é da empresa 2, não da empresa atual (1)")))
        << refused.err.toStdString();
    // The refusal must leave nothing half done: no file on disk and no sending date in the batch.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(count(sent), 0);

    // The same batch and the same file name, now with company 2 chosen ahead of the command. This
    // shows that the company was the only obstacle.
    const HostRun own = runHost({QStringLiteral("--db"), db(), QStringLiteral("--empresa"), QStringLiteral("2"),
                                 QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("3"),
                                 QStringLiteral("--arquivo"), file});
    EXPECT_EQ(own.status, 0) << own.err.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(count(sent), 1);
}

// Stands outside the fixture because no database is needed: the folder named by --db is never set
// up, and the options are refused all the same. Exit status 2 marks a wrong command line, apart
// from the 1 used when the work itself is refused.
TEST(CustodyCommandLineOptions, ConferirBelongsToRetornoOnly)
{
    QTemporaryDir dir;
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("db")), QStringLiteral("remessa"),
                                 QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--arquivo"),
                                 dir.filePath(QStringLiteral("A.REM")), QStringLiteral("--conferir")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("A opção --conferir não se aplica ao comando remessa")))
        << run.err.toStdString();
}

TEST(HostHelp, FollowsTheLanguageOfTheCommandLine)
{
    // Without --lang the help is in Portuguese. The Spanish case puts --lang before --help and the
    // English case after it, so help may not be printed before the whole command line has been
    // read.
    const struct {
        QStringList arguments;
        const char* first;
        const char* check;
    } cases[] = {
        {{QStringLiteral("--help")}, "Uso: norva-host [--db PASTA | --server URI]", "--conferir só lê o arquivo"},
        {{QStringLiteral("--lang"), QStringLiteral("es"), QStringLiteral("--help")}, "Uso: norva-host [--db CARPETA | --server URI]",
         "--conferir solo lee el archivo"},
        {{QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("en")}, "Usage: norva-host [--db FOLDER | --server URI]",
         "--conferir only reads the file"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.first))) << run.out.toStdString();
        // simplified() turns each run of blanks and line breaks into one blank, so the phrase is
        // found even where the help text wraps in the middle of it.
        EXPECT_TRUE(run.out.simplified().contains(QString::fromUtf8(c.check))) << run.out.toStdString();
    }
}

} // namespace
