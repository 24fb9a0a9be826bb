// Printing a report over a real query and reading the PDF back.

#include "support/drawn_text_log.h"
#include "support/pdf_reader.h"

#include "platform/db/database.h"
#include "platform/db/output_file.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"
#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cerrno>

using namespace norva;
using namespace norva::report;
using norva::db::Value;
using norva::report::DrawnText;
using norva::test_support::findWord;

namespace {

// Reports are laid out at 96 pixels to the inch and PDF measures 72 points to the inch, so 100
// pixels are 75 points.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// The page margin of 10 mm in points, about 28.3.
constexpr double kMarginPoints = 10 / 25.4 * 72;

// A report like the suite's listings: a title at the right edge of the
// header, column titles, one line per item, print time and page number.
struct ItemReport : Report {
    // Takes a null query too, for a report without a dataset. The query is not owned here and has
    // to outlive the report.
    explicit ItemReport(db::Query* query)
    {
        setDataSet(query);
        Band& header = addBand(Band::Type::PageHeader, QStringLiteral("QRBand2"));
        header.setHeight(50);
        title = &header.add<Label>(QStringLiteral("QRLabel1"), QStringLiteral("Relação de Itens"));
        title->setGeometry(500, 10, 200, 20);
        title->setAlignment(Qt::AlignRight);
        // Puts the title at the band's right edge instead of at its own, 500 + 200 = 700; the
        // orientation test relies on this when the band gets wider.
        title->setAlignToBand(true);
        title->setFont(QFont(QStringLiteral("Arial"), 14));

        Band& columns = addBand(Band::Type::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
        columns.setHeight(20);
        columns.setColor(Qt::lightGray);
        // The detail band has to exist before the first addColumn call, which adds a field to it
        // through this pointer.
        detail = &addBand(Band::Type::Detail, QStringLiteral("DetailBand1"));
        detail->setHeight(20);
        // In pixels the columns span 1 to 61, 70 to 370, 380 to 460 and 470 to 620. The tests
        // below compute their limits from these edges.
        addColumn(columns, QStringLiteral("Código"), QStringLiteral("ID"), 1, 60, Qt::AlignRight);
        nome = addColumn(columns, QStringLiteral("Nome"), QStringLiteral("NOME"), 70, 300, Qt::AlignLeft);
        addColumn(columns, QStringLiteral("Valor"), QStringLiteral("VALOR"), 380, 80, Qt::AlignRight);
        addColumn(columns, QStringLiteral("Data"), QStringLiteral("DATA"), 470, 150, Qt::AlignLeft);

        Band& footer = addBand(Band::Type::PageFooter, QStringLiteral("QRBand4"));
        footer.setHeight(30);
        footer.setFrameTop(true);
        footer.add<Label>(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:")).setGeometry(400, 4, 60, 17);
        footer.add<SysData>(QStringLiteral("QRSysData1"), SysData::Data::DateTime).setGeometry(460, 4, 150, 17);
        footer.add<Label>(QStringLiteral("QRLabel6"), QStringLiteral("Página:")).setGeometry(620, 4, 60, 17);
        SysData& page = footer.add<SysData>(QStringLiteral("QRSysData2"), SysData::Data::PageNumber);
        // Ends at 680 + 38 = 718, the width of the band on an upright page.
        page.setGeometry(680, 4, 38, 17);
        page.setAlignment(Qt::AlignRight);
    }

    // Adds a caption to the title band and, at the same left edge and width, a data field to the
    // detail band. The names it builds, such as "TituloNOME" and "CampoNOME", are the keys by
    // which tests find an item or its drawn text. Returns the data field so that a test can
    // reshape it before printing.
    DataText* addColumn(Band& columns, const QString& caption, const QString& field, int left, int width,
                        Qt::Alignment alignment)
    {
        Label& label = columns.add<Label>(QStringLiteral("Titulo") + field, caption);
        // Top 2 and height 16 leave 2 of the band's 20 pixels free below; the stretching-label
        // test expects that gap to survive growth.
        label.setGeometry(left, 2, width, 16);
        label.setAlignment(alignment);
        label.setTransparent(true);
        DataText& text = detail->add<DataText>(QStringLiteral("Campo") + field);
        text.setDataField(field);
        // The field starts 1 pixel below the top of its band, so tests subtract 1 from a drawn
        // box's top to get the top of the record.
        text.setGeometry(left, 1, width, 17);
        text.setAlignment(alignment);
        return &text;
    }

    // These three point at items held by the report's bands and are good only as long as the
    // report lives.
    Label* title = nullptr;
    Band* detail = nullptr;
    DataText* nome = nullptr;
};

// The rows each page of an ItemReport holds: header 50 and column titles
// 20 at the top, footer 30 at the bottom of 1046 pixels, rows of 20.
constexpr int kRowsPerPage = (1046 - 30 - 50 - 20) / 20;

// Gives each test its own scratch database with an empty item table, and a folder for the files it
// prints. The usual order is addItems, any updates, openItems, then a report over the returned
// query.
class RenderTest : public ::testing::Test {
protected:
    // Thirty words as the name of item 1; returns them.
    QStringList giveFirstItemALongName()
    {
        QStringList words;
        // The words are numbered so that a test can tell which of them reached the page.
        for (int i = 1; i <= 30; ++i)
            words << QStringLiteral("palavra%1").arg(i);
        // Needs addItems first, since without row 1 the update changes nothing. The joined text
        // has 290 characters and fits the column's 400.
        connection->execute(QStringLiteral("UPDATE NORVA_FIN.ITEM SET NOME = :n WHERE ID = 1"),
                            {Value(words.join(u' '))});
        return words;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The database goes into a subfolder, so the files directly in dir are just the ones a
        // test writes; the full-disk test lists them.
        connection = norva::test_support::openScratchDatabase(dir.filePath(QStringLiteral("db")), QStringLiteral("NORVA"),
                                                              {QStringLiteral("NORVA_FIN")});
        connection->execute(QStringLiteral("CREATE TABLE NORVA_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, "
                                           "NOME VARCHAR2(400), VALOR NUMBER(15,2), DATA DATE)"));
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        // The named database shares the connection's handle, so queries that refer to "Data_Base"
        // see the rows inserted through the connection.
        database->adoptHandle(connection->handle());
    }

    void TearDown() override
    {
        // Taken down in the reverse order of use: the query works through the database, and the
        // database on the connection's handle.
        query.reset();
        database.reset();
        connection.reset();
    }

    void addItems(int count)
    {
        // One transaction around the whole batch spares a commit for each row.
        connection->startTransaction();
        for (int id = 1; id <= count; ++id) {
            // Item 1 becomes "ITEM 001", 1.5 and 2 March. The three-digit padding keeps one name
            // from being found inside another up to 999, and id % 28 keeps the day between 1 and
            // 28.
            connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.ITEM (ID, NOME, VALOR, DATA) "
                                               "VALUES (:id, :nome, :valor, :data)"),
                                {Value(id), Value(QStringLiteral("ITEM %1").arg(id, 3, 10, QChar(u'0'))),
                                 Value(id * 1.5), Value(QDateTime(QDate(2024, 3, 1 + id % 28), QTime(0, 0)))});
        }
        connection->commit();
    }

