/*
 * Turns a script's command line into one command and an exit status. CommandLine::parse walks the
 * words, stops at the first problem and stores it in error instead of throwing; runCommand prints
 * that problem, or picks the function for the command. The command functions check their options
 * before opening anything, so a mistyped line touches no database, and those that need a session
 * run their work through onSession. Results go to one shared stdout stream, complaints to one
 * shared stderr stream. A wrong line ends with status 2, another failure with 1.
 */
#include "command_line.h"

#include "operations/custody_operations.h"
#include "runtime/failure_text.h"
#include "runtime/host_error.h"
#include "platform/ui/window/display_text.h"
#include "platform/db/value.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "operations/session_summary.h"
#include "operations/sql_console.h"
#include "stderr_prompts.h"
#include "terminal_progress.h"
#include "terminal_text.h"
#include "operations/writeoff_listing.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace norva::host {

namespace {

// The command line's texts, in one context for the translator.
struct Texts {
    // Gives the struct a static tr() bound to this context string. Translations are looked up by
    // it, so changing the string would lose them.
    Q_DECLARE_TR_FUNCTIONS(norva::host::CommandLine)
};

QTextStream& out()
{
    // Built on first use and shared from then on: runSqlConsole is handed this same stream, so its
    // output and the commands' own stay in the order written.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The match is exact and lower-case: "es" gives 2, while "ES" gives 0, which parse reports as an
// invalid language.
int languageCode(const QString& text)
{
    if (text == QLatin1String("pt"))
        return 1;
    if (text == QLatin1String("es"))
        return 2;
    if (text == QLatin1String("en"))
        return 3;
    return 0;
}

// A command takes no positional argument and only the custody options it
// names; anything else on its line is a mistake, said before any work.
void refuseExtras(const CommandLine& commandLine, const QStringList& takes)
{
    if (!commandLine.arguments.isEmpty())
        throw UsageError(Texts::tr("Argumento a mais para o comando %1: %2")
                             .arg(commandLine.command, commandLine.arguments.join(u' ')));
    // The names must match, letter for letter, those the commands pass in takes. An empty value
    // counts as not given. With info, which takes nothing, --lote 5 leaves batch as "5" and is
    // refused.
    const std::vector<std::pair<QString, QString>> given = {
        {QStringLiteral("--lote"), commandLine.batch},
        {QStringLiteral("--conta"), commandLine.account},
        {QStringLiteral("--arquivo"), commandLine.file},
        {QStringLiteral("--pdf"), commandLine.pdf},
        {QStringLiteral("--timeout"), commandLine.timeout},
        {QStringLiteral("--memoria"), commandLine.memory},
    };
    for (const auto& [option, value] : given) {
        if (!value.isEmpty() && !takes.contains(option))
            throw UsageError(Texts::tr("A opção %1 não se aplica ao comando %2.").arg(option, commandLine.command));
    }
    if (commandLine.check && !takes.contains(QStringLiteral("--conferir")))
        throw UsageError(Texts::tr("A opção %1 não se aplica ao comando %2.")
                             .arg(QStringLiteral("--conferir"), commandLine.command));
}

// Runs a command's work on a started session. A failure of the database
// reaches the user in the session's language, the engine's words kept as
// detail: translated here, while the session can still be asked.
template <typename Work>
int onSession(const HostOptions& options, Work work)
{
    // Declared outside the try block on purpose: inside it, unwinding would destroy the session
    // before the handler could ask it for its connection.
    HostSession session(options);
    try {
        // Starting is part of the guarded work, so a failure to start is reported the same way as
        // a failure of the command.
        session.start();
        // What the work returns becomes the exit status of the process. It runs before onSession
        // returns, which is why the commands' lambdas may capture their locals by reference.
        return work(session);
    } catch (...) {
        rethrowForUser(session.openConnection());
    }
}

int init(const CommandLine& commandLine)
{
    refuseExtras(commandLine, {});
    const QString folder = commandLine.options.database.shown();
    bool created = false;
    try {
        created = HostSession::createDatabaseIfMissing(commandLine.options);
    } catch (...) {
        // No database to translate with yet: the host's own words.
        rethrowForUser(nullptr);
    }
    // Finding the database already there is a success, status 0, so a script may run init again.
    if (!created) {
        out() << Texts::tr("O banco de dados de demonstração já existe em %1").arg(printableText(folder)) << Qt::endl;
        return 0;
    }
    out() << Texts::tr("Banco de dados de demonstração criado em %1").arg(printableText(folder)) << Qt::endl;
    return 0;
}

int info(const CommandLine& commandLine)
{
    refuseExtras(commandLine, {});
    return onSession(commandLine.options, [](HostSession& session) {
        const SessionSummary summary = SessionSummary::read(session);
        // The summary is a copy of what was read, so the session can end first. If stopping
        // throws, nothing has been printed yet and the output never looks complete.
        session.stop();
        out() << Texts::tr("Idioma: %1 (%2)").arg(summary.language).arg(SessionSummary::languageName(summary.language))
              << Qt::endl;
        // The name is data: a control character in it must not act on the terminal.
        out() << Texts::tr("Empresa: %1 - %2").arg(summary.company).arg(printableText(summary.companyName))
              << Qt::endl;
        out() << Texts::tr("Data/hora do servidor: %1").arg(db::formatDateTime(summary.serverTime)) << Qt::endl;
        return 0;
    });
}

// An empty text is reported as a missing option, apart from a text that is no number. The
// conversion follows the C locale whatever the user's language: "1234.5" and "1e3" are taken,
// "1234,5" is refused.
double numberOption(const QString& value, const char* option)
{
    if (value.isEmpty())
        throw UsageError(Texts::tr("Falta a opção %1.").arg(QLatin1String(option)));
    bool ok = false;
    const double number = value.toDouble(&ok);
    // toDouble takes "nan" and "inf"; neither names a batch or an account.
    if (!ok || !std::isfinite(number))
        throw UsageError(Texts::tr("Informe %1 com um número.").arg(QLatin1String(option)));
    return number;
}

// A whole number of at least 1 (seconds, megabytes).
int positiveOption(const QString& value, const char* option)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // The conversion itself fails on "1.5", on "abc" and on 2147483648, which overflows an int;
    // "0" and "-5" convert and are stopped by the second test.
    if (!ok || number < 1)
        throw UsageError(Texts::tr("Informe %1 com um número inteiro maior que zero.").arg(QLatin1String(option)));
    return number;
}

QString fileOption(const CommandLine& commandLine)
{
    // Checks just that a name was given; opening the file is left to the operation that uses it.
    if (commandLine.file.isEmpty())
        throw UsageError(Texts::tr("Informe o arquivo com --arquivo."));
    return commandLine.file;
}

int sendCommand(const CommandLine& commandLine)
{
    refuseExtras(commandLine, {QStringLiteral("--lote"), QStringLiteral("--arquivo")});
    // Both options are read before the session starts, so a missing one costs no connection. A
    // missing batch is reported ahead of a missing file.
    const double batch = numberOption(commandLine.batch, "--lote");
    const QString file = fileOption(commandLine);
    return onSession(commandLine.options, [&](HostSession& session) {
        const int cheques = sendRemittance(session, batch, file);
        session.stop();
        // The count fills %n, which also lets a translation choose between singular and plural.
        // The path is made printable for the message alone; the operation received it unchanged.
        out() << Texts::tr("Arquivo %1 gravado com %n cheque(s).", nullptr, cheques).arg(printableText(file))
              << Qt::endl;
        return 0;
    });
}

// One line of a return as the summary and the check print it.
QString lineText(const ReturnLine& line)
{
    // A refusal text, when there is one, decides the form of the line. It is filled in last, so a
    // percent sign inside it is not taken for a placeholder.
    if (!line.refusal.isEmpty())
        return Texts::tr("Linha %1: recusada: %2").arg(line.line).arg(line.refusal);
    // The number fills %1 first; the three texts then go in with a single call. Chained calls
    // would scan text already inserted, and an item containing "%3" would swallow the cheque.
    return Texts::tr("Linha %1: item %2, cheque %3, valor %4")
        .arg(line.line)
        .arg(line.item, line.cheque, ui::amountText(line.value));
}

void printLines(const ReturnReport& report)
{
    // The finished line is made printable as a whole, which covers the refusal as well as the item
    // and cheque. Lines end in a plain newline and are flushed once after the loop, which spares a
    // long file one write per line.
    for (const ReturnLine& line : report.lines)
        out() << printableText(lineText(line)) << '\n';
    out().flush();
}

int importCommand(const CommandLine& commandLine)
{
    refuseExtras(commandLine, {QStringLiteral("--conta"), QStringLiteral("--arquivo"), QStringLiteral("--conferir")});
    const double account = numberOption(commandLine.account, "--conta");
    const QString file = fileOption(commandLine);
    return onSession(commandLine.options, [&](HostSession& session) {
        // The two ways differ in their order of output: a check prints the lines and then its
        // verdict, an import prints the summary and then the lines.
        if (commandLine.check) {
            const ReturnReport report = checkReturn(session, account, file);
            session.stop();
            printLines(report);
            const qsizetype refused = report.refusedCount();
            // One refused line is enough to fail the check. With 10 lines and 2 refused, the
            // message counts 2 of 10 and the status is 1, though nothing went wrong in running the
            // command.
            if (refused > 0) {
                out() << Texts::tr("O arquivo %1 não seria importado: %n linha(s) de cheque recusada(s) de %2. Nada "
                                   "foi gravado.",
                                   nullptr, static_cast<int>(refused))
                             .arg(printableText(report.path))
                             .arg(report.lines.size())
                      << Qt::endl;
                return 1;
            }
            out() << Texts::tr("O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.", nullptr,
                               static_cast<int>(report.lines.size()))
                         .arg(printableText(report.path), ui::amountText(report.total()))
                  << Qt::endl;
            return 0;
        }
        const ReturnReport report = importReturn(session, account, file);
        session.stop();
        out() << Texts::tr("%n item(ns) de retorno gravado(s) do arquivo %1 (retorno %2, total %3).", nullptr,
                           static_cast<int>(report.lines.size()))
                     .arg(printableText(report.path), db::formatNumber(report.returnId), ui::amountText(report.total()))
              << Qt::endl;
        printLines(report);
        return 0;
    });
}

// Qt's warnings about windows that exist only offscreen (size hints no
// window manager takes, a painter on a file that could not be opened) mean
// nothing to a script, which is told the outcome plainly: while the
// listing's windows live, only critical messages pass on.
class QtWarningsMuted {
public:
    // Installing a handler returns the one it replaces, kept for the destructor to put back. Two
    // of these must not live at once: the second would keep handle itself as the previous handler,
    // and a critical message would then call it without end.
    QtWarningsMuted() { previous() = qInstallMessageHandler(&QtWarningsMuted::handle); }
    ~QtWarningsMuted() { qInstallMessageHandler(previous()); }
    // A copy would restore the earlier handler when it died, while the first object still meant to
    // mute.
    QtWarningsMuted(const QtWarningsMuted&) = delete;
    QtWarningsMuted& operator=(const QtWarningsMuted&) = delete;

private:
    // Static because Qt takes a plain function as handler, with no object passed along, so handle
    // has no other way to reach the saved one.
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtCriticalMsg && type != QtFatalMsg)
            return;
        // With no saved handler, the message is formatted by Qt's own pattern and written straight
        // to standard error, so a critical one is not lost.
        if (previous())
            previous()(type, context, message);
        else
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
    }
};

