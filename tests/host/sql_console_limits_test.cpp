// The SQL console under hostile input: the transaction stays the console's,
// reads never hold up writers, a runaway statement is stopped, and nothing
// reaches files or the engine's internals. Messages in the user's language.

#include "sql_console_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace {

using norva::test_support::HostRun;
using norva::test_support::runHost;

class EmbeddedSqlConsoleLimits : public norva::test_support::SqlConsoleFixture {
protected:
    HostRun sql(const QStringList& arguments)
    {
        return runHost(QStringList{QStringLiteral("--db"), db(), QStringLiteral("sql")} + arguments);
    }
};

// Transaction control in the input is refused: with --rollback, and after
// a failure, the database is as it was before the run.
TEST_F(EmbeddedSqlConsoleLimits, TransactionControlIsRefusedAndNothingEscapesTheRun)
{
    for (const char* control : {"commit", "rollback", "savepoint s1", "end"}) {
        SCOPED_TRACE(control);
        const HostRun run =
            sql({QStringLiteral("--rollback"),
                 QStringLiteral("insert into norva_fin.banco (codigo_banco, nome) values (901, 'A');\n%1;\n"
                                "insert into norva_fin.banco (codigo_banco, nome) values (902, 'B');")
                     .arg(QString::fromUtf8(control))});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("não é permitido: a transação é controlada pelo programa")))
            << run.err.toStdString();
        EXPECT_EQ(banks("codigo_banco in (901, 902)"), 0);
    }
}

// Statements that reach files or the engine's internals are refused, here
// as through the filter builder: no file is made, the database stays sound.
TEST_F(EmbeddedSqlConsoleLimits, StatementsReachingFilesOrTheEnginesInternalsAreRefused)
{
    const QString copy = dir.filePath(QStringLiteral("copia.db"));
    const struct {
        QString statement;
        const char* said;
    } cases[] = {
        {QStringLiteral("attach database '%1' as fora").arg(copy), "lê ou grava arquivos"},
        {QStringLiteral("vacuum into '%1'").arg(copy), "lê ou grava arquivos"},
        {QStringLiteral("pragma writable_schema=on"), "funcionamento interno"},
        {QStringLiteral("select fts3_tokenizer('simple') from dual"), "funcionamento interno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        const HostRun run = sql({c.statement});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("ORA-01031"))) << "the technical detail is kept";
    }
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(runHost({QStringLiteral("--db"), db(), QStringLiteral("info")}).status, 0);
}

// A run that only reads takes no write lock: it works while another process
// holds the lock, where a writing run waits and fails.
TEST_F(EmbeddedSqlConsoleLimits, ARunThatOnlyReadsTakesNoWriteLock)
{
    const norva::test_support::WriteLockHolder holder(db());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NORVA_LOCK_WAIT_SECONDS"), QStringLiteral("1"));
    const QStringList base = {QStringLiteral("--db"), db(), QStringLiteral("sql"), QStringLiteral("--csv")};
    const HostRun reading =
        runHost(base + QStringList{QStringLiteral("select count(*) n from norva_fin.banco")}, environment);
    EXPECT_EQ(reading.status, 0) << reading.err.toStdString();
    EXPECT_EQ(reading.out, QStringLiteral("N\n5\n"));
    const HostRun writing = runHost(
        base + QStringList{QStringLiteral("update norva_fin.banco set nome = nome where codigo_banco = 1")},
        environment);
    EXPECT_EQ(writing.status, 1);
    EXPECT_TRUE(writing.err.contains(QLatin1String("em uso por outro processo"))) << writing.err.toStdString();

}

// An endless recursive query is stopped by --timeout, and by the memory
// limit, with a clear message; nothing of the run is kept.
TEST_F(EmbeddedSqlConsoleLimits, ARunawayStatementIsStoppedByTheTimeoutOrTheMemoryLimit)
{
    const QString endless = QStringLiteral(
        "insert into norva_fin.banco (codigo_banco, nome) values (903, 'C');\n"
        "with recursive n(i) as (select 1 from dual union all select i + 1 from n) select i from n;");
    QElapsedTimer clock;
    clock.start();
    const HostRun timed = sql({QStringLiteral("--timeout"), QStringLiteral("1"), endless});
    EXPECT_EQ(timed.status, 1);
    EXPECT_TRUE(timed.err.contains(QLatin1String("tempo limite de 1 s"))) << timed.err.toStdString();
    EXPECT_LT(clock.elapsed(), 60000);

    const HostRun bounded = sql({QStringLiteral("--memoria"), QStringLiteral("64"), endless});
    EXPECT_EQ(bounded.status, 1);
    EXPECT_TRUE(bounded.err.contains(QStringLiteral("limite de memória de 64 MB"))) << bounded.err.toStdString();
    EXPECT_EQ(banks("codigo_banco = 903"), 0);
}

// Ctrl+C stops a running statement the same way: a clear message, exit 1,
// nothing of the run kept.
TEST_F(EmbeddedSqlConsoleLimits, CtrlCStopsARunningStatementAndKeepsNothing)
{
    QProcess host;
    host.start(QStringLiteral(NORVA_HOST_PATH),
               norva::test_support::onTestEngine({QStringLiteral("--db"), db(), QStringLiteral("sql"),
                QStringLiteral("insert into norva_fin.banco (codigo_banco, nome) values (906, 'F');\n"
                               "with recursive n(i) as (select 1 from dual union all select i + 1 from n) "
                               "select count(*) from n;")}));
    ASSERT_TRUE(host.waitForStarted());
    // Long enough for the endless statement to be running.
    EXPECT_FALSE(host.waitForFinished(1500)) << host.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(host.processId()), SIGINT), 0);
    const HostRun run = norva::test_support::finish(host, 60000);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Execução interrompida pelo usuário (Ctrl+C); nada foi gravado.")))
        << run.err.toStdString();
    EXPECT_EQ(banks("codigo_banco = 906"), 0);
}