    // Replaces the query of an earlier call, so a report still using that one must be gone by
    // then. The explicit order lets tests expect records by ascending ID.
    db::Query& openItems()
    {
        query = std::make_unique<db::Query>(nullptr, QStringLiteral("Data_Base"));
        query->setSql(QStringLiteral("select * from norva_fin.item order by id"));
        query->open();
        return *query;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Declared first and so destroyed last, after whatever still has files open in it.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Query> query;
};

TEST_F(RenderTest, PrintsHeaderColumnTitlesEveryRecordAndFooter)
{
    addItems(3);
    // Gives one record a time of day, so that both forms of a date, with and without the time,
    // appear in the same listing.
    connection->execute(QStringLiteral("UPDATE NORVA_FIN.ITEM SET DATA = :d WHERE ID = 2"),
                        {Value(QDateTime(QDate(2024, 5, 7), QTime(14, 30, 5)))});
    ItemReport report(&openItems());

    // The day is read before and after printing because the run may pass midnight; the print time
    // may then carry either day.
    const QDate before = QDate::currentDate();
    const PrintResult result = exportPdf(report, path(QStringLiteral("itens.pdf")));
    const QDate after = QDate::currentDate();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(test_support::pdfPageCount(path(QStringLiteral("itens.pdf"))), 1);

    const QString text = test_support::pdfText(path(QStringLiteral("itens.pdf")));
    for (const char* expected : {"Relação de Itens", "Código", "Nome", "Valor", "Data", "Emissão:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Values as the data layer writes them: shortest numbers, dd/mm/yyyy
    // dates with the time only when it is not midnight.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(1\s+ITEM 001\s+1,5\s+02/03/2024\n)"))))
        << text.toStdString();
    // Item 2 is worth 2 * 1.5 = 3 and prints without decimals. The line break in the pattern makes
    // the date and time the last thing on the line.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(2\s+ITEM 002\s+3\s+07/05/2024 14:30:05\n)"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(3\s+ITEM 003\s+4.5\s+04/03/2024\n)"))));
    EXPECT_LT(text.indexOf(QStringLiteral("ITEM 001")), text.indexOf(QStringLiteral("ITEM 003")));
    // With the multiline option the dollar sign matches at the end of any line, so the number must
    // be exactly 1 and not the start of a longer one.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(Página:\s+1\s*$)"),
                                                 QRegularExpression::MultilineOption)));
    const QString printedOn = QStringLiteral("(%1|%2)").arg(before.toString(QStringLiteral("dd/MM/yyyy")),
                                                           after.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(Emissão:\s+%1 \d\d:\d\d:\d\d)").arg(printedOn))))
        << text.toStdString();
}

TEST_F(RenderTest, LongDatasetRunsOverPagesWithHeaderAndFooterOnEach)
{
    // A page holds 946 / 20 = 47 whole rows, so these 99 rows fill two pages and leave 5 for a
    // third.
    const int rows = 2 * kRowsPerPage + 5;
    addItems(rows);
    ItemReport report(&openItems());

    const PrintResult result = exportPdf(report, path(QStringLiteral("longo.pdf")));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(test_support::pdfPageCount(path(QStringLiteral("longo.pdf"))), 3);

    const QStringList pages = test_support::pdfPages(path(QStringLiteral("longo.pdf")));
    // Stops the test here on a wrong count, since the loop below indexes three pages.
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Relação de Itens")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Código")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Emissão:")));
        EXPECT_TRUE(pages[page].contains(
            QRegularExpression(QStringLiteral(R"(Página:\s+%1\s*$)").arg(page + 1), QRegularExpression::MultilineOption)));
    }
    // Items 47 and 48 stand on either side of the first page break.
    const QString firstOnPage2 = QStringLiteral("ITEM %1").arg(kRowsPerPage + 1, 3, 10, QChar(u'0'));
    const QString lastOnPage1 = QStringLiteral("ITEM %1").arg(kRowsPerPage, 3, 10, QChar(u'0'));
    EXPECT_TRUE(pages[0].contains(lastOnPage1));
    EXPECT_FALSE(pages[0].contains(firstOnPage2));
    EXPECT_TRUE(pages[1].contains(firstOnPage2));
    // Exactly one hit for each name shows that no record is lost or printed twice where a page
    // ends.
    const QString all = pages.join(QString());
    for (int id = 1; id <= rows; ++id)
        EXPECT_EQ(all.count(QStringLiteral("ITEM %1").arg(id, 3, 10, QChar(u'0'))), 1) << id;
}