// The listing of every write-off type, as "&Imprime" previews it, to a PDF file.
int writeOffListingCommand(const CommandLine& commandLine)
{
    refuseExtras(commandLine, {QStringLiteral("--pdf")});
    if (commandLine.pdf.isEmpty())
        throw UsageError(Texts::tr("Informe o arquivo PDF com --pdf."));
    return onSession(commandLine.options, [&](HostSession& session) {
        // Lives to the end of this lambda, so it also covers stopping the session, and is gone
        // before the session object is destroyed.
        const QtWarningsMuted quiet;
        const QString written = writeWriteOffListing(session, commandLine.pdf);
        session.stop();
        out() << Texts::tr("Listagem de tipos de baixa gravada em %1").arg(printableText(written)) << Qt::endl;
        return 0;
    });
}

// The statements of the command line's argument, or of standard input.
int sqlCommand(const CommandLine& commandLine)
{
    QString input;
    if (!commandLine.arguments.isEmpty()) {
        // The shell splits an unquoted statement into words; joining them restores it: sql select
        // 1 gives "select 1". Runs of spaces outside quotes come back as one.
        input = commandLine.arguments.join(u' ');
    } else {
        QTextStream in(stdin);
        // Reads up to the end of the input before anything runs, so on a keyboard it waits for the
        // end-of-file key.
        input = in.readAll();
    }
    const QStringList statements = splitConsoleInput(input);
    // Tested after splitting, so input that holds no statement is refused as a usage error without
    // opening a session.
    if (statements.isEmpty())
        throw UsageError(Texts::tr("Informe um comando SQL, como argumento ou na entrada padrão."));
    SqlConsoleOptions options;
    options.csv = commandLine.csv;
    options.rollback = commandLine.rollback;
    // An omitted option leaves the default that SqlConsoleOptions sets; a given one must be a
    // whole number from 1 up.
    if (!commandLine.timeout.isEmpty())
        options.timeoutSeconds = positiveOption(commandLine.timeout, "--timeout");
    if (!commandLine.memory.isEmpty())
        options.memoryLimitMb = positiveOption(commandLine.memory, "--memoria");
    return onSession(commandLine.options, [&](HostSession& session) {
        runSqlConsole(session, statements, options, out());
        session.stop();
        return 0;
    });
}

} // namespace

