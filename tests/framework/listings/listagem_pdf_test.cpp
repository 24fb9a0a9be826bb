// The listings as printed: built from a grid over a real query, written to
// PDF and read back.

#include "support/drawn_text_log.h"
#include "support/pdf_reader.h"

#include "framework/listings/listagem.h"
#include "framework/listings/listagem5.h"
#include "module/module_application.h"
#include "platform/db/query.h"
#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/modal.h"
#include "session/datamodule_library.h"
#include "listing_fixture.h"

#include <QBuffer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace norva;
using namespace norva::framework;
using norva::db::Value;
using norva::ui::GridColumn;
using norva::ui::GridFlavour;

namespace {

// A margin of 10 millimetres in PDF points, 72 to the inch: about 28.35.
constexpr double kMarginPoints = 10 / 25.4 * 72;
// Report positions are in pixels at 96 to the inch, so one pixel is 0.75 points.
constexpr double kPointsPerPixel = 72.0 / 96.0;

GridColumn column(const QString& field, const QString& title, int width)
{
    return test_support::gridColumn(field, title, width);
}

class ListingPdfTest : public test_support::ListingFixture {
protected:
    void SetUp() override
    {
        // Checked before the base set-up because the exports write into this directory. A failure
        // returns at once, and GoogleTest then skips the test body.
        ASSERT_TRUE(files.isValid());
        ListingFixture::SetUp();
    }

    // The banks, as the browse form's grid shows them.
    ui::DataGrid& banksGrid(GridFlavour flavour, std::vector<GridColumn> columns,
                            const QString& where = QString())
    {
        // The condition is pasted in as SQL text, "where" included; left empty, the query returns
        // the whole table. The ordering makes page contents and row positions predictable.
        return gridOver(QStringLiteral("select codigo_banco, nome from norva_fin.banco %1 order by codigo_banco").arg(where),
                        flavour, std::move(columns));
    }

    ui::DataGrid& banksGrid(GridFlavour flavour = GridFlavour::DataGrid)
    {
        // The two columns end at 1 + 60 + 10 + 300 = 371 pixels, well within the portrait band of
        // 718, so listings built from this grid stay upright.
        return banksGrid(flavour, {column(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 60),
                                   column(QStringLiteral("NOME"), QStringLiteral("Nome do Banco"), 300)});
    }

    // Test banks take codes from 800 on: after the demo banks, within the
    // three digits of CODIGO_BANCO NUMBER(3).
    static constexpr int kFirstTestBank = 800;

    // Adds banks with consecutive codes and the code repeated in the name, so a printed name tells
    // which row it is. The codes run from 800 to 799 + count, which limits count to 200 before
    // they outgrow three digits.
    void addBanks(int count)
    {
        // One transaction spans the inserts, so they are committed together rather than one by
        // one.
        host.connection->startTransaction();
        for (int i = 0; i < count; ++i) {
            host.connection->execute(QStringLiteral("insert into norva_fin.banco (codigo_banco, nome) values (:c, :n)"),
                                     {Value(kFirstTestBank + i),
                                      Value(QStringLiteral("Banco de Teste %1").arg(kFirstTestBank + i))});
        }
        host.connection->commit();
    }

    QString path(const QString& name) const { return files.filePath(name); }

    // Removes the directory with the exported files when the fixture is destroyed.
    QTemporaryDir files;
};

TEST_F(ListingPdfTest, PrintsTitleColumnsRowsAndFooter)
{
    TF_Listagem listing;
    listing.CriaRelatorio(&banksGrid());
    listing.QRLabel1->setCaption(QStringLiteral("Listagem ") + QStringLiteral("Bancos"));
    const QString file = path(QStringLiteral("bancos.pdf"));

    const report::PrintResult result = report::exportPdf(listing, file);
    // The export's own error text goes into the failure message, and reading the file back makes
    // sense only after success.
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.pages, 1);