TEST_F(RenderTest, FooterStandsAtTheBottomOfTheLastPageToo)
{
    addItems(2);
    ItemReport report(&openItems());
    ASSERT_TRUE(exportPdf(report, path(QStringLiteral("curto.pdf"))).ok());

    const auto words = test_support::pdfWords(path(QStringLiteral("curto.pdf")));
    const auto* emissao = findWord(words, QStringLiteral("Emissão:"));
    ASSERT_NE(emissao, nullptr);
    // The footer starts 30 pixels above the bottom margin.
    const double footerTop = test_support::pdfPageSize(path(QStringLiteral("curto.pdf"))).height() - kMarginPoints
        - 30 * kPointsPerPixel;
    // The label sits 4 pixels into the footer. Heights count down from the top of the sheet, and
    // the 4 points of slack allow for the space between the label's top and its letters.
    EXPECT_NEAR(emissao->yMin, footerTop + 4 * kPointsPerPixel, 4);
}

// One combination of dataset state and the print-if-empty setting. Zero pages also means that no
// file may appear.
struct EmptyCase {
    const char* name;
    bool open;
    bool printIfEmpty;
    int pages;
};

class EmptyDataset : public RenderTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyDataset, PrintsOnlyWhenAskedTo)
{
    // The table is empty because this test never calls addItems.
    db::Query& items = openItems(); // no rows
    if (!GetParam().open)
        items.close();
    ItemReport report(&items);
    report.setPrintIfEmpty(GetParam().printIfEmpty);
    const QString file = path(QStringLiteral("vazio.pdf"));

    // The answer given before printing has to agree with what the export then does.
    EXPECT_EQ(willPrint(report), GetParam().pages > 0);
    const PrintResult result = exportPdf(report, file);
    // Having nothing to print counts as success, with zero pages, and not as an error.
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.pages, GetParam().pages);
    EXPECT_EQ(QFileInfo::exists(file), GetParam().pages > 0);
    if (GetParam().pages > 0) {
        const QString text = test_support::pdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Relação de Itens")));
        EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
        // An empty report shows its header and footer but no record. The search is case-sensitive,
        // so "Itens" in the title does not match.
        EXPECT_FALSE(text.contains(QStringLiteral("ITEM")));
    }
}