QString CommandLine::usage()
{
    // The adjacent literals form a single source text, which is also the key of its translation:
    // changing one line here means updating the whole entry.
    return Texts::tr("Uso: norva-host [--db PASTA | --server URI] [--lang pt|es|en] [--empresa N] [--user USUARIO] "
        "[COMANDO]\n"
        "Sem comando, abre as janelas do módulo. --server (ou NORVA_SERVER no ambiente) usa um banco de\n"
        "dados num servidor PostgreSQL, pela URI da libpq; a senha vem do ~/.pgpass.\n"
        "Comandos:\n"
        "  init   cria o banco de dados de demonstração na pasta\n"
        "  info   mostra o idioma, a empresa atual e a data/hora do servidor\n"
        "  remessa --lote ID --arquivo CAMINHO\n"
        "         grava o arquivo de remessa de custódia do lote (da empresa atual) e registra o envio\n"
        "  retorno --conta NUMERO_CONTA --arquivo CAMINHO [--conferir]\n"
        "         importa o arquivo de retorno de custódia da conta (empresa atual) e mostra o que\n"
        "         foi gravado; --conferir só lê o arquivo e diz, linha a linha, o que cada cheque\n"
        "         encontrou ou por que seria recusado, sem gravar nada (sai com 0 quando o arquivo\n"
        "         seria importado, 1 quando não)\n"
        "  tipos-baixa --pdf CAMINHO\n"
        "         grava em PDF a listagem de todos os tipos de baixa (a do botão Imprime da janela)\n"
        "  sql [--csv] [--rollback] [--timeout SEGUNDOS] [--memoria MB] [COMANDO_SQL]\n"
        "         executa comandos SQL (o argumento, ou a entrada padrão: cada um termina\n"
        "         com \";\" no fim da linha, ou um bloco com uma linha \"/\") numa transação,\n"
        "         gravada no fim (--rollback a desfaz); --csv mostra o resultado em CSV;\n"
        "         Ctrl+C, --timeout (sem limite se omitido) e --memoria (1024 se omitido)\n"
        "         interrompem o comando e desfazem tudo\n");
}

