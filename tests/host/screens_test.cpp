// norva-screens renders every window of the module and a listing, offscreen.

#include "host_process.h"
#include "support/pdf_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Distinct colours in a picture: a blank or failed grab has one or two.
size_t colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    }
    return seen.size();
}

TEST(Screens, RendersEveryWindowAndAListing)
{
    QTemporaryDir dir;
    const auto run = norva::test_support::runProgram(QStringLiteral(NORVA_SCREENS_PATH), {dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    for (const char* window :
         {"TF_Single_Form5", "F_Erro", "F_ProcessarContabilizacaoInconsistencia", "Visualizacao", "F_PesquisaGlobal",
          "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report", "F_FiltroGlobal",
          "F_FiltroGlobal_Classificacao", "F_Tipo_Baixa", "F_Tipo_Baixa_Detalhe_Configuracoes",
          "F_Tipo_Baixa_Detalhe_Usuarios", "F_Tipo_Baixa_Detalhe_Banco", "F_Tipo_Baixa_Detalhe_Cobranca",
          "F_Tipo_Baixa_Detalhe_Conta_Default"}) {
        const QString path = dir.filePath(QLatin1String(window) + QStringLiteral(".png"));
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << window;
        EXPECT_GE(image.width(), 390) << window;
        EXPECT_GT(colours(image), 8u) << window << " looks blank";
        EXPECT_TRUE(run.out.contains(path)) << window;
    }
    // Each tab of the type's editor has its own picture.
    std::vector<QImage> tabs;
    for (const char* tab : {"Configuracoes", "Usuarios", "Banco", "Cobranca"})
        tabs.emplace_back(dir.filePath(QStringLiteral("F_Tipo_Baixa_Detalhe_%1.png").arg(QLatin1String(tab))));
    for (size_t i = 0; i < tabs.size(); ++i) {
        for (size_t j = i + 1; j < tabs.size(); ++j)
            EXPECT_NE(tabs[i], tabs[j]) << "tabs " << i << " and " << j;
    }
    QFile pdf(dir.filePath(QStringLiteral("listagem.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // The listing the type list's "&Imprime" prints, type names and all.
    const QString text = norva::test_support::pdfText(pdf.fileName());
    for (const char* expected : {"Listagem Tipos Baixa", "Tipo Baixa", "DEVOLUÇÃO INTEGRAL", "Cheque Pré-Datado"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The host's own windows, the module loaded as the host loads it; the
// return window shows a check of a file with a refused line.
TEST(Screens, RendersTheHostsWindows)
{
    QTemporaryDir dir;
    const auto run = norva::test_support::runProgram(QStringLiteral(NORVA_HOST_SCREENS_PATH), {dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    for (const char* window : {"norva-host", "F_RemessaCustodiaCheque", "F_RetornoCustodiaChequeDetalhe"}) {
        const QString path = dir.filePath(QLatin1String(window) + QStringLiteral(".png"));
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << window;
        EXPECT_GT(colours(image), 8u) << window << " looks blank";
        EXPECT_TRUE(run.out.contains(path)) << window;
    }
}

// Runs a program in a folder of its own, as a user in a shell would, so a
// stray folder it makes shows there.
norva::test_support::HostRun runIn(const QString& folder, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return norva::test_support::finish(process);
}

struct ScreensCommandCase {
    const char* name;
    bool hostScreens;
    std::vector<const char*> arguments;
    int status;
    const char* out;   // expected in standard output
    const char* err;   // expected in standard error
};

class ScreensCommandLine : public ::testing::TestWithParam<ScreensCommandCase> {};

// --help answers with the usage on standard output; an option the program
// does not know is refused with the usage on standard error, and neither
// is taken for the folder.
TEST_P(ScreensCommandLine, AnswersHelpAndRefusesUnknownOptions)
{
    const ScreensCommandCase& c = GetParam();
    QTemporaryDir dir;
    QStringList arguments;
    for (const char* argument : c.arguments)
        arguments << QString::fromUtf8(argument);
    const auto run = runIn(dir.path(),
                           c.hostScreens ? QStringLiteral(NORVA_HOST_SCREENS_PATH) : QStringLiteral(NORVA_SCREENS_PATH),
                           arguments);

    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing was rendered, no folder named after an option";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreensCommandLine,
    ::testing::Values(
        ScreensCommandCase{"Help", false, {"--help"}, 0, "Uso: norva-screens PASTA", ""},
        ScreensCommandCase{"ShortHelp", false, {"-h"}, 0, "Uso: norva-screens PASTA", ""},
        ScreensCommandCase{"HelpAfterTheFolder", false, {"saida", "--help"}, 0, "Uso: norva-screens PASTA", ""},
        ScreensCommandCase{"UnknownOption", false, {"--pasta", "saida"}, 2, "",
                           "Opção desconhecida: --pasta\nUso: norva-screens PASTA"},
        ScreensCommandCase{"TwoFolders", false, {"a", "b"}, 2, "", "Uso: norva-screens PASTA"},
        ScreensCommandCase{"HostHelp", true, {"--help"}, 0, "Uso: norva-host-screens PASTA [pt|es|en]", ""},
        ScreensCommandCase{"HostUnknownOption", true, {"saida", "-x"}, 2, "",
                           "Opção desconhecida: -x\nUso: norva-host-screens PASTA [pt|es|en]"},
        ScreensCommandCase{"HostUnknownLanguage", true, {"saida", "fr"}, 2, "",
                           "Idioma desconhecido: fr\nUso: norva-host-screens PASTA [pt|es|en]"}),
    [](const auto& info) { return std::string(info.param.name); });

// "--" ends the options: a folder may start with "-".
TEST(Screens, AfterTwoDashesAFolderMayStartWithADash)
{
    QTemporaryDir dir;
    const auto run = runIn(dir.path(), QStringLiteral(NORVA_HOST_SCREENS_PATH),
                           {QStringLiteral("--"), QStringLiteral("-telas"), QStringLiteral("en")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("-telas/norva-host.png"))).isFile());
}

TEST(Screens, WithoutAFolderSaysHowToUseIt)
{
    const auto run = norva::test_support::runProgram(QStringLiteral(NORVA_SCREENS_PATH), {});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("norva-screens PASTA")));
}

} // namespace