// The last argument names each case after its name field, which must therefore be unique and hold
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyDataset,
                         ::testing::Values(EmptyCase{"EmptySkipped", true, false, 0},
                                           EmptyCase{"EmptyPrinted", true, true, 1},
                                           EmptyCase{"ClosedSkipped", false, false, 0},
                                           EmptyCase{"ClosedPrinted", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, WithoutDatasetTheDetailBandPrintsOnce)
{
    // No dataset is not the same as an empty one: this prints a page without setPrintIfEmpty.
    ItemReport report(nullptr);
    const PrintResult result = exportPdf(report, path(QStringLiteral("sem.pdf")));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.pages, 1);
    EXPECT_TRUE(test_support::pdfText(path(QStringLiteral("sem.pdf"))).contains(QStringLiteral("Relação de Itens")));
}

// The expected sizes are A4 in points: 210 mm / 25.4 * 72 is 595.3, and 297 mm gives 841.9.
struct OrientationCase {
    QPageLayout::Orientation orientation;
    QSizeF pagePoints;
};

class Orientation : public RenderTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(Orientation, PageSizeFollowsAndTheTitleKeepsToTheRightEdge)
{
    addItems(1);
    ItemReport report(&openItems());
    report.setOrientation(GetParam().orientation);
    const QString file = path(QStringLiteral("orientacao.pdf"));
    ASSERT_TRUE(exportPdf(report, file).ok());

    const QSizeF size = test_support::pdfPageSize(file);
    EXPECT_NEAR(size.width(), GetParam().pagePoints.width(), 1);
    EXPECT_NEAR(size.height(), GetParam().pagePoints.height(), 1);
    const auto words = test_support::pdfWords(file);
    const auto* itens = findWord(words, QStringLiteral("Itens"));
    ASSERT_NE(itens, nullptr);
    // "Itens" is the title's last word, so its right end is the title's. On an upright page that
    // is 28.3 + 718 * 0.75, about 567 points.
    EXPECT_NEAR(itens->xMax, kMarginPoints + report.bandWidth() * kPointsPerPixel, 3);
    const auto* codigo = findWord(words, QStringLiteral("Código"));
    ASSERT_NE(codigo, nullptr);
    // The first column ends at pixel 61 in both orientations; a wider page moves only what is
    // aligned to the band.
    EXPECT_LT(codigo->xMax, kMarginPoints + 62 * kPointsPerPixel);
}

INSTANTIATE_TEST_SUITE_P(Cases, Orientation,
                         ::testing::Values(OrientationCase{QPageLayout::Portrait, QSizeF(595.3, 841.9)},
                                           OrientationCase{QPageLayout::Landscape, QSizeF(841.9, 595.3)}));

TEST_F(RenderTest, StretchingTextWrapsAndPushesTheNextRecordDown)
{
    addItems(2);
    const QStringList words = giveFirstItemALongName();
    ItemReport report(&openItems());
    report.nome->setStretch(true);
    const QString file = path(QStringLiteral("estica.pdf"));
    ASSERT_TRUE(exportPdf(report, file).ok());

    const auto found = test_support::pdfWords(file);
    // Starting values for a running maximum and minimum, each replaced by the first word found.
    double lastLine = 0;
    double firstLine = 1e9;
    for (const QString& word : words) {
        const auto* w = findWord(found, word);
        ASSERT_NE(w, nullptr) << word.toStdString();
        // The name column ends at 70 + 300 = 370 pixels; one point is allowed for rounding.
        EXPECT_LE(w->xMax, kMarginPoints + 370 * kPointsPerPixel + 1);
        lastLine = std::max(lastLine, w->yMax);
        firstLine = std::min(firstLine, w->yMin);
    }
    EXPECT_GT(lastLine - firstLine, 3 * 12.0); // several lines
    // "002" comes from the name of item 2 and so marks where the second record is printed.
    const auto* next = findWord(found, QStringLiteral("002"));
    ASSERT_NE(next, nullptr);
    // The whole band grew with the text; otherwise the second record would overprint the wrapped
    // lines.
    EXPECT_GT(next->yMin, lastLine);
}