CommandLine CommandLine::parse(const QStringList& argv)
{
    CommandLine result;
    result.options.database = HostSession::defaultDatabase();
    // A company whose hosts share a server names it once for every command.
    const QString serverFromEnvironment = qEnvironmentVariable("NORVA_SERVER");
    // Applied before the words are read, so --db or --server on the line replaces it. Naming a
    // place in either way turns createDatabase off; just the default folder keeps the setting
    // HostOptions starts with.
    if (!serverFromEnvironment.isEmpty()) {
        result.options.database = server::DatabaseAddress::server(serverFromEnvironment);
        result.options.createDatabase = false;
    }
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argv.size(); ++i) {
        const QString& arg = argv[i];
        // Moves i past the value, so the loop does not read it again as a word of its own. arg
        // still refers to the option, so the message names the option whose value is missing.
        auto value = [&]() -> QString {
            if (i + 1 >= argv.size()) {
                result.error = Texts::tr("Falta o valor de %1").arg(arg);
                return QString();
            }
            return argv[++i];
        };
        if (arg == QLatin1String("--db")) {
            result.options.database = server::DatabaseAddress::folder(value());
            result.options.createDatabase = false;
        } else if (arg == QLatin1String("--server")) {
            result.options.database = server::DatabaseAddress::server(value());
            result.options.createDatabase = false;
        } else if (arg == QLatin1String("--lang")) {
            const QString lang = value();
            result.options.language = languageCode(lang);
            // A missing value arrives here as an empty text, which also gives code 0; the second
            // test keeps the message value() has already set.
            if (result.options.language == 0 && result.error.isEmpty())
                result.error = Texts::tr("Idioma inválido: %1 (use pt, es ou en)").arg(lang);
        } else if (arg == QLatin1String("--empresa")) {
            const QString text = value();
            bool ok = false;
            result.options.company = text.toInt(&ok);
            if (!ok && result.error.isEmpty())
                result.error = Texts::tr("Empresa inválida: %1").arg(text);
        } else if (arg == QLatin1String("--user")) {
            result.options.user = value().toUpper();
        } else if (arg == QLatin1String("--lote")) {
            result.batch = value();
        } else if (arg == QLatin1String("--conta")) {
            result.account = value();
        } else if (arg == QLatin1String("--arquivo")) {
            result.file = value();
        } else if (arg == QLatin1String("--pdf")) {
            result.pdf = value();
        } else if (arg == QLatin1String("--conferir")) {
            result.check = true;
        } else if (arg == QLatin1String("--csv")) {
            result.csv = true;
        } else if (arg == QLatin1String("--rollback")) {
            result.rollback = true;
        } else if (arg == QLatin1String("--timeout")) {
            result.timeout = value();
        } else if (arg == QLatin1String("--memoria")) {
            result.memory = value();
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            // Replaces a command named earlier, so info --help shows the help. Words after it land
            // in arguments, which help does not read.
            result.command = QStringLiteral("help");
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Must stay below the known options, as it takes whatever else begins with two dashes.
            result.error = Texts::tr("Opção desconhecida: %1").arg(arg);
        } else if (result.command.isEmpty()) {
            // The first bare word is the command and later ones are its arguments: sql select 1
            // gives command "sql" and arguments "select" and "1".
            result.command = arg;
        } else {
            result.arguments << arg;
        }
        // Stopping here keeps the first error from being replaced by one that follows from it.
        if (!result.error.isEmpty())
            break;
    }
    // Runs on the finished options, so it sees values from the environment as well as from the
    // line, and cannot hide an earlier error.
    if (result.error.isEmpty())
        result.error = handshakeValueProblem(result.options);
    return result;
}

