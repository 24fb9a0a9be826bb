// Every text a user reads is in the session's language. The module's and
// the host's windows are rendered in each language (norva-screens and
// norva-host-screens list what each window says), and the command line is
// run in each language; every word of what they say must be a word of that
// language's translations (Portuguese: of the texts as written). Data (the
// demo's names, paths, numbers) is not checked: the windows leave it out
// of their lists and the command line's data is taken out before.

#include "custody_test_files.h"
#include "host_process.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using norva::test_support::HostRun;
using norva::test_support::runHost;
using norva::test_support::runProgram;

// Proper names no translation carries, and the two words of SQL a
// filter's criterion and order show.
const char* const kAllowed[] = {"Bradesco", "like", "desc"};

// What the demo database holds and the windows show as it is: data, not
// texts of ours.
const char* const kDemoData[] = {"Norva Comércio de Insumos Ltda", "Bradesco Movimento"};

// The words of a text: runs of letters, an accelerator's "&" dropped.
// Codes (a column's or table's name, an abbreviation: capitals, digits and
// "_") and quoted SQL names and literals are no words of a language.
QStringList wordsOf(QString text)
{
    text.remove(QLatin1Char('&'));
    // An apostrophe inside a word ("module's") opens no literal.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|(?<!\\p{L})'[^']*'"));
    text.remove(quoted);
    static const QRegularExpression token(QStringLiteral("[\\p{L}\\p{N}_]+"));
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9_]{2,}$|^\\p{N}"));
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList words;
    for (auto match = token.globalMatch(text); match.hasNext();) {
        const QString piece = match.next().captured();
        if (code.match(piece).hasMatch())
            continue;
        for (auto letters = word.globalMatch(piece); letters.hasNext();)
            words << letters.next().captured();
    }
    return words;
}

// A text with the demo's data and the paths of files taken out.
QString withoutData(QString text)
{
    for (const char* data : kDemoData)
        text.remove(QString::fromUtf8(data));
    static const QRegularExpression path(QStringLiteral("/[^\\s\"]+"));
    return text.remove(path);
}

// The words of a language: of every translation in its file, or for
// Portuguese of every text as written (and its plural forms).
class Vocabulary {
public:
    explicit Vocabulary(const QString& code)
    {
        const bool portuguese = code == QLatin1String("pt");
        // Portuguese reads the sources of every file; the others their own
        // translations.
        const QStringList files = portuguese ? QStringList{QStringLiteral("es"), QStringLiteral("pt")}
                                             : QStringList{code};
        for (const QString& file : files)
            read(QStringLiteral(NORVA_TRANSLATIONS_DIR "/norva_%1.ts").arg(file), portuguese);
        for (const char* allowed : kAllowed)
            words_.insert(QString::fromLatin1(allowed).toLower());
    }

    // The words of `text`, its data taken out, this language does not have.
    QStringList foreignWords(const QString& text) const
    {
        QStringList foreign;
        for (const QString& word : wordsOf(withoutData(text))) {
            if (!words_.contains(word.toLower()))
                foreign << word;
        }
        return foreign;
    }

private:
    void read(const QString& path, bool sources)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            const QStringView element = xml.name();
            const bool wanted = sources ? element == QLatin1String("source") || element == QLatin1String("numerusform")
                                        : element == QLatin1String("translation")
                                              || element == QLatin1String("numerusform");
            if (!wanted)
                continue;
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            for (const QString& word : wordsOf(text))
                words_.insert(word.toLower());
        }
    }

    QSet<QString> words_;
};