    const QString text = test_support::pdfText(file);
    for (const char* expected : {"Listagem Bancos", "Código", "Nome do Banco", "NORVA - Sistemas Corporativos",
                                 "Emissão:", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The word boundary keeps the 1 from matching the tail of a longer code such as 341, and the
    // line break after the name shows that nothing else follows it on the line.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(\b1\s+Banco do Brasil\n)")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(237\s+Bradesco\n)"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(748\s+Sicredi\n)"))));
    // Compares positions in the extracted text: code 1 has to come before code 748, as the query
    // orders them.
    EXPECT_LT(text.indexOf(QStringLiteral("Banco do Brasil")), text.indexOf(QStringLiteral("Sicredi")));
    // With the multiline option, $ matches at the end of any line, so the page number need not be
    // the last text extracted.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(Página:\s+1\s*$)"),
                                                 QRegularExpression::MultilineOption)));
    EXPECT_EQ(query->recNo(), 0); // the grid's row is where it was
}

// Numbers print as the session's language writes them: "," for Portuguese
// and Spanish, "." for English, no thousands separator.
TEST_F(ListingPdfTest, NumbersPrintWithTheLanguagesDecimalSeparator)
{
    struct Language {
        int code;
        // Indexed by row: entry i is what the row with N = i + 1 must show.
        const char* shown[4]; // 0, -1234.5, 3.14159265, 1234
    };
    const Language languages[] = {
        {1, {"0", "-1234,5", "3,14159265", "1234"}},
        {2, {"0", "-1234,5", "3,14159265", "1234"}},
        {3, {"0", "-1234.5", "3.14159265", "1234"}},
    };
    // N gives each value a row number to be found by. The values cover zero, a negative fraction,
    // many decimals and a number long enough to show a thousands separator.
    const QString sql = QStringLiteral(
        "select 1 n, 0 v from dual union all select 2, -1234.5 from dual union all "
        "select 3, 3.14159265 from dual union all select 4, 1234 from dual order by 1");
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        // The language belongs to the shared dispatcher rather than to the listing, so it is set
        // before the listing is built and exported.
        module::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language.code);
        TF_Listagem listing;
        listing.CriaRelatorio(&gridOver(sql, GridFlavour::DataGrid, {column(QStringLiteral("N"), QStringLiteral("N"), 40),
                                                                     column(QStringLiteral("V"), QStringLiteral("Valor"), 120)}));
        // The language code in the name gives each pass its own file, from numeros1.pdf to
        // numeros3.pdf.
        const QString file = path(QStringLiteral("numeros%1.pdf").arg(language.code));
        ASSERT_TRUE(report::exportPdf(listing, file).ok());
        const QString text = test_support::pdfText(file);
        for (int row = 0; row < 4; ++row) {
            // Ties the row number to the start of a line and the value to its end, so extra digits
            // or separators fail. Escaping matters for English: an unescaped "." would also accept
            // the comma in "-1234,5".
            const QString line = QStringLiteral(R"((^|\n)\s*%1\s+%2\s*\n)")
                                     .arg(row + 1)
                                     .arg(QRegularExpression::escape(QString::fromLatin1(language.shown[row])));
            EXPECT_TRUE(text.contains(QRegularExpression(line))) << language.shown[row] << "\n" << text.toStdString();
        }
    }
    // Puts the shared dispatcher back to Portuguese, since the setting outlives the listings made
    // here.
    module::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

struct PagingCase {
    const char* name;
    bool listing5;
    int rowsPerPage; // what the bands' heights leave room for
};

class Paging : public ListingPdfTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, LongListingRunsOverPagesWithHeaderAndFooterOnEach)
{
    // Two pages' worth of test banks plus the five demo banks always spill onto a third page. With
    // 67 rows to a page that is 139 rows, split 67, 67 and 5; with 54 it is 113, split 54, 54 and
    // 5.
    addBanks(2 * GetParam().rowsPerPage);
    const int rows = 2 * GetParam().rowsPerPage + 5; // and the five demo banks
    const std::unique_ptr<report::Report> listing =
        test_support::buildListing(GetParam().listing5, banksGrid(), QStringLiteral("Listagem Bancos"));
    const QString file = path(QStringLiteral("longa.pdf"));
    const report::PrintResult result = report::exportPdf(*listing, file);
    ASSERT_TRUE(result.ok());
    // The page count is checked twice, as the export reports it and as the written file holds it.
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(test_support::pdfPageCount(file), 3);