// A WITH whose verb writes is a writing statement: it is not taken for a
// read, and what it does is kept like any other write.
TEST_F(EmbeddedSqlConsoleLimits, AWithThatWritesIsAWrite)
{
    ASSERT_EQ(sql({QStringLiteral("insert into norva_fin.banco (codigo_banco, nome) values (907, 'G')")}).status, 0);
    const HostRun run = sql({QStringLiteral(
        "with velho (c) as (select 907 from dual) delete from norva_fin.banco where codigo_banco in (select c from velho)")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(banks("codigo_banco = 907"), 0);
}

// Raw engine texts reach the user in the session's language, the raw text
// kept as technical detail.
TEST_F(EmbeddedSqlConsoleLimits, EngineErrorsAreSaidInTheUsersLanguage)
{
    const struct {
        const char* language;
        const char* statement;
        const char* said;
        const char* raw;
    } cases[] = {
        {"pt", "select * from norva_fin.nada", "Tabela ou visão inexistente", "no such table"},
        {"en", "select * from norva_fin.nada", "Table or view does not exist", "no such table"},
        {"es", "select * from norva_fin.nada", "Tabla o vista inexistente", "no such table"},
        {"en", "select nome from from norva_fin.banco", "Syntax error in the SQL statement", "syntax error"},
        {"es", "insert into norva_fin.banco (codigo_banco) values (904)", "Campo obligatorio no informado",
         "NOT NULL constraint failed"},
        {"en", "insert into norva_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) "
               "values (99, 999, 1, 'x')",
         "Operation not allowed", "FOREIGN KEY constraint failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("--lang"),
                                     QString::fromUtf8(c.language), QStringLiteral("sql"),
                                     QString::fromUtf8(c.statement)});
        EXPECT_EQ(run.status, 1);
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        EXPECT_FALSE(lines[0].contains(QString::fromUtf8(c.raw))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.raw))) << "kept as technical detail";
    }
}

// Control characters of the data reach the terminal escaped.
TEST_F(EmbeddedSqlConsoleLimits, ControlCharactersOfTheDataAreEscaped)
{
    ASSERT_EQ(sql({QStringLiteral("update norva_fis.empresa set razao_social = 'A' || chr(27) || '[2J' || chr(0) "
                                  "|| 'B' where codigo_empresa = 1")})
                  .status,
              0);
    const HostRun table = sql({QStringLiteral("select razao_social from norva_fis.empresa where codigo_empresa = 1")});
    EXPECT_TRUE(table.out.contains(QLatin1String("A\\x1B[2J"))) << table.out.toStdString();
    EXPECT_FALSE(table.out.contains(QChar(27)));
    const HostRun info = runHost({QStringLiteral("--db"), db(), QStringLiteral("info")});
    EXPECT_EQ(info.status, 0);
    EXPECT_TRUE(info.out.contains(QLatin1String("A\\x1B[2J"))) << info.out.toStdString();
    EXPECT_FALSE(info.out.contains(QChar(27)));
}

} // namespace
