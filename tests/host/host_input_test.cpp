// norva-host given bad input: files that are not regular files, option
// values that would inject handshake parameters, control characters from a
// file, wrong command lines, and no display to open windows on.

#include "host_process.h"
#include "support/test_database.h"

#include "platform/db/connection.h"
#include "server/database_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using norva::test_support::HostRun;
using norva::test_support::runHost;

// A demo database made once for the tests of this file that need one.
class HostInputTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one database and must not
    // lean on what another test left in it. The database is made by norva-host's own init command,
    // and its error text is shown if that fails.
    static void SetUpTestSuite()
    {
        // The folder has to exist before db() or scratch() is called, because both read through
        // this pointer.
        dir = new QTemporaryDir;
        const HostRun init = runHost({QStringLiteral("--db"), db(), QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the database and the scratch files from disk.
        delete dir;
        dir = nullptr;
    }

    static QString db() { return dir->filePath(QStringLiteral("db")); }
    static QString scratch(const QString& name) { return dir->filePath(name); }

    // Counts the recorded returns whose file name matches the pattern. It connects anew on each
    // call, after the host has ended, so it sees what that run committed. The value is bound to a
    // LIKE, where % and _ act as wildcards.
    static int returnsOf(const QString& like)
    {
        auto connection = norva::test_support::openTestDatabase(db(), QStringLiteral("ADMIN"));
        return connection
            ->queryValue(QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno where nome_arquivo like :1"),
                         {norva::db::Value(like)})
            .toInt();
    }

    // Static because googletest builds a new fixture object for each test while the folder has to
    // outlive them all.
    static QTemporaryDir* dir;
};

QTemporaryDir* HostInputTest::dir = nullptr;

// A FIFO without a writer, an endless device and a folder: each refused at
// once (a FIFO would block its reader forever, /dev/zero never ends), with
// no return recorded.
TEST_F(HostInputTest, ReturnOfSomethingOtherThanARegularFileIsRefusedAtOnce)
{
    const QString fifo = scratch(QStringLiteral("RETORNO.FIFO"));
    // Mode 0600 lets this user open the FIFO for reading, so permissions are not what stops the
    // host. No test opens it for writing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The folder ends in .RET like a return file, so its name alone does not give it away.
    const QString folder = scratch(QStringLiteral("PASTA.RET"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "um FIFO"},
        {QStringLiteral("/dev/zero"), "um dispositivo"},
        {folder, "uma pasta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Far less than the wait of a blocked reader; a hang fails here.
        const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                                     QStringLiteral("12345"), QStringLiteral("--arquivo"), c.path},
                                    QProcessEnvironment::systemEnvironment(), 30000);
        // finish() reports -1 with empty texts when the time limit passes, so a status of 1 also
        // shows that the host ended by itself within the 30 seconds.
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("não é um arquivo comum"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.kind))) << run.err.toStdString();
        // The lookup uses the path exactly as it was given on the command line.
        EXPECT_EQ(returnsOf(c.path), 0);
    }
}

// A line break in a value written into the handshake rows would start
// another parameter (here LANGUAGE=2, Spanish); such values are refused as
// a wrong command line, before any database is touched.
TEST_F(HostInputTest, HandshakeValuesWithLineBreaksAreRefused)
{
    // A line break is legal in a POSIX file name, so the file system would accept this folder and
    // the refusal has to come from the host. onTestEngine() also passes such a value on unchanged.
    const QString newFolder = scratch(QStringLiteral("outro\nLANGUAGE=2"));
    struct Case {
        QStringList arguments;
        const char* option;
    };
    // The user is tried with CR LF and with LF alone. The folder is tried with info, which reads a
    // database, and with init, which would create one.
    const Case cases[] = {
        {{QStringLiteral("--db"), db(), QStringLiteral("--user"), QStringLiteral("ADMIN\r\nLANGUAGE=2"),
          QStringLiteral("info")},
         "--user"},
        {{QStringLiteral("--db"), db(), QStringLiteral("--user"), QStringLiteral("ADMIN\nLANGUAGE=2"),
          QStringLiteral("info")},
         "--user"},
        {{QStringLiteral("--db"), newFolder, QStringLiteral("info")}, "--db"},
        {{QStringLiteral("--db"), newFolder, QStringLiteral("init")}, "--db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const HostRun run = runHost(c.arguments);
        // Status 2 stands for a wrong command line, while a command that starts and then fails
        // gives 1, as in the test above.
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        // The %1 is filled with the option of the case, so the message must name the option that
        // holds the bad value.
        EXPECT_TRUE(run.err.contains(QStringLiteral("O valor de %1 não pode conter quebras de linha")
                                         .arg(QLatin1String(c.option))))
            << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QLatin1String("Idioma: 2"))) << run.out.toStdString();
    }
    // Checked after the loop so that it covers the init case too, the one that would have made the
    // folder.
    EXPECT_FALSE(QFileInfo::exists(newFolder));
}