TEST_F(RenderTest, TextThatDoesNotStretchIsCutAtItsWidth)
{
    addItems(1);
    const QStringList words = giveFirstItemALongName();
    ItemReport report(&openItems());
    const QString file = path(QStringLiteral("corta.pdf"));
    ASSERT_TRUE(exportPdf(report, file).ok());

    const auto found = test_support::pdfWords(file);
    EXPECT_NE(findWord(found, QStringLiteral("palavra1")), nullptr);
    // Without stretching, the text past the box is dropped and not wrapped, so the last word never
    // reaches the page.
    EXPECT_EQ(findWord(found, QStringLiteral("palavra30")), nullptr);
    const auto* valor = findWord(found, QStringLiteral("1,5"));
    ASSERT_NE(valor, nullptr);
    const auto* primeira = findWord(found, QStringLiteral("palavra1"));
    // The amount and the name share a top edge, so the long text did not alter the layout of its
    // record.
    EXPECT_NEAR(valor->yMin, primeira->yMin, 1); // still one line
}

// A column title longer than its label wraps inside it, the column-title
// band grows to its last line and the records start below it.
TEST_F(RenderTest, AStretchingLabelGrowsItsBand)
{
    addItems(1);
    ItemReport report(&openItems());
    // Found through the name addColumn gave it. The caption set below is far too long for the
    // 300-pixel label.
    auto* title = report.findBand(QStringLiteral("ColumnHeaderBand1"))->itemAs<Label>(QStringLiteral("TituloNOME"));
    const QString caption = QStringLiteral("Nome completo do item como o cadastro o registra, sem abreviar nada");
    title->setCaption(caption);
    title->setStretch(true);
    // The log has to exist before the export, as it collects the text while it is drawn. Its boxes
    // are in layout pixels, not in points.
    test_support::DrawnTextLog log;
    ASSERT_TRUE(exportPdf(report, path(QStringLiteral("titulo.pdf"))).ok());

    const auto lines = log.of(QStringLiteral("TituloNOME"));
    ASSERT_GE(lines.size(), 2u);
    // Joining the drawn lines must give back the caption, so wrapping neither loses nor repeats a
    // character.
    EXPECT_EQ(test_support::joined(lines), caption);
    for (const DrawnText& line : lines) {
        EXPECT_TRUE(test_support::standsInside(line, report.bandWidth())) << line.text.toStdString();
        EXPECT_GE(line.line.left(), 70 - 0.01);
        EXPECT_LE(line.line.right(), 370 + 0.01);
    }
    const auto record = log.of(QStringLiteral("CampoNOME"));
    ASSERT_EQ(record.size(), 1u);
    EXPECT_GE(record[0].box.top(), lines.back().line.bottom()) << "the record starts below the title's last line";
    // The band keeps the 2 pixels it had below the label (20 - 2 - 16).
    EXPECT_NEAR(record[0].box.top() - 1 - lines.back().line.bottom(), 2, 1);
}

// A text and the box it has to wrap in. The line count is a minimum because the exact number
// depends on the font, and right is the smaller of left + width and the band's 718 pixels.
struct WrapCase {
    const char* name;
    const char* text;
    int left;
    int width;
    int lines;   // at least
    int right;   // the line's characters end by here
};

class StretchingText : public RenderTest, public ::testing::WithParamInterface<WrapCase> {};

// Words wrap at blanks; a word wider than the whole box is broken inside
// it; a box that reaches past the band's edge wraps within the band.
TEST_P(StretchingText, DrawsEveryCharacterInsideItsBoxAndTheBand)
{
    const WrapCase& c = GetParam();
    addItems(1);
    // Needs no WHERE clause, since the table holds a single row.
    connection->execute(QStringLiteral("UPDATE NORVA_FIN.ITEM SET NOME = :n"), {Value(QString::fromUtf8(c.text))});
    ItemReport report(&openItems());
    report.nome->setGeometry(c.left, 1, c.width, 17);
    report.nome->setStretch(true);
    test_support::DrawnTextLog log;
    ASSERT_TRUE(exportPdf(report, path(QStringLiteral("quebra.pdf"))).ok());

    const auto lines = log.of(QStringLiteral("CampoNOME"));
    ASSERT_GE(lines.size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(test_support::joined(lines), QString::fromUtf8(c.text));
    for (const DrawnText& line : lines) {
        EXPECT_TRUE(test_support::standsInside(line, 718)) << line.text.toStdString();
        EXPECT_LE(line.line.right(), c.right + 0.01) << line.text.toStdString();
        // A line without width would mean that a break produced an empty line.
        EXPECT_GT(line.line.width(), 0) << line.text.toStdString();
    }
}

// The first two boxes end at 70 + 90 = 160. The last would end at 600 + 300 = 900, so the band's
// edge at 718 limits it instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, StretchingText,
    ::testing::Values(WrapCase{"AtBlanks", "primeira segunda terceira quarta quinta sexta", 70, 90, 3, 160},
                      WrapCase{"InsideALongWord", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 70, 90, 3,
                               160},
                      WrapCase{"PastTheRightMargin", "Compensação Financeira (Encontro de Contas)", 600, 300, 2, 718}),
    [](const auto& info) { return std::string(info.param.name); });

