// The write-off type listing as "&Imprime" prints it: a description of the
// full 60 characters and the longest type names wrap inside their columns,
// every character drawn and none past the page's right margin.

#include "writeoff/tipo_baixa.h"

#include "framework/lookups/lookup_fixture.h"

#include "platform/report/preview_window.h"
#include "platform/ui/grid/data_grid.h"
#include "support/drawn_text_log.h"
#include "support/pdf_reader.h"

#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace norva;
using report::DrawnText;

namespace {

// Two descriptions of the full length that differ only in their last letter.
const QString kLongA = QStringLiteral("COMPENSAÇÃO DE TÍTULOS ENTRE EMPRESAS DO MESMO GRUPO: LOTE A");
const QString kLongB = QStringLiteral("COMPENSAÇÃO DE TÍTULOS ENTRE EMPRESAS DO MESMO GRUPO: LOTE B");

constexpr double kMarginMm = 10;

// The lines of one printed record: its detail band, by item.
using Record = std::map<QString, std::vector<DrawnText>>;

class TipoBaixaListing : public test_support::LookupFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        ASSERT_EQ(kLongA.size(), 60);
        execute(QStringLiteral("UPDATE NORVA_FIN.TIPO_BAIXA SET DESCRICAO = '%1' WHERE CODIGO_TIPO_BAIXA = 1").arg(kLongA));
        execute(QStringLiteral("UPDATE NORVA_FIN.TIPO_BAIXA SET DESCRICAO = '%1' WHERE CODIGO_TIPO_BAIXA = 2").arg(kLongB));
    }

    // "&Imprime" on the list, the preview saved as a PDF; what the save
    // drew is kept in `drawn` and `records` (by the record's code).
    void print()
    {
        writeoff::TF_Tipo_Baixa list;
        list.show();
        pdf = files.filePath(QStringLiteral("tipos.pdf"));
        report::SaveFileChooserScope chooser([&](QWidget*, const QString&) { return pdf; });
        onShow([&](QDialog& window) {
            auto* preview = dynamic_cast<report::PreviewWindow*>(&window);
            ASSERT_NE(preview, nullptr);
            test_support::DrawnTextLog log;
            preview->saveAsPdf();
            drawn = log.lines;
        });
        list.B_Print->click();
        ASSERT_EQ(shown, 1);
        ASSERT_FALSE(drawn.empty());
        groupRecords();
    }

    // A record's detail band has one box per item, so its lines share a top.
    void groupRecords()
    {
        std::map<std::pair<int, double>, Record> byBand;
        for (const DrawnText& line : drawn) {
            if (line.band == QLatin1String("DetailBand1"))
                byBand[{line.page, line.box.top()}][line.item].push_back(line);
        }
        for (auto& [band, record] : byBand)
            records[test_support::joined(record[QStringLiteral("QRDBText_CODIGO_TIPO_BAIXA")]).toInt()] = record;
    }

    // The band's width: the page's width (points) less both margins.
    int bandWidth() const
    {
        const double pageMm = test_support::pdfPageSize(pdf).width() / 72 * 25.4;
        return static_cast<int>(std::floor((pageMm - 2 * kMarginMm) * 96 / 25.4 + 1e-9));
    }

    QTemporaryDir files;
    QString pdf;
    std::vector<DrawnText> drawn;
    std::map<int, Record> records;
};

