// The band model: page geometry, bands and their items, fonts.

#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace norva::report;

namespace {

// Expected sizes for one orientation. A4 is 210 x 297 mm, so 10 mm margins leave 190 x 277 mm; at
// 96 pixels per 25.4 mm that is 718.1 x 1046.9, and the tests expect the whole parts, 718 and
// 1046.
struct Geometry {
    QPageLayout::Orientation orientation;
    int bandWidth;
    int pageHeight;
};

class PageGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(PageGeometry, BandsSpanThePrintableAreaOfA4InsideTenMillimetreMargins)
{
    Report report;
    // The band is added before the orientation is set, so its width has to follow the report's
    // page instead of staying as it was when the band was made.
    Band& band = report.addBand(Band::Type::Detail, QStringLiteral("DetailBand1"));
    report.setOrientation(GetParam().orientation);
    EXPECT_EQ(report.bandWidth(), GetParam().bandWidth);
    EXPECT_EQ(band.width(), GetParam().bandWidth);
    EXPECT_EQ(report.pageHeight(), GetParam().pageHeight);
    EXPECT_EQ(report.pageLayout().orientation(), GetParam().orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PageGeometry,
                         ::testing::Values(Geometry{QPageLayout::Portrait, 718, 1046},
                                           Geometry{QPageLayout::Landscape, 1046, 718}));

TEST(PageSetup, WiderMarginsNarrowTheBands)
{
    Report report;
    // QMarginsF takes left, top, right, bottom: 210 - 20 - 20 leaves the 170 mm expected below.
    report.setMargins(QMarginsF(20, 10, 20, 10));
    EXPECT_EQ(report.bandWidth(), layoutPixels(170));
    // One inch is 96 pixels. This pins the scale itself, since the check above uses layoutPixels
    // on its expected side.
    EXPECT_EQ(layoutPixels(25.4), 96);
}

TEST(Bands, FoundByTypeAndByName)
{
    Report report;
    Band& header = report.addBand(Band::Type::PageHeader, QStringLiteral("QRBand2"));
    Band& footer = report.addBand(Band::Type::PageFooter, QStringLiteral("QRBand4"));
    // Compared by address: the reference returned for the header must still be good after a second
    // band was added.
    EXPECT_EQ(report.band(Band::Type::PageHeader), &header);
    EXPECT_EQ(report.band(Band::Type::PageFooter), &footer);
    EXPECT_EQ(report.band(Band::Type::Detail), nullptr);
    EXPECT_EQ(report.findBand(QStringLiteral("QRBand4")), &footer);
    EXPECT_EQ(report.findBand(QStringLiteral("QRBand9")), nullptr);
}

TEST(Bands, ItemsAreFoundByNameAndKind)
{
    Report report;
    Band& header = report.addBand(Band::Type::PageHeader, QStringLiteral("QRBand2"));
    Band& footer = report.addBand(Band::Type::PageFooter, QStringLiteral("QRBand4"));
    Label& title = header.add<Label>(QStringLiteral("QRLabel1"), QStringLiteral("Título"));
    SysData& page = footer.add<SysData>(QStringLiteral("QRSysData2"), SysData::Data::PageNumber);

    EXPECT_EQ(header.item(QStringLiteral("QRLabel1")), &title);
    EXPECT_EQ(header.itemAs<Label>(QStringLiteral("QRLabel1")), &title);
    // The name matches but the kind does not, which gives null rather than a wrongly cast pointer.
    EXPECT_EQ(header.itemAs<Image>(QStringLiteral("QRLabel1")), nullptr);
    // A band looks only among its own items; the report's findItem below searches across the
    // bands.
    EXPECT_EQ(header.item(QStringLiteral("QRSysData2")), nullptr);
    EXPECT_EQ(report.findItem(QStringLiteral("QRSysData2")), &page);
    EXPECT_EQ(report.findItem(QStringLiteral("QRLabel7")), nullptr);
}

TEST(Bands, RightMostEdgeFollowsAddedAndRemovedItems)
{
    Report report;
    Band& band = report.addBand(Band::Type::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    EXPECT_EQ(band.rightMostEdge(), 0);

    Label& wide = band.add<Label>(QStringLiteral("A"));
    wide.setGeometry(1, 0, 300, 17);
    Label& narrow = band.add<Label>(QStringLiteral("B"));
    narrow.setGeometry(100, 0, 20, 17);
    // The edge is the largest left + width, not that of the last item: 1 + 300 = 301 beats 100 +
    // 20 = 120.
    EXPECT_EQ(band.rightMostEdge(), 301);

    band.remove(&wide);
    EXPECT_EQ(band.items().size(), 1u);
    EXPECT_EQ(band.rightMostEdge(), 120);
    EXPECT_EQ(band.item(QStringLiteral("A")), nullptr);

    // This label was never added to the band, so removing it must leave the remaining item alone.
    Label stranger(QStringLiteral("C"));
    band.remove(&stranger);
    EXPECT_EQ(band.items().size(), 1u);
}

TEST(Fonts, AnItemPrintsInItsOwnFontElseItsBandsElseTheReports)
{
    Report report;
    report.setFont(QFont(QStringLiteral("Arial"), 10));
    Band& band = report.addBand(Band::Type::Detail, QStringLiteral("DetailBand1"));
    Label& label = band.add<Label>(QStringLiteral("QRLabel1"));

    EXPECT_EQ(band.fontOf(label).pointSize(), 10);
    // Set after the label was added: the font is looked up when asked for, not fixed when the item
    // joins the band.
    band.setFont(QFont(QStringLiteral("Arial"), 9));
    EXPECT_EQ(band.fontOf(label).pointSize(), 9);
    label.setFont(QFont(QStringLiteral("Tahoma"), 14));
    EXPECT_EQ(band.fontOf(label).pointSize(), 14);
    EXPECT_EQ(band.fontOf(label).family(), QStringLiteral("Tahoma"));
}

TEST(Items, AlignmentKeepsOnlyTheHorizontalPart)
{
    Label label(QStringLiteral("QRLabel1"));
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(label.alignment(), Qt::Alignment(Qt::AlignRight));
}

} // namespace