// Records of different heights: each stands whole on one page above the
// footer, and a record goes to the next page only when it would not fit.
TEST_F(RenderTest, ARecordThatGrowsPastTheFooterGoesWholeToTheNextPage)
{
    addItems(60);
    // One to seven words of a long name each: rows of one to several lines.
    const QStringList words = QStringLiteral("um dois tres quatro cinco seis sete").split(u' ');
    // The number of words is id % 7 + 1: item 1 gets two, item 6 all seven and item 7 one, so tall
    // and short records meet the page end in varying order.
    for (int id = 1; id <= 60; ++id) {
        connection->execute(QStringLiteral("UPDATE NORVA_FIN.ITEM SET NOME = :n WHERE ID = :id"),
                            {Value(words.mid(0, id % 7 + 1).join(u' ')), Value(id)});
    }
    ItemReport report(&openItems());
    // Only 80 pixels wide, so that the longer names need several lines.
    report.nome->setGeometry(70, 1, 80, 17);
    report.nome->setStretch(true);
    test_support::DrawnTextLog log;
    const PrintResult result = exportPdf(report, path(QStringLiteral("paginas.pdf")));
    ASSERT_TRUE(result.ok());

    // Each record's band, from the box of its code (top 1 in the band).
    struct RecordBand {
        int page;
        double top;
        double bottom;
        QString id;
    };
    std::vector<RecordBand> bands;
    // The code does not wrap, so it yields one entry for each record, and its box serves as the
    // measure of the record's band.
    for (const DrawnText& line : log.of(QStringLiteral("CampoID")))
        bands.push_back({line.page, line.box.top() - 1, line.box.bottom(), line.text});
    ASSERT_EQ(bands.size(), 60u);
    // The footer takes the last 30 pixels: 1046 - 30 = 1016 on an upright page.
    const double footerTop = report.pageHeight() - 30;
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(bands[i].id.toStdString());
        // Records come in query order, with none left out or repeated.
        EXPECT_EQ(bands[i].id, QString::number(i + 1));
        EXPECT_LE(bands[i].bottom, footerTop + 0.01);
        if (i + 1 == bands.size())
            break;
        if (bands[i + 1].page == bands[i].page) {
            // On the same page a record starts exactly where the one before it ends, with no gap
            // or overlap.
            EXPECT_NEAR(bands[i + 1].top, bands[i].bottom, 0.01);
        } else {
            // A break leads to the very next page, so no blank page comes between.
            EXPECT_EQ(bands[i + 1].page, bands[i].page + 1);
            // The break must have been needed: with one record ending at 990 and the next 40 high,
            // 1030 is past 1016. At 20 high it would end at 1010, and moving it would be wrong.
            EXPECT_GT(bands[i].bottom + (bands[i + 1].bottom - bands[i + 1].top), footerTop)
                << "the next record would have fitted";
        }
    }
    // Every line of a record's name lies within its own band.
    for (const DrawnText& line : log.of(QStringLiteral("CampoNOME")))
        EXPECT_LE(line.line.bottom(), line.box.bottom() + 0.01) << line.text.toStdString();
    EXPECT_EQ(result.pages, bands.back().page);
    // Guards the test itself: on a single page the break rules above would never have been tried.
    EXPECT_GT(result.pages, 1);
}

TEST_F(RenderTest, CursorIsRestoredAndHooksRunOncePerReportAndPerPage)
{
    // These 95 rows fill two pages and put a single record on the third.
    addItems(2 * kRowsPerPage + 1);
    db::Query& items = openItems();
    // Moves the cursor off the first record, so the check at the end can tell a restored cursor
    // from one left at either end.
    items.setRecNo(4);
    ItemReport report(&items);
    int reportHooks = 0;
    QList<int> headerHooks;
    report.beforePrint = [&](Report&) { ++reportHooks; };
    report.band(Band::Type::PageHeader)->beforePrint = [&](Band&) { headerHooks << items.recNo(); };
    int details = 0;
    report.detail->beforePrint = [&](Band&) {
        ++details;
        // Record numbers count from 0 and printing starts at the first record, not at the cursor:
        // the first call sees 0, the second 1.
        EXPECT_EQ(items.recNo(), details - 1); // the record being printed is current
    };

    const PrintResult result = exportPdf(report, path(QStringLiteral("cursor.pdf")));
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(reportHooks, 1);
    EXPECT_EQ(headerHooks.size(), 3);
    EXPECT_EQ(details, 2 * kRowsPerPage + 1);
    EXPECT_EQ(items.recNo(), 4);
}