TEST_F(TipoBaixaListing, EveryCharacterOfTitlesAndValuesIsDrawnInsideItsColumnAndTheMargin)
{
    print();
    const int width = bandWidth();
    int checked = 0;
    for (const DrawnText& line : drawn) {
        if (line.band != QLatin1String("DetailBand1") && line.band != QLatin1String("ColumnHeaderBand1"))
            continue;
        ++checked;
        EXPECT_TRUE(test_support::standsInside(line, width))
            << line.item.toStdString() << " \"" << line.text.toStdString() << "\" at " << line.line.left() << "-"
            << line.line.right() << " in " << line.box.left() << "-" << line.box.right() << " of " << width;
    }
    EXPECT_GT(checked, 3 * 12);

    const struct {
        int code;
        QString description;
        QString type;
    } expected[] = {
        {1, kLongA, QStringLiteral("Cheque Pré-Datado")},
        {2, kLongB, QStringLiteral("Banco")},
        {9, QStringLiteral("COMPENSAÇÃO COM COMPROVANTE DE RETENÇÃO"), QStringLiteral("Compensação com Comprovante de Retenção")},
        {11, QStringLiteral("ENCONTRO DE CONTAS"), QStringLiteral("Compensação Financeira (Encontro de Contas)")},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.code);
        ASSERT_EQ(records.count(row.code), 1u);
        Record& record = records[row.code];
        EXPECT_EQ(test_support::joined(record[QStringLiteral("QRDBText_DESCRICAO")]), row.description);
        EXPECT_EQ(test_support::joined(record[QStringLiteral("QRDBText_DESCRICAO_TIPO")]), row.type);
    }
    // The long descriptions take more than one line and their row grows.
    EXPECT_GE(records[1][QStringLiteral("QRDBText_DESCRICAO")].size(), 2u);
    const DrawnText& lastLine = records[1][QStringLiteral("QRDBText_DESCRICAO")].back();
    EXPECT_LE(lastLine.line.bottom(), lastLine.box.bottom() + 0.01) << "the row is as tall as its lines";
    EXPECT_GE(records[2][QStringLiteral("QRDBText_CODIGO_TIPO_BAIXA")].front().box.top(), lastLine.line.bottom() - 0.01)
        << "the next row starts below";

    for (const char* title : {"Tipo Baixa", "Descrição", "Tipo"}) {
        const QString name = QString::fromUtf8(title);
        bool found = false;
        for (const DrawnText& line : drawn)
            found = found || (line.band == QLatin1String("ColumnHeaderBand1") && line.text == name);
        EXPECT_TRUE(found) << title;
    }
}

// The page as a picture: the lines the renderer reports are really there,
// and nothing is painted in the gaps between the columns or past the
// right margin, so no text runs out of its column.
TEST_F(TipoBaixaListing, ThePaintedPageHasInkOnlyInsideTheColumns)
{
    print();
    constexpr int dpi = 100;
    const QImage page = test_support::pdfPageImage(pdf, 1, dpi);
    ASSERT_FALSE(page.isNull());
    const double margin = kMarginMm / 25.4 * dpi;
    auto onImage = [&](const QRectF& layout) {
        const double scale = dpi / 96.0;
        return QRect(QPoint(int(std::ceil(margin + layout.left() * scale)), int(std::ceil(margin + layout.top() * scale))),
                     QPoint(int(std::floor(margin + layout.right() * scale)) - 1,
                            int(std::floor(margin + layout.bottom() * scale)) - 1));
    };

    // Every line of the long description shows ink where it was laid.
    for (const DrawnText& line : records[1][QStringLiteral("QRDBText_DESCRICAO")])
        EXPECT_GT(test_support::inkedPixels(page, onImage(line.line)), 20) << line.text.toStdString();

    double top = 1e9;
    double bottom = 0;
    std::vector<QRectF> cells;
    for (const DrawnText& line : drawn) {
        if (line.band != QLatin1String("DetailBand1") || line.page != 1)
            continue;
        top = std::min(top, line.box.top());
        bottom = std::max(bottom, line.box.bottom());
        if (line.item == QLatin1String("QRDBText_CODIGO_TIPO_BAIXA") && cells.empty()) {
            for (const DrawnText& other : drawn) {
                if (other.band == line.band && other.page == 1 && other.box.top() == line.box.top())
                    cells.push_back(other.box);
            }
        }
    }
    ASSERT_GE(cells.size(), 3u);
    std::sort(cells.begin(), cells.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        if (cells[i + 1].left() - cells[i].right() < 2)
            continue;
        const QRectF gap(cells[i].right() + 0.5, top, cells[i + 1].left() - cells[i].right() - 1, bottom - top);
        EXPECT_EQ(test_support::inkedPixels(page, onImage(gap)), 0) << "between columns " << i << " and " << i + 1;
    }
    const QRectF pastMargin(bandWidth() + 0.5, top, 30, bottom - top);
    EXPECT_EQ(test_support::inkedPixels(page, onImage(pastMargin)), 0);
}

} // namespace