int runCommand(const CommandLine& commandLine)
{
    if (!commandLine.error.isEmpty()) {
        err() << printableText(commandLine.error) << Qt::endl << CommandLine::usage();
        return 2;
    }
    // The module's messages go to standard error; nothing waits on a dialog.
    StderrPrompts stderrPrompts;
    // The scope is declared after the prompts it installs, so it is undone first and never points
    // at a destroyed object.
    ui::PromptsScope promptsScope(stderrPrompts);
    // Progress of long work only on a terminal: a pipe gets the output as ever.
    TerminalProgress terminalProgress;
    // Optional, so that the scope can be skipped when there is no terminal and, once made, lasts
    // until the command has ended rather than to the end of the if.
    std::optional<db::ProgressScope> progressScope;
    if (TerminalProgress::onTerminal())
        progressScope.emplace(terminalProgress);
    try {
        if (commandLine.command == QLatin1String("help")) {
            // Help that was asked for is a result: standard output and status 0. The same text
            // after a mistake goes to standard error with status 2.
            out() << CommandLine::usage();
            return 0;
        }
        if (commandLine.command == QLatin1String("init"))
            return init(commandLine);
        if (commandLine.command == QLatin1String("info"))
            return info(commandLine);
        if (commandLine.command == QLatin1String("remessa"))
            return sendCommand(commandLine);
        if (commandLine.command == QLatin1String("retorno"))
            return importCommand(commandLine);
        if (commandLine.command == QLatin1String("tipos-baixa"))
            return writeOffListingCommand(commandLine);
        if (commandLine.command == QLatin1String("sql"))
            return sqlCommand(commandLine);
        err() << Texts::tr("Comando desconhecido: %1").arg(printableText(commandLine.command)) << Qt::endl
              << CommandLine::usage();
        return 2;
    } catch (const UsageError& e) {
        // Must come before the catch-all, which would report a mistyped option as a failed
        // command, without the usage and with status 1.
        err() << printableText(e.message()) << Qt::endl << CommandLine::usage();
        return 2;
    } catch (...) {
        // The silent abort has no text: the module has said why already.
        const QString text = currentFailureText();
        if (!text.isEmpty())
            err() << printableText(text) << Qt::endl;
        const QString detail = currentFailureDetail();
        if (!detail.isEmpty())
            err() << Texts::tr("Detalhe técnico: ") << printableText(detail)
                  << Qt::endl;
        // Returned even when nothing was printed, so a silent abort still shows as a failure to
        // the script.
        return 1;
    }
}

} // namespace norva::host
