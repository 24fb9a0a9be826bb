// The SQL console of norva-host: statements from the argument or from
// standard input, one transaction, tables and CSV in the data layer's
// text form, failures reported and nothing kept.

#include "sql_console_fixture.h"

#include <QProcess>

namespace {

using norva::test_support::HostRun;

HostRun runWithInput(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(NORVA_HOST_PATH), norva::test_support::onTestEngine(arguments));
    process.write(input);
    process.closeWriteChannel();
    HostRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

using SqlConsoleTest = norva::test_support::SqlConsoleFixture;

// Two plain statements and a block between them, from standard input.
const QByteArray kScript = "insert into norva_fin.banco (codigo_banco, nome)\n"
                           "  values (901, 'Banco, \"A\"');\n"
                           "begin\n"
                           "  insert into norva_fin.banco (codigo_banco, nome) values (902, 'B');\n"
                           "end;\n"
                           "/\n"
                           "select codigo_banco, nome from norva_fin.banco where codigo_banco >= 901 order by 1;\n";

TEST_F(SqlConsoleTest, StatementsFromStandardInputRunInOneTransactionAndPrintCsv)
{
    const HostRun run = runWithInput({QStringLiteral("--db"), db(), QStringLiteral("sql"), QStringLiteral("--csv")},
                                     kScript);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("CODIGO_BANCO,NOME\n901,\"Banco, \"\"A\"\"\"\n902,B\n"));
    EXPECT_EQ(banks("codigo_banco in (901, 902)"), 2);
}

TEST_F(SqlConsoleTest, RollbackDiscardsWhatTheStatementsDid)
{
    const HostRun run = runWithInput(
        {QStringLiteral("--db"), db(), QStringLiteral("sql"), QStringLiteral("--rollback")}, kScript);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(banks("codigo_banco in (901, 902)"), 0);
}

TEST_F(SqlConsoleTest, AFailingStatementPrintsTheDatabasesMessageAndKeepsNothing)
{
    const QByteArray script = "insert into norva_fin.banco (codigo_banco, nome) values (903, 'C');\n"
                              "insert into norva_fin.banco (codigo_banco, nome) values (903, 'D');\n";
    const HostRun run = runWithInput({QStringLiteral("--db"), db(), QStringLiteral("sql")}, script);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.trimmed().isEmpty());
    EXPECT_EQ(banks("codigo_banco = 903"), 0);
}

// A table: names over a rule, numbers to the right, null as nothing, dates
// as dd/mm/yyyy, and a line counting the rows.
TEST_F(SqlConsoleTest, AnArgumentStatementPrintsATable)
{
    const HostRun run = norva::test_support::runHost(
        {QStringLiteral("--db"), db(), QStringLiteral("sql"),
         QStringLiteral("select 12.5 valor, null nada, to_date('01/03/2024', 'dd/mm/yyyy') dia from dual")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("VALOR | NADA | DIA\n"
                                      "------+------+-----------\n"
                                      " 12.5 |      | 01/03/2024\n"
                                      "(1 linha)\n"));
}

// A ";" that ends a line inside a literal does not end the statement.
TEST_F(SqlConsoleTest, ALiteralMaySpanLinesThatEndWithASemicolon)
{
    const QByteArray script = "insert into norva_fin.banco (codigo_banco, nome) values (904, 'um;\ndois');\n";
    const HostRun run = runWithInput({QStringLiteral("--db"), db(), QStringLiteral("sql")}, script);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(banks("codigo_banco = 904 and nome like '%;%dois'"), 1);
}

TEST_F(SqlConsoleTest, NoStatementIsAWrongCommandLine)
{
    const HostRun run = runWithInput({QStringLiteral("--db"), db(), QStringLiteral("sql")}, "  \n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Informe um comando SQL"))) << run.err.toStdString();
}

} // namespace