    const QStringList pages = test_support::pdfPages(file);
    // Fatal, because the checks below index the pages directly.
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Listagem Bancos")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Nome do Banco")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Emissão:")));
        // Each page must carry its own number, so a footer that repeated the first page's number
        // would fail on page 2.
        EXPECT_TRUE(pages[page].contains(QRegularExpression(QStringLiteral(R"(Página:\s+%1\s*$)").arg(page + 1),
                                                            QRegularExpression::MultilineOption)));
    }
    // Page 1: the five demo banks, then test banks up to the page's room.
    const int lastOnFirstPage = kFirstTestBank + GetParam().rowsPerPage - 6;
    // Page 1 holds rowsPerPage rows, five of them demo banks, so its last test bank is 800 +
    // rowsPerPage - 6. With 67 rows that is 861, and 862 has to open page 2; with 54 the pair is
    // 848 and 849.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Banco de Teste %1").arg(lastOnFirstPage)));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Banco de Teste %1").arg(lastOnFirstPage + 1)));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Banco de Teste %1").arg(lastOnFirstPage + 1)));
    const QString all = pages.join(QString());
    // The count over the joined pages catches a row dropped or printed twice at a page break.
    EXPECT_EQ(all.count(QStringLiteral("Banco de Teste")), rows - 5);
}

// TF_Listagem: 1046 - footer 34 - header 49 - titles 18, rows of 14.
// TF_Listagem5: 1046 - footer 33 - header 66 - titles 20, rows of 17.
INSTANTIATE_TEST_SUITE_P(Listings, Paging,
                         ::testing::Values(PagingCase{"TF_Listagem", false, (1046 - 34 - 49 - 18) / 14},
                                           PagingCase{"TF_Listagem5", true, (1046 - 33 - 66 - 20) / 17}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter chooses the listing: true builds TF_Listagem5, false TF_Listagem.
class WrappedColumns : public ListingPdfTest, public ::testing::WithParamInterface<bool> {};

// A title or a value longer than its column keeps the column's width and
// wraps inside it; the title band and the row grow to the tallest cell.
TEST_P(WrappedColumns, KeepTheirWidthAndWrapTitlesAndValuesInside)
{
    const QString title = QStringLiteral("Nome do banco como consta no cadastro");
    const QString name = QStringLiteral("Banco Cooperativo de Crédito dos Servidores do Estado");
    // Bank 1 has the lowest code, so the long name lands in the first row, where the checks can
    // find it.
    host.connection->execute(QStringLiteral("update norva_fin.banco set nome = :n where codigo_banco = 1"),
                             {Value(name)});
    // The columns end at 1 + 60 + 10 + 150 = 221 pixels. There is plenty of free band to the
    // right, so text that ran past its column instead of wrapping would show.
    ui::DataGrid& g = banksGrid(GridFlavour::DataGrid, {column(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 60),
                                                        column(QStringLiteral("NOME"), title, 150)});
    const std::unique_ptr<report::Report> listing = test_support::buildListing(GetParam(), g);
    // Created before the export so that it is in place while the texts are drawn; it is queried
    // afterwards by item name.
    test_support::DrawnTextLog log;
    ASSERT_TRUE(report::exportPdf(*listing, path(QStringLiteral("quebra.pdf"))).ok());

    // The items made for a column are named after its field, with one prefix for the title and
    // another for the value.
    const auto titleLines = log.of(QStringLiteral("QRLabel_NOME"));
    const auto nameLines = log.of(QStringLiteral("QRDBText_NOME"));
    ASSERT_GE(titleLines.size(), 2u);
    // Joining the lines has to give back the full title, which shows that wrapping neither cuts
    // nor loses text.
    EXPECT_EQ(test_support::joined(titleLines), title);
    // The first bank's row: the lines that share its box.
    std::vector<report::DrawnText> firstBank;
    for (const report::DrawnText& line : nameLines) {
        if (line.box.top() == nameLines.front().box.top())
            firstBank.push_back(line);
    }
    // Three lines at least, so the first row must really have grown beyond a single line.
    ASSERT_GE(firstBank.size(), 3u);
    EXPECT_EQ(test_support::joined(firstBank), name);
    for (const auto* lines : {&titleLines, &nameLines}) {
        for (const report::DrawnText& line : *lines) {
            // 718 is the width of the portrait band, which these narrow columns leave unchanged.
            EXPECT_TRUE(test_support::standsInside(line, 718)) << line.text.toStdString();
            // The column: 10 pixels after the code's 1 + 60, 150 wide.
            EXPECT_NEAR(line.box.left(), 71, 0.01);
            EXPECT_NEAR(line.box.width(), 150, 0.01);
        }
    }
    // The first row starts under the title's last line; the second under
    // the first bank's last line.
    const auto codes = log.of(QStringLiteral("QRDBText_CODIGO_BANCO"));
    // One code for each of the five demo banks. The size is asserted because the first two are
    // indexed below.
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_GE(codes[0].box.top(), titleLines.back().line.bottom());
    const report::DrawnText& lastOfFirst = firstBank.back();
    // The second row may not start before the last line of the wrapped name ends. A row that kept
    // its one-line height would overlap here.
    EXPECT_GE(codes[1].box.top(), lastOfFirst.line.bottom());
    EXPECT_NEAR(codes[0].box.top(), lastOfFirst.box.top(), 0.01) << "the code shares the grown row";
}

// The boolean has no readable name of its own, so the generator turns it into the listing's class
// name.
INSTANTIATE_TEST_SUITE_P(Listings, WrappedColumns, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "TF_Listagem5" : "TF_Listagem"); });