// The return file's header for account 12345 of the demo data, then one
// cheque line whose CMC-7 key holds a terminal escape and a NUL.
QByteArray returnWithControlCharacters(const QString& db)
{
    // Agency and account are read from the database instead of being written here, so the header
    // agrees with what init stored.
    auto connection = norva::test_support::openTestDatabase(db, QStringLiteral("ADMIN"));
    auto statement = connection->prepare(QStringLiteral(
        "SELECT A.CODIGO_AGENCIA, CC.NUMERO_CONTA FROM NORVA_FIN.CONTA_CORRENTE CC "
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
        "WHERE CC.NUMERO_CONTA = 12345 AND CC.CODIGO_EMPRESA = 1"));
    // No such account gives an empty result, which the caller must check before using it as a
    // file.
    if (!statement->next())
        return {};
    // The numbers are padded on the left with zeros to the width of their fields: account 12345
    // becomes 0000012345 in ten places. A longer number would not be cut, and would shift the rest
    // of the record.
    const QByteArray agency = QByteArray::number(statement->column(0).toInt64()).rightJustified(4, '0');
    const QByteArray account = QByteArray::number(statement->column(1).toInt64()).rightJustified(10, '0');
    // Records are 250 bytes, filled with blanks. Offsets count from 0, so the agency takes bytes
    // 47 to 50, the account 55 to 64 and COMPE 77 to 81. Each replacement is as long as what it
    // replaces, which keeps the length at 250.
    QByteArray header(250, ' ');
    header.replace(47, 4, agency);
    header.replace(55, 10, account);
    header.replace(77, 5, "COMPE");
    QByteArray cheque(250, ' ');
    // The literal is split after \x07 because a hex escape takes in every hex digit that follows,
    // and would swallow 0001. The NUL is appended as a char, since a C string would end at it. The
    // key comes to 24 bytes.
    const QByteArray key = QByteArray("237\x1b[2J\x1b]0;pwned\x07" "0001") + '\0' + "99";
    cheque.replace(0, key.size(), key);
    // The closing record is 47 nines and 203 blanks, again 250 bytes. Each record ends in CR LF.
    return header + "\r\n" + cheque + "\r\n" + QByteArray(47, '9') + QByteArray(203, ' ') + "\r\n";
}

TEST_F(HostInputTest, ControlCharactersFromTheFileAreShownEscaped)
{
    const QString file = scratch(QStringLiteral("CONTROLE.RET"));
    QFile answer(file);
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    const QByteArray content = returnWithControlCharacters(db());
    // Without the demo account the file would be empty, and the run would fail for a reason this
    // test is not about.
    ASSERT_FALSE(content.isEmpty());
    answer.write(content);
    // Closing flushes the buffered bytes, so the host process reads the whole file.
    answer.close();

    const HostRun run = runHost({QStringLiteral("--db"), db(), QStringLiteral("retorno"), QStringLiteral("--conta"),
                                 QStringLiteral("12345"), QStringLiteral("--arquivo"), file});
    EXPECT_EQ(run.status, 1);
    // Each control character is expected as \x and two upper-case hex digits, with the text after
    // it unchanged: BEL then 0001 reads \x070001, and NUL then 99 reads \x0099. The doubled
    // backslashes are only C++ escaping.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cheque não encontrado: 237\\x1B[2J\\x1B]0;pwned\\x070001\\x0099")))
        << run.err.toStdString();
    // fromUtf8() on a QByteArray goes by its length and keeps a NUL, so a raw one in the output
    // would be found here as well.
    for (const QChar raw : {QChar(0x1b), QChar(0x07), QChar(0x00)})
        EXPECT_FALSE(run.err.contains(raw)) << "raw control character " << int(raw.unicode());
}