TEST_F(RenderTest, AFileThatCannotBeWrittenIsReported)
{
    addItems(1);
    ItemReport report(&openItems());
    // The folder in this path is never created, so the file cannot be opened. The error has to
    // name the full path.
    const QString file = dir.filePath(QStringLiteral("nao-existe/itens.pdf"));
    const PrintResult result = exportPdf(report, file);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(file)) << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A disk that refuses bytes part way (full at the first write, or at a
// later one): no PDF, short or empty, is left, nor a hidden one, an older
// file of that name stays, and the user is told why in his words.
TEST_F(RenderTest, AFullDiskLeavesNoPdfAndSaysSo)
{
    // Forty rows still fit on one page but give the PDF enough content for the later of the two
    // faults to strike.
    addItems(40);
    ItemReport report(&openItems());
    const QString file = path(QStringLiteral("itens.pdf"));
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("listagem anterior");
    older.close();
    // With 0 the very first byte fails; with 2000 the disk fills after part of the PDF has been
    // accepted.
    for (const qint64 after : {qint64{0}, qint64{2000}}) {
        SCOPED_TRACE(after);
        // The fault is a global setting. Its destructor clears it even when an ASSERT leaves the
        // test early, so later tests can write files again.
        struct Fault {
            explicit Fault(qint64 bytes) { db::setOutputFaultForTests(ENOSPC, bytes); }
            ~Fault() { db::setOutputFaultForTests(0, 0); }
        } fault(after);
        const PrintResult result = exportPdf(report, file);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.error.startsWith(
            QStringLiteral("Não há espaço em disco para gravar o arquivo \"%1\"; nenhum arquivo foi gravado.").arg(file)))
            << result.error.toStdString();
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_EQ(older.readAll(), QByteArray("listagem anterior"));
        older.close();
        // Lists hidden files as well, to catch a temporary one left behind. The database does not
        // show up, because it lies in a subfolder and only files are listed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("itens.pdf")});
    }
}