TEST_F(ListingPdfTest, TurnedPageIsLandscapeWithThePageNumberAtItsRightEdge)
{
    TF_Listagem listing;
    // The columns end at 1 + 400 + 10 + 400 = 811 pixels: too wide for the portrait band of 718,
    // but within the landscape band of 1046.
    listing.CriaRelatorio(&banksGrid(GridFlavour::DataGrid,
                                     {column(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 400),
                                      column(QStringLiteral("NOME"), QStringLiteral("Nome do Banco"), 400)}));
    ASSERT_TRUE(listing.isLandscape());
    const QString file = path(QStringLiteral("paisagem.pdf"));
    ASSERT_TRUE(report::exportPdf(listing, file).ok());

    // A4 on its side in points: 297 mm is 841.9 and 210 mm is 595.3.
    const QSizeF size = test_support::pdfPageSize(file);
    EXPECT_NEAR(size.width(), 841.9, 1);
    EXPECT_NEAR(size.height(), 595.3, 1);
    const auto words = test_support::pdfWords(file);
    const auto* bradesco = test_support::findWord(words, QStringLiteral("Bradesco"));
    // Its position is read at the end of the test, so a missing word has to stop the test here.
    ASSERT_NE(bradesco, nullptr);
    // The title's last word and the page number end at the landscape band's right edge.
    const double rightEdge = kMarginPoints + 1046 * kPointsPerPixel;
    // The edge works out at 28.35 + 1046 * 0.75 = 812.85 points. The caption is not set in this
    // test, so the word comes from the title that the listing starts with.
    EXPECT_NEAR(test_support::findWord(words, QStringLiteral("Relatório"))->xMax, rightEdge, 3);
    // The footer is printed last, so the last "1" is the page number.
    const auto pageNumber = std::find_if(words.rbegin(), words.rend(),
                                         [](const auto& w) { return w.text == QStringLiteral("1"); });
    // The search runs backwards because the code of the first bank is also the word "1"; a forward
    // search would find that one in the first column.
    ASSERT_NE(pageNumber, words.rend());
    EXPECT_NEAR(pageNumber->xMax, rightEdge, 3);
    // The bank's name starts in the second column, 411 pixels in.
    EXPECT_NEAR(bradesco->xMin, kMarginPoints + 411 * kPointsPerPixel, 2);
}