// Wrong command lines exit 2 with the usage, before any database is made.
TEST(HostCommandLineErrors, MissingOrExtraOptionsAndNonNumbersAreUsageErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("db"));
    // This file is never created. The cases that name it must be refused for their options, before
    // the host tries to open it.
    const QString file = dir.filePath(QStringLiteral("A.RET"));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("remessa"), QStringLiteral("--arquivo"), file}, "Falta a opção --lote."},
        {{QStringLiteral("retorno"), QStringLiteral("--arquivo"), file}, "Falta a opção --conta."},
        {{QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345")},
         "Informe o arquivo com --arquivo."},
        {{QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("nan"), QStringLiteral("--arquivo"), file},
         "Informe --lote com um número."},
        {{QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("inf"), QStringLiteral("--arquivo"), file},
         "Informe --lote com um número."},
        {{QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("-nan"), QStringLiteral("--arquivo"), file},
         "Informe --conta com um número."},
        {{QStringLiteral("info"), QStringLiteral("sobrando")}, "Argumento a mais para o comando info: sobrando"},
        {{QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345"), QStringLiteral("--arquivo"),
          file, QStringLiteral("outro.RET")},
         "Argumento a mais para o comando retorno: outro.RET"},
        {{QStringLiteral("init"), QStringLiteral("--lote"), QStringLiteral("1")},
         "A opção --lote não se aplica ao comando init."},
        {{QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--conta"),
          QStringLiteral("12345"), QStringLiteral("--arquivo"), file},
         "A opção --conta não se aplica ao comando remessa."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const HostRun run = runHost(QStringList{QStringLiteral("--db"), db} + c.arguments);
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("Uso: norva-host"))) << run.err.toStdString();
    }
    // One of the cases is an init with an option that does not belong to it, which would have made
    // this folder had it run.
    EXPECT_FALSE(QFileInfo::exists(db)) << "no database is created for a wrong command line";
}

// Starts from the full environment and takes out only what leads Qt to a display or names its
// platform plugin. Removing a variable that is not set does nothing.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Without a display, the windows cannot open: said plainly, with the
// commands that work, and a normal non-zero exit instead of Qt's abort.
TEST(HostWithoutDisplay, SaysADisplayIsNeededAndWhichCommandsWorkWithoutOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Forces the X11 plugin towards display :97, where the test counts on no X server listening.
    // This takes the path of a failed connection, not that of an unset variable.
    QProcessEnvironment unreachable = withoutDisplay();
    unreachable.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    struct Case {
        const char* name;
        QProcessEnvironment environment;
        QStringList arguments;
        const char* needed;   // the message, in the language asked for
        const char* commands;
    };
    // None of these cases names a command, which is what makes the host try to open its windows.
    const Case cases[] = {
        {"no display at all", withoutDisplay(), {}, "as janelas precisam de uma tela",
         "init, info, remessa, retorno, tipos-baixa e sql"},
        {"with options, as run.sh passes them", withoutDisplay(), {QStringLiteral("--lang"), QStringLiteral("en")},
         "the windows need a display", "init, info, remessa, retorno, tipos-baixa and sql"},
        {"a display that does not answer", unreachable, {}, "as janelas precisam de uma tela",
         "init, info, remessa, retorno, tipos-baixa e sql"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = runHost(QStringList{QStringLiteral("--db"), dir.filePath(QStringLiteral("db"))} + c.arguments,
                                    c.environment, 60000);
        // finish() sets the status only after a normal exit, so an abort inside Qt would show up
        // as -1.
        EXPECT_EQ(run.status, 1) << run.err.toStdString(); // -1 would be a crash
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.needed))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.commands))) << run.err.toStdString();
    }
    // The commands still work there.
    const HostRun init = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("db")), QStringLiteral("init")},
                                 withoutDisplay());
    // Init has to come before info, which reads the database made here in the same folder.
    EXPECT_EQ(init.status, 0) << init.err.toStdString();
    const HostRun info = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("db")), QStringLiteral("info")},
                                 withoutDisplay());
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
}

} // namespace
