// norva-screens renders every window of the module and a listing, offscreen.

#include "host_process.h"

#include <QDir>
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
          "F_Tipo_Baixa_Detalhe_Usuarios", "F_Tipo_Baixa_Detalhe_Banco", "F_Tipo_Baixa_Detalhe_EspeciesCobranca",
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
    for (const char* tab : {"Configuracoes", "Usuarios", "Banco", "EspeciesCobranca"})
        tabs.emplace_back(dir.filePath(QStringLiteral("F_Tipo_Baixa_Detalhe_%1.png").arg(QLatin1String(tab))));
    for (size_t i = 0; i < tabs.size(); ++i) {
        for (size_t j = i + 1; j < tabs.size(); ++j)
            EXPECT_NE(tabs[i], tabs[j]) << "tabs " << i << " and " << j;
    }
    QFile pdf(dir.filePath(QStringLiteral("listagem.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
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

TEST(Screens, WithoutAFolderSaysHowToUseIt)
{
    const auto run = norva::test_support::runProgram(QStringLiteral(NORVA_SCREENS_PATH), {});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("norva-screens PASTA")));
}

} // namespace