struct EmptyCase {
    const char* name;
    bool listing5;
    // 0 means that nothing is printed and no file is written.
    int pages;
};

class EmptyListing : public ListingPdfTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyListing, PrintsOnlyOnThePageThatPrintsWhenEmpty)
{
    // No bank has a negative code, so the dataset is open but empty. That is a different case from
    // a grid with no dataset at all.
    ui::DataGrid& g = banksGrid(GridFlavour::DataGrid,
                                {column(QStringLiteral("NOME"), QStringLiteral("Nome do Banco"), 300)},
                                QStringLiteral("where codigo_banco < 0"));
    const QString file = path(QStringLiteral("vazia.pdf"));
    report::PrintResult result;
    if (GetParam().listing5) {
        TF_Listagem5 listing;
        listing.CriaRelatorio(&g);
        result = report::exportPdf(listing, file);
    } else {
        TF_Listagem listing;
        listing.CriaRelatorio(&g);
        result = report::exportPdf(listing, file);
    }
    // Having nothing to print is not an error: the result is ok even with zero pages.
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.pages, GetParam().pages);
    // The file has to agree with the page count, so an export without pages must not leave a PDF
    // behind.
    EXPECT_EQ(QFileInfo::exists(file), GetParam().pages > 0);
}

INSTANTIATE_TEST_SUITE_P(Listings, EmptyListing,
                         ::testing::Values(EmptyCase{"TF_Listagem", false, 0}, EmptyCase{"TF_Listagem5", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListingPdfTest, AGridWithoutADatasetPrintsHeaderAndFooterOnly)
{
    // Without a dataset there is no row count to be empty, so even TF_Listagem prints its page
    // here, while it prints none for an open dataset without rows.
    ui::DataGrid bare(GridFlavour::DataGrid);
    TF_Listagem listing;
    listing.CriaRelatorio(&bare);
    listing.QRLabel1->setCaption(QStringLiteral("Listagem Vazia"));
    const QString file = path(QStringLiteral("sem-dados.pdf"));
    const report::PrintResult result = report::exportPdf(listing, file);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.pages, 1);
    const QString text = test_support::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Vazia")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
}

// The logo area of the page header, in pixels of a page drawn at 50 dpi.
QRect logoArea(const report::Image& logo)
{
    // Pixels at 96 to the inch become pixels at 50 to the inch, a factor of about 0.52.
    const double scale = 50.0 / 96;
    // The 10 mm page margin at 50 dpi, about 19.7 pixels.
    const double margin = 10 / 25.4 * 50;
    // Rounds inwards so that partly covered edge pixels stay out. A logo at left 0 and 96 wide
    // covers 19.7 to 69.7 on the page; the result starts at 20 and is 49 wide, ending at pixel 68.
    return QRect(int(std::ceil(margin + logo.left() * scale)), int(std::ceil(margin + logo.top() * scale)),
                 int(logo.width() * scale) - 1, int(logo.height() * scale) - 1);
}

struct LogoCase {
    const char* name;
    bool listing5;
    // In the demo data company 1 has a logo, while 2 and 3 have none.
    int company;
    bool inked;
};

class LogoOnPage : public ListingPdfTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoOnPage, TheCompanysLogoOrNothingStandsInTheHeader)
{
    // The company is chosen before the listing exists, because a listing reads its logo once and
    // then keeps it.
    module::DataModule_Library->SetEmpresa(GetParam().company);
    const QString file = path(QStringLiteral("logo.pdf"));
    QRect area;
    if (GetParam().listing5) {
        TF_Listagem5 listing;
        listing.CriaRelatorio(&banksGrid());
        ASSERT_TRUE(report::exportPdf(listing, file).ok());
        // Taken inside the branch, while the listing that owns the image is still alive.
        area = logoArea(*listing.QRImage1);
    } else {
        TF_Listagem listing;
        listing.CriaRelatorio(&banksGrid());
        ASSERT_TRUE(report::exportPdf(listing, file).ok());
        area = logoArea(*listing.QRImage1);
    }
    // Rendered at 50 dpi because logoArea calculates for that resolution; the two have to change
    // together.
    const QImage page = test_support::pdfPageImage(file, 1, 50);
    ASSERT_FALSE(page.isNull());
    const int inked = test_support::inkedPixels(page, area);
    // A logo may have blank parts, so a quarter of the area is enough. Without a logo not one
    // pixel may be inked, which also rules out the placeholder picture that a new listing starts
    // with.
    if (GetParam().inked)
        EXPECT_GT(inked, area.width() * area.height() / 4);
    else
        EXPECT_EQ(inked, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogoOnPage,
                         ::testing::Values(LogoCase{"Listagem_WithLogo", false, 1, true},
                                           LogoCase{"Listagem_WithoutLogo", false, 2, false},
                                           LogoCase{"Listagem5_WithLogo", true, 1, true},
                                           LogoCase{"Listagem5_WithoutLogo", true, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListingPdfTest, TheLogoIsReadOnceForEveryPageOfAReport)
{
    // With the five demo banks that makes 155 rows. At 54 to a page they fill three pages, so
    // there is a second page to inspect.
    addBanks(150);
    TF_Listagem5 listing;
    listing.CriaRelatorio(&banksGrid());
    const QString before = path(QStringLiteral("antes.pdf"));
    // This first export makes the report read its logo while the database still holds the old one.
    ASSERT_GT(report::exportPdf(listing, before).pages, 1);

    // A red logo from now on: the report keeps the one it read.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer has to be open for writing before the image is saved; the PNG data then ends up in
    // bytes.
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    host.connection->execute(QStringLiteral("update norva_fis.empresa set logotipo = :l where codigo_empresa = 1"),
                             {Value::blob(bytes)});
    const QString after = path(QStringLiteral("depois.pdf"));
    // Exports the same report object again, now that the stored logo has changed.
    ASSERT_TRUE(report::exportPdf(listing, after).ok());

    const QRect area = logoArea(*listing.QRImage1);
    // Counts the pixels that are clearly red. The thresholds allow for small colour shifts in
    // rendering, and each comparison adds 0 or 1. QRect's right and bottom are inclusive, hence
    // the <= in both loops.
    auto redPixels = [&](const QString& file, int page) {
        const QImage image = test_support::pdfPageImage(file, page, 50);
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return count;
    };
    // Page 2 must still show a logo; otherwise the absence of red below would also be true of an
    // empty header.
    EXPECT_GT(test_support::inkedPixels(test_support::pdfPageImage(after, 2, 50), area), 0);
    EXPECT_EQ(redPixels(after, 1), 0);
    EXPECT_EQ(redPixels(after, 2), 0);

    // A new report object has read nothing yet, so it picks up the red logo. This shows that the
    // update did reach the database and that the old logo was kept by the first object.
    TF_Listagem5 fresh;
    fresh.CriaRelatorio(&banksGrid());
    const QString renewed = path(QStringLiteral("novo.pdf"));
    ASSERT_TRUE(report::exportPdf(fresh, renewed).ok());
    EXPECT_GT(redPixels(renewed, 1), area.width() * area.height() / 2);
}

TEST_F(ListingPdfTest, PreviewShowsTheListingUnderItsCaption)
{
    TF_Listagem5 listing;
    listing.CriaRelatorio(&banksGrid());
    QString caption;
    int pages = 0;
    // Installed before the preview opens, so that it is there to handle the modal window. Caption
    // and page count are copied out while the window exists, because the checks run after the
    // preview has returned.
    ui::ModalDriverScope driver([&](QDialog& window) {
        caption = window.windowTitle();
        // Casting to a reference throws if the modal window is of another type, so a wrong window
        // cannot pass unnoticed.
        pages = dynamic_cast<report::PreviewWindow&>(window).pageCount();
    });
    EXPECT_TRUE(report::preview(listing));
    EXPECT_EQ(caption, QStringLiteral("Visualização"));
    EXPECT_EQ(pages, 1);
}

} // namespace
