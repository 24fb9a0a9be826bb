// Building the listings' columns from a grid, and the company logo of the
// report pages, on a fresh demo database attached as the host attaches it.

#include "framework/listings/carrega_logotipo.h"
#include "framework/listings/listagem.h"
#include "framework/listings/listagem5.h"
#include "module/module_application.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "session/database_routines.h"
#include "session/datamodule_library.h"
#include "listing_fixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace norva;
using namespace norva::framework;
using norva::db::Value;
using norva::ui::GridColumn;
using norva::ui::GridFlavour;

namespace {

// Adds grids over a system table to the shared fixture. The three fields have different types,
// which the alignment tests need.
class ListingTest : public test_support::ListingFixture {
protected:
    // A grid of the given flavour over the database users: USER# (number),
    // NAME (text), CTIME (date and time).
    ui::DataGrid& usersGrid(GridFlavour flavour, std::vector<GridColumn> columns, bool open = true)
    {
        // With open set to false the query stays closed, so the grid has a dataset but no field
        // types to look up.
        return gridOver(QStringLiteral("select user#, name, ctime from sys.user$ order by user#"), flavour,
                        std::move(columns), open);
    }

    // Builds one column per width, all on the same text field, because the layout tests look at
    // positions and not at contents.
    ui::DataGrid& gridOfWidths(GridFlavour flavour, const std::vector<int>& widths)
    {
        std::vector<GridColumn> columns;
        for (size_t i = 0; i < widths.size(); ++i)
            columns.push_back(column(QStringLiteral("NAME"), QStringLiteral("Coluna %1").arg(i + 1), widths[i]));
        return usersGrid(flavour, columns);
    }