TEST_F(RenderTest, PrinterInPdfModeGetsThePages)
{
    addItems(3);
    ItemReport report(&openItems());
    QPrinter printer(QPrinter::HighResolution);
    // Takes the path for real printers without needing one: the pages go through a QPrinter, which
    // writes them to a file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("impresso.pdf")));

    const PrintResult result = print(report, printer);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.pages, 1);
    const QString text = test_support::pdfText(path(QStringLiteral("impresso.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("ITEM 003")));
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Itens")));
}

TEST_F(RenderTest, ImagesAreDrawnStretchedIntoTheirBox)
{
    addItems(1);
    ItemReport report(&openItems());
    Image& logo = report.band(Band::Type::PageHeader)->add<Image>(QStringLiteral("QRImage1"));
    logo.setGeometry(2, 2, 146, 47);
    // The picture is tiny, 10 by 4, and of another shape than its box of 146 by 47, so it covers
    // the box only if it is stretched both ways.
    QImage picture(10, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    logo.setPicture(picture);
    const QString file = path(QStringLiteral("imagem.pdf"));
    ASSERT_TRUE(exportPdf(report, file).ok());

    // Page 1 as an image at 50 dots to the inch. The scale and margin below turn layout pixels
    // into dots of this image.
    const QImage page = test_support::pdfPageImage(file, 1, 50);
    ASSERT_FALSE(page.isNull());
    const double scale = 50.0 / 96;
    const double margin = 10 / 25.4 * 50;
    // Well inside the box: red; just right of it: white.
    const QPoint inside(int(margin + 75 * scale), int(margin + 25 * scale));
    // Pixel 75 is about the middle of the box. Drawn at its own size the picture would end near
    // pixel 12, and this point would be white.
    const QColor c = page.pixelColor(inside);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 60);
    // The box ends at 2 + 146 = 148 and the title lies far to the right, so nothing is drawn at
    // 160.
    const QPoint outside(int(margin + 160 * scale), int(margin + 25 * scale));
    EXPECT_EQ(page.pixelColor(outside), QColor(Qt::white));
}

// Runs on the same database fixture. Preview windows are modal, so these tests work them from a
// ModalDriverScope handler, which is given each dialog as it is shown.
class PreviewTest : public RenderTest {};

TEST_F(PreviewTest, ShowsThePagesMaximizedUnderTheReportsTitle)
{
    // One row more than a page holds, which makes the two pages expected in the window.
    addItems(kRowsPerPage + 1);
    ItemReport report(&openItems());
    report.setTitle(QStringLiteral("Listagem de Itens"));
    int shown = 0;
    ui::ModalDriverScope driver([&](QDialog& window) {
        ++shown;
        // Casting to a reference throws if some other dialog comes up, so the checks below cannot
        // run on the wrong window.
        auto& preview = dynamic_cast<PreviewWindow&>(window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Listagem de Itens"));
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.view()->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_EQ(preview.pageCount(), 2);
    });
    EXPECT_TRUE(preview(report));
    // The checks inside the handler prove nothing unless it ran; this count shows that it did,
    // once.
    EXPECT_EQ(shown, 1);
}

TEST_F(PreviewTest, WithoutATitleTheCaptionIsTheDefault)
{
    addItems(1);
    ItemReport report(&openItems());
    QString caption;
    ui::ModalDriverScope driver([&](QDialog& window) { caption = window.windowTitle(); });
    EXPECT_TRUE(preview(report));
    EXPECT_EQ(caption, QStringLiteral("Visualização de impressão"));
}

TEST_F(PreviewTest, NothingToPrintShowsNoWindow)
{
    ItemReport report(&openItems());
    int shown = 0;
    ui::ModalDriverScope driver([&](QDialog&) { ++shown; });
    // False tells the caller that nothing was shown. The handler count confirms that no empty
    // window flashed up.
    EXPECT_FALSE(preview(report));
    EXPECT_EQ(shown, 0);
}

TEST_F(PreviewTest, SaveWritesAPdfWhereTheUserChose)
{
    addItems(3);
    ItemReport report(&openItems());
    report.setTitle(QStringLiteral("Itens"));
    QString suggested;
    const QString chosen = path(QStringLiteral("salvo")); // no suffix: .pdf is added
    // Answers in place of the file dialog and keeps the name that was offered, which is built from
    // the report's title.
    SaveFileChooserScope chooser([&](QWidget*, const QString& offered) {
        suggested = offered;
        return chosen;
    });
    ui::ModalDriverScope driver([](QDialog& window) {
        // The button is found by its object name, so renaming it in the window breaks this lookup.
        window.findChild<QPushButton*>(QStringLiteral("B_SalvarPdf"))->click();
    });
    preview(report);

    EXPECT_TRUE(suggested.endsWith(QStringLiteral("Itens.pdf"))) << suggested.toStdString();
    ASSERT_TRUE(QFileInfo::exists(chosen + QStringLiteral(".pdf")));
    EXPECT_TRUE(test_support::pdfText(chosen + QStringLiteral(".pdf")).contains(QStringLiteral("ITEM 003")));
}

TEST_F(PreviewTest, SaveFailureIsShownAndGivingUpDoesNothing)
{
    addItems(1);
    ItemReport report(&openItems());
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope(prompts);
    // The first answer is empty, as when the user cancels; the second lies in a folder that does
    // not exist.
    QStringList answers{QString(), dir.filePath(QStringLiteral("nao-existe/x.pdf"))};
    SaveFileChooserScope chooser([&](QWidget*, const QString&) { return answers.takeFirst(); });
    ui::ModalDriverScope driver([](QDialog& window) {
        auto* save = window.findChild<QPushButton*>(QStringLiteral("B_SalvarPdf"));
        // Each click asks for a file name once and takes the next answer: first the cancelled one,
        // then the failing one.
        save->click();
        save->click();
    });
    preview(report);

    // Both answers were used, so the second click asked again after the first was given up.
    EXPECT_TRUE(answers.isEmpty());
    // One message for two attempts: cancelling stays silent and only the failed write is reported.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("nao-existe/x.pdf")));
}

TEST_F(PreviewTest, PrintAsksForThePrinterFirst)
{
    addItems(1);
    ItemReport report(&openItems());
    QStringList seen;
    ui::ModalDriverScope driver([&](QDialog& window) {
        seen << QString::fromLatin1(window.metaObject()->className());
        // The click below opens the print dialog while the preview is still up, so this handler is
        // entered a second time. Rejecting the dialog ends the attempt without printing.
        if (qobject_cast<QPrintDialog*>(&window)) {
            window.reject();
            // The print dialog has no such button, so going on would call click on a null pointer.
            return;
        }
        window.findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    });
    preview(report);
    // Exactly two windows, in this order: the preview, then the choice of printer, and no further
    // one after the refusal.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral("norva::report::PreviewWindow"));
    EXPECT_EQ(seen[1], QStringLiteral("QPrintDialog"));
}

} // namespace