// The checker itself: a Portuguese caption left in an English or Spanish
// window is caught, a translated one is not, codes and names pass.
TEST(EveryTextInLanguage, TheCheckFindsWordsOfAnotherLanguage)
{
    const struct {
        const char* language;
        const char* text;
        const char* foreign; // joined by spaces; empty when it passes
    } cases[] = {
        {"en", "Valor igual a", "Valor igual"},
        {"en", "&Novo", "Novo"},
        {"en", "&New", ""},
        {"en", "Write-off Types", ""},
        {"en", "CODIGO_TIPO_BAIXA", ""},
        {"en", "Filter: \"DESCRICAO\" like 'CHEQUE%' (2 records)", ""},
        {"en", "Cheque Custody Remittance - Bradesco", ""},
        {"en", "The file /tmp/x/CUSTODIA1.RET would not be imported: 1 of 3 lines refused.", ""},
        {"en", "/tmp/x/CUSTODIA1.RET: nada foi gravado.", "nada foi gravado"},
        {"en", "Company: 1 - Norva Comércio de Insumos Ltda", ""},
        // "o" and "arquivo" are Spanish words of ours too (the help's
        // option --arquivo): one word of another language is enough.
        {"es", "Lendo o arquivo de retorno", "Lendo"},
        {"es", "&Nuevo", ""},
        {"pt", "&New", "New"},
        {"pt", "Visualização de impressão", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Vocabulary vocabulary(QString::fromLatin1(c.language));
        EXPECT_EQ(vocabulary.foreignWords(QString::fromUtf8(c.text)).join(QLatin1Char(' ')), QString::fromUtf8(c.foreign));
    }
}

struct Language {
    const char* code;
    const char* option; // norva-host's --lang
    // A caption each window list must hold: the walk reached the windows.
    const char* moduleCaption;
    const char* hostCaption;
};

const Language kLanguages[] = {
    {"pt", "pt", "Tipos Baixa", "Remessa de Custódia de Cheques - Bradesco"},
    {"es", "es", "Tipos de Baja", "Remesa de Custodia de Cheques - Bradesco"},
    {"en", "en", "Write-off Types", "Cheque Custody Remittance - Bradesco"},
};

class EveryWindowInLanguage : public ::testing::TestWithParam<Language> {};

// The lines of texts.txt ("window<TAB>widget<TAB>text") with words the
// language does not have, each with those words.
QStringList foreignLines(const QString& texts, const Vocabulary& vocabulary)
{
    QStringList found;
    for (const QString& line : texts.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString text = line.section(QLatin1Char('\t'), 2);
        const QStringList foreign = vocabulary.foreignWords(QString(text).replace(QStringLiteral("\\n"), QStringLiteral(" ")));
        if (!foreign.isEmpty())
            found << line + QStringLiteral("   [") + foreign.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    return found;
}

QString readTexts(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("texts.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST_P(EveryWindowInLanguage, TheModulesAndTheHostsWindowsSayNothingInAnotherLanguage)
{
    const Language& language = GetParam();
    const Vocabulary vocabulary{QString::fromLatin1(language.code)};
    const struct {
        const char* program;
        const char* caption;
    } walks[] = {{NORVA_SCREENS_PATH, language.moduleCaption}, {NORVA_HOST_SCREENS_PATH, language.hostCaption}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.program);
        QTemporaryDir dir;
        const HostRun run = runProgram(QString::fromUtf8(walk.program), {dir.path(), QString::fromLatin1(language.code)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString texts = readTexts(dir.path());
        EXPECT_TRUE(texts.contains(QLatin1Char('\t') + QString::fromUtf8(walk.caption) + QLatin1Char('\n')))
            << walk.caption;
        const QStringList foreign = foreignLines(texts, vocabulary);
        EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
    }
}

// The command line in the language asked for: its help, what each command
// says of its work and its errors. What it prints from the database (a
// query's rows) and what the user typed (a command it does not know) is
// data; the server's own error messages are the database's and stay out of
// the list of commands.
TEST_P(EveryWindowInLanguage, TheCommandLineSaysNothingInAnotherLanguage)
{
    const Language& language = GetParam();
    const Vocabulary vocabulary{QString::fromLatin1(language.code)};
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("db"));
    const QString answer = dir.filePath(QStringLiteral("CUSTODIA1.RET"));
    using norva::test_support::demoReturn;
    using norva::test_support::itemField;
    ASSERT_TRUE(norva::test_support::writeFile(answer, demoReturn({itemField(1001), itemField(99999)})));
    const QStringList session{QStringLiteral("--db"), db, QStringLiteral("--lang"), QString::fromLatin1(language.option)};
    const QList<QStringList> commands{
        {QStringLiteral("--help")},
        {QStringLiteral("init")},
        {QStringLiteral("info")},
        {QStringLiteral("sql"), QStringLiteral("select codigo_banco from norva_fin.banco where codigo_banco = 237")},
        {QStringLiteral("sql"), QStringLiteral("update norva_fin.banco set nome = nome where codigo_banco = 237")},
        {QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--arquivo"),
         dir.filePath(QStringLiteral("CUSTODIA1.REM"))},
        {QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("1"), QStringLiteral("--arquivo"),
         dir.filePath(QStringLiteral("NOME_DE_ARQUIVO_LONGO_DEMAIS.REM"))},
        {QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345"), QStringLiteral("--arquivo"),
         answer, QStringLiteral("--conferir")},
        {QStringLiteral("retorno"), QStringLiteral("--conta"), QStringLiteral("12345"), QStringLiteral("--arquivo"),
         dir.filePath(QStringLiteral("FALTA.RET"))},
        {QStringLiteral("tipos-baixa"), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("tipos.pdf"))},
        {QStringLiteral("voar")},
        {QStringLiteral("remessa"), QStringLiteral("--lote"), QStringLiteral("um")},
    };
    QStringList foreign;
    for (const QStringList& command : commands) {
        const HostRun run = runHost(session + command);
        ASSERT_GE(run.status, 0) << command.join(QLatin1Char(' ')).toStdString();
        // The engine's own text, after its label, is the database's.
        static const QRegularExpression engineText(
            QStringLiteral("^(Detalhe técnico|Detalle técnico|Technical detail): .*$"));
        const QString said = run.out + QLatin1Char('\n') + run.err;
        for (QString line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            line.replace(engineText, QStringLiteral("\\1"));
            for (const QString& typed : command) {
                if (!typed.startsWith(QLatin1Char('-')))
                    line.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(typed))),
                                 QString());
            }
            const QStringList words = vocabulary.foreignWords(line);
            if (!words.isEmpty())
                foreign << command.first() + QStringLiteral(": ") + line + QStringLiteral("   [")
                               + words.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
    }
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryWindowInLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
