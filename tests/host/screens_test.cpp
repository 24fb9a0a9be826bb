// norva-screens renders every window of the module and a listing, offscreen.

#include "host_process.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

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

    for (const char* window : {"TF_Single_Form5", "F_Erro", "F_ProcessarContabilizacaoInconsistencia",
                               "Visualizacao"}) {
        const QString path = dir.filePath(QLatin1String(window) + QStringLiteral(".png"));
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << window;
        EXPECT_GE(image.width(), 390) << window;
        EXPECT_GT(colours(image), 8u) << window << " looks blank";
        EXPECT_TRUE(run.out.contains(path)) << window;
    }
    QFile pdf(dir.filePath(QStringLiteral("listagem.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST(Screens, WithoutAFolderSaysHowToUseIt)
{
    const auto run = norva::test_support::runProgram(QStringLiteral(NORVA_SCREENS_PATH), {});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("norva-screens PASTA")));
}

} // namespace