    static GridColumn column(const QString& field, const QString& title, int width, bool visible = true)
    {
        return test_support::gridColumn(field, title, width, visible);
    }
};

// Horizontal position and width of one item on a band, in the report's pixels.
struct Placed {
    int left;
    int width;
    // Lets EXPECT_EQ compare whole vectors of positions at once.
    bool operator==(const Placed&) const = default;
};

// Keeps the order of the band's items, so a comparison also checks the order of the columns.
std::vector<Placed> placed(const report::Band& band)
{
    std::vector<Placed> out;
    for (const auto& item : band.items())
        out.push_back({item->left(), item->width()});
    return out;
}

// Both listings, seen the same way by the tests of the column layout.
struct Variant {
    const char* name;
    // Creates the listing, fills it from the grid and hands it over as the base class, so one test
    // body serves both.
    std::function<std::unique_ptr<report::Report>(ui::DataGrid&)> build;
    std::vector<int> footerLefts; // QRLabel5, QRSysData1, QRLabel6, QRSysData2
};

// The items are looked up by name and used without a check, so both listings must contain all four
// names.
std::vector<int> footerLefts(const report::Report& report)
{
    std::vector<int> lefts;
    for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        lefts.push_back(report.findItem(QString::fromLatin1(name))->left());
    return lefts;
}

const Variant kVariants[] = {
    {"TF_Listagem",
     [](ui::DataGrid& grid) {
         auto listing = std::make_unique<TF_Listagem>();
         listing->CriaRelatorio(&grid);
         // The columns are already built when the listing is returned, so the tests inspect the
         // finished layout.
         return std::unique_ptr<report::Report>(std::move(listing));
     },
     {435, 496, 624, 676}},
    {"TF_Listagem5",
     [](ui::DataGrid& grid) {
         auto listing = std::make_unique<TF_Listagem5>();
         listing->CriaRelatorio(&grid);
         return std::unique_ptr<report::Report>(std::move(listing));
     },
     {393, 451, 624, 672}},
};

class ColumnLayout : public ListingTest, public ::testing::WithParamInterface<Variant> {
protected:
    // The portrait positions shifted by a distance. Turning the page widens the band from 718 to
    // 1046, so the footer moves by 328; TF_Listagem's 435, for example, becomes 763.
    std::vector<int> moved(int distance) const
    {
        std::vector<int> lefts = GetParam().footerLefts;
        for (int& left : lefts)
            left += distance;
        return lefts;
    }
};

TEST_P(ColumnLayout, ColumnsThatFitTheWidthKeepThePortraitPage)
{
    // 1 + 300 + 10 + 200 + 10 + 197 = 718, the band's width.
    auto listing = GetParam().build(gridOfWidths(GridFlavour::DataGrid, {300, 200, 197}));

    EXPECT_FALSE(listing->isLandscape());
    const auto* titles = listing->findBand(QStringLiteral("ColumnHeaderBand1"));
    const auto* detail = listing->findBand(QStringLiteral("DetailBand1"));
    // Each column starts 10 pixels after the end of the one before: 1 + 300 + 10 = 311, then 311 +
    // 200 + 10 = 521. The last ends exactly at 718, which still counts as fitting.
    const std::vector<Placed> expected{{1, 300}, {311, 200}, {521, 197}};
    EXPECT_EQ(placed(*titles), expected);
    EXPECT_EQ(placed(*detail), expected);
    EXPECT_EQ(footerLefts(*listing), GetParam().footerLefts);
}

TEST_P(ColumnLayout, FirstColumnPastTheWidthTurnsThePageOnceAndMovesTheFooter)
{
    // The third column is one pixel wider than in the fitting case and would end at 719, which
    // turns the page. The fourth then runs from 729 to 1029, inside 1046.
    auto listing = GetParam().build(gridOfWidths(GridFlavour::DataGrid, {300, 200, 198, 300}));

    EXPECT_TRUE(listing->isLandscape());
    EXPECT_EQ(listing->bandWidth(), 1046);
    EXPECT_EQ(listing->findBand(QStringLiteral("DetailBand1"))->width(), 1046);
    const std::vector<Placed> expected{{1, 300}, {311, 200}, {521, 198}, {729, 300}};
    EXPECT_EQ(placed(*listing->findBand(QStringLiteral("DetailBand1"))), expected);
    // Shifted by 328 a single time, although the fourth column also lies beyond the portrait
    // width.
    EXPECT_EQ(footerLefts(*listing), moved(328));
}

TEST_P(ColumnLayout, AColumnWiderThanLandscapeIsLeftOutAndLaterOnesStillFit)
{
    // The second column would run from 211 to 1311, too far even for landscape, so it is dropped,
    // but the page stays turned. The third takes the free place at 211 and ends at 511. The fourth
    // would reach 1421 and is dropped too.
    auto listing = GetParam().build(gridOfWidths(GridFlavour::DataGrid, {200, 1100, 300, 900}));

    EXPECT_TRUE(listing->isLandscape());
    const std::vector<Placed> expected{{1, 200}, {211, 300}};
    EXPECT_EQ(placed(*listing->findBand(QStringLiteral("ColumnHeaderBand1"))), expected);
    EXPECT_EQ(placed(*listing->findBand(QStringLiteral("DetailBand1"))), expected);
    // Two columns overran the width, yet the footer has moved only once.
    EXPECT_EQ(footerLefts(*listing), moved(328));
}

TEST_P(ColumnLayout, AGridWithoutADatasetGivesNoColumns)
{
    ui::DataGrid bare(GridFlavour::DataGrid);
    // The grid does define a column that would fit, so the empty bands come from the missing
    // dataset and not from a lack of columns.
    bare.setColumns({column(QStringLiteral("NAME"), QStringLiteral("Nome"), 100)});
    auto listing = GetParam().build(bare);

    EXPECT_EQ(listing->dataSet(), nullptr);
    EXPECT_TRUE(listing->findBand(QStringLiteral("ColumnHeaderBand1"))->items().empty());
    EXPECT_TRUE(listing->findBand(QStringLiteral("DetailBand1"))->items().empty());
    EXPECT_FALSE(listing->isLandscape());
}

TEST_P(ColumnLayout, ColumnsReadTheGridsDatasetAndTitles)
{
    auto listing = GetParam().build(
        usersGrid(GridFlavour::DataGrid, {column(QStringLiteral("USER#"), QStringLiteral("Código"), 60),
                                          column(QStringLiteral("NAME"), QStringLiteral("Usuário"), 120)}));

    // The same query object that the grid shows, not a copy, so the listing prints what the grid
    // has open.
    EXPECT_EQ(listing->dataSet(), query.get());
    const auto& titles = listing->findBand(QStringLiteral("ColumnHeaderBand1"))->items();
    const auto& data = listing->findBand(QStringLiteral("DetailBand1"))->items();
    // Both sizes are asserted because the second item of each band is accessed below.
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_EQ(data.size(), 2u);
    // The cast is unchecked: it relies on the title band holding labels, as the detail band holds
    // data texts.
    const auto& title = static_cast<const report::Label&>(*titles[1]);
    EXPECT_EQ(title.caption(), QStringLiteral("Usuário"));
    EXPECT_TRUE(title.transparent());
    // With automatic sizing the item would take its width from the text, and the column would lose
    // the grid's width.
    EXPECT_FALSE(title.autoSize());
    // The font is optional. It has to be present before it is read, which means that the title
    // carries a font of its own.
    ASSERT_TRUE(title.font().has_value());
    EXPECT_TRUE(title.font()->bold());
    const auto& cell = static_cast<const report::DataText&>(*data[1]);
    EXPECT_EQ(cell.dataField(), QStringLiteral("NAME"));
    EXPECT_EQ(cell.dataSet(), query.get());
    EXPECT_FALSE(cell.autoSize());
}

INSTANTIATE_TEST_SUITE_P(Listings, ColumnLayout, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// Which columns each listing takes from each kind of grid, and how it
// aligns them.
struct FlavourCase {
    const char* name;
    bool listing5;
    GridFlavour flavour;
    // The fields expected on the listing, in order. The two alignment lists run parallel to it,
    // one entry per field.
    QStringList fields;
    std::vector<Qt::Alignment> titleAlignments;
    std::vector<Qt::Alignment> dataAlignments;
};

class ColumnsByFlavour : public ListingTest, public ::testing::WithParamInterface<FlavourCase> {};

TEST_P(ColumnsByFlavour, TakesAndAlignsColumnsAsTheGridKindSays)
{
    // The grid's own alignments are deliberately unusual: only TF_Listagem
    // takes them.
    GridColumn code = column(QStringLiteral("USER#"), QStringLiteral("Código"), 60);
    code.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    code.titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Hidden in the grid. TF_Listagem and the banded view leave this column out, while
    // TF_Listagem5 still takes it from a DataGrid or a TableView.
    GridColumn name = column(QStringLiteral("NAME"), QStringLiteral("Usuário"), 120, false);
    GridColumn created = column(QStringLiteral("CTIME"), QStringLiteral("Criado em"), 140);
    created.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    created.titleAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    ui::DataGrid& g = usersGrid(GetParam().flavour, {code, name, created});

    const std::unique_ptr<report::Report> listing = test_support::buildListing(GetParam().listing5, g);

    const auto& titles = listing->findBand(QStringLiteral("ColumnHeaderBand1"))->items();
    const auto& data = listing->findBand(QStringLiteral("DetailBand1"))->items();
    // Checked first, since the loop uses the same index for the fields and for both alignment
    // lists.
    ASSERT_EQ(data.size(), static_cast<size_t>(GetParam().fields.size()));
    ASSERT_EQ(titles.size(), data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<const report::DataText&>(*data[i]).dataField(), GetParam().fields[int(i)]);
        // The grid's flags include vertical centring, but the expected values are purely
        // horizontal, so the vertical part must not reach the report.
        EXPECT_EQ(titles[i]->alignment(), GetParam().titleAlignments[i]);
        EXPECT_EQ(data[i]->alignment(), GetParam().dataAlignments[i]);
    }
}

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;
constexpr Qt::Alignment C = Qt::AlignHCenter;

// TF_Listagem copies the grid: USER# has its title left and its data centred, CTIME the reverse.
// TF_Listagem5 ignores those settings and goes by field type: from a DataGrid only the number
// stands right, from the two views text and date-time do as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsByFlavour,
    ::testing::Values(
        FlavourCase{"Listagem_DataGrid", false, GridFlavour::DataGrid, {"USER#", "CTIME"}, {L, C}, {C, L}},
        FlavourCase{"Listagem5_DataGrid", true, GridFlavour::DataGrid, {"USER#", "NAME", "CTIME"}, {R, L, L}, {R, L, L}},
        FlavourCase{"Listagem5_TableView", true, GridFlavour::TableView, {"USER#", "NAME", "CTIME"}, {R, R, R}, {R, R, R}},
        FlavourCase{"Listagem5_BandedView", true, GridFlavour::BandedTableView, {"USER#", "CTIME"}, {R, R}, {R, R}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListingTest, WithTheDatasetClosedOrTheFieldMissingColumnsAlignLeft)
{
    // From a TableView this numeric column would stand right if the query were open, so the left
    // alignment shows the fallback.
    ui::DataGrid& closed = usersGrid(GridFlavour::TableView,
                                     {column(QStringLiteral("USER#"), QStringLiteral("Código"), 60)}, false);
    TF_Listagem5 fromClosed;
    fromClosed.CriaRelatorio(&closed);
    ASSERT_EQ(fromClosed.DetailBand1->items().size(), 1u);
    EXPECT_EQ(fromClosed.DetailBand1->items()[0]->alignment(), Qt::Alignment(Qt::AlignLeft));

    // Here the query is open but has no such field. The column is kept, aligned left, instead of
    // being dropped.
    ui::DataGrid& missing = usersGrid(GridFlavour::TableView,
                                      {column(QStringLiteral("NAO_EXISTE"), QStringLiteral("?"), 60)});
    TF_Listagem5 fromMissing;
    fromMissing.CriaRelatorio(&missing);
    ASSERT_EQ(fromMissing.DetailBand1->items().size(), 1u);
    EXPECT_EQ(fromMissing.DetailBand1->items()[0]->alignment(), Qt::Alignment(Qt::AlignLeft));
}

struct TypeCase {
    db::FieldType type;
    // Expected answer for a DataGrid.
    bool dataGrid;
    // Expected answer for both TableView and BandedTableView, which have to agree for each type.
    bool views;
};

TEST(AlignsRight, NumbersAlwaysTextAndDateTimeOnlyFromViews)
{
    // Date and Time stay left even in the views, although DateTime stands right there; the three
    // must not be treated as one group.
    const TypeCase cases[] = {
        {db::FieldType::SmallInt, true, true}, {db::FieldType::Integer, true, true},
        {db::FieldType::Word, true, true},     {db::FieldType::Float, true, true},
        {db::FieldType::Currency, true, true}, {db::FieldType::BCD, true, true},
        {db::FieldType::LargeInt, true, true}, {db::FieldType::String, false, true},
        {db::FieldType::DateTime, false, true}, {db::FieldType::Date, false, false},
        {db::FieldType::Time, false, false},   {db::FieldType::Boolean, false, false},
        {db::FieldType::Memo, false, false},   {db::FieldType::Blob, false, false},
        {db::FieldType::Unknown, false, false},
    };
    for (const TypeCase& c : cases) {
        // Adds the type's number to a failure message, since the loop runs through them in a
        // single test.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(TF_Listagem5::alignsRight(GridFlavour::DataGrid, c.type), c.dataGrid);
        EXPECT_EQ(TF_Listagem5::alignsRight(GridFlavour::TableView, c.type), c.views);
        EXPECT_EQ(TF_Listagem5::alignsRight(GridFlavour::BandedTableView, c.type), c.views);
    }
}

// The logo: read once per report object, none for a company without one.
class LogoTest : public ListingTest {
protected:
    // Stores a PNG of one solid colour as the company's logo, so that a single pixel is enough to
    // recognise it later.
    void setLogo(int company, const QColor& colour)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        host.connection->execute(QStringLiteral("update norva_fis.empresa set logotipo = :l where codigo_empresa = :c"),
                                 {Value::blob(bytes), Value(company)});
    }

    static QRgb centre(const report::Image& image)
    {
        const QImage& picture = image.picture();
        // The middle pixel stands for the whole picture, which works because setLogo fills it with
        // one colour. The picture must not be null.
        return picture.pixel(picture.width() / 2, picture.height() / 2);
    }
};

TEST_F(LogoTest, LoadsTheCompanysLogoOncePerReportObject)
{
    TF_Listagem5 first;
    // A new listing already carries a picture, so a picture that is not null proves nothing about
    // loading. The tag does: 0 before the logo has been looked up, 1 after.
    const QImage placeholder = first.QRImage1->picture();
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_EQ(first.QRImage1->tag(), 0);

    CarregaLogotipo(first.QRImage1);
    // Read separately and before the database changes, as the reference for the picture that the
    // listing must keep.
    const std::unique_ptr<QImage> logo = session::LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(first.QRImage1->tag(), 1);
    EXPECT_EQ(first.QRImage1->picture(), *logo);

    setLogo(1, Qt::red);
    // Both handlers run before printing, and either could load the logo. With the red one now
    // stored, neither may replace the picture already loaded.
    first.QuickRepBeforePrint();
    first.QRBand2BeforePrint();
    EXPECT_EQ(first.QRImage1->picture(), *logo);

    // A separate report object with its own image, so it reads the logo afresh and gets the red
    // one.
    TF_Listagem second;
    second.F_Relatorio_DefaultBeforePrint();
    EXPECT_EQ(centre(*second.QRImage1), QColor(Qt::red).rgb());
}

TEST_F(LogoTest, ACompanyWithoutALogoGetsNoPicture)
{
    module::DataModule_Library->SetEmpresa(2);
    TF_Listagem listing;
    // Makes sure that there is a placeholder to remove; without it the null check below would
    // prove nothing.
    ASSERT_FALSE(listing.QRImage1->picture().isNull());
    listing.F_Relatorio_DefaultBeforePrint();
    EXPECT_TRUE(listing.QRImage1->picture().isNull());
    // The tag is set even though no logo was found, so the lookup counts as done for this report.
    EXPECT_EQ(listing.QRImage1->tag(), 1);
}

TEST_F(LogoTest, ADisabledImageIsLeftAlone)
{
    TF_Listagem listing;
    const QImage placeholder = listing.QRImage1->picture();
    listing.QRImage1->setEnabled(false);
    CarregaLogotipo(listing.QRImage1);
    // The tag stays 0, so the image is not marked as loaded and keeps its placeholder.
    EXPECT_EQ(listing.QRImage1->tag(), 0);
    EXPECT_EQ(listing.QRImage1->picture(), placeholder);
}

TEST_F(LogoTest, ALogoThatCannotBeReadLeavesThePageWithoutOne)
{
    // The column is filled, but with bytes that are no image. This takes a different path from a
    // company without a logo and must end the same way.
    host.connection->execute(QStringLiteral("update norva_fis.empresa set logotipo = :l where codigo_empresa = 1"),
                             {Value::blob(QByteArray("não é uma imagem"))});
    TF_Listagem5 listing;
    listing.QuickRepBeforePrint();
    // The placeholder has to go as well, or it would be printed in place of the unreadable logo.
    EXPECT_TRUE(listing.QRImage1->picture().isNull());
}

} // namespace
