/*
 * Lays out a grid as a printed table on the default report page. The constructor reshapes the
 * inherited header and footer and adds two empty bands; CriaRelatorio sets the dataset and feeds
 * the visible columns one by one through AdicionaColuna to addListingColumn. A column becomes a
 * title and a cell that share left edge and width. Set the dataset first: a cell copies the
 * report's dataset pointer when it is created.
 */
#include "listagem.h"

#include "platform/report/layout.h"
#include "platform/ui/grid/data_grid.h"

namespace norva::framework {

using report::Band;
using report::DataText;
using report::Label;

namespace {

// The silver of the column titles' band.
const QColor kSilver(0xc0, 0xc0, 0xc0);

constexpr int kColumnGap = 10;

// The footer's right-hand items, which follow the page's right edge.
const QStringList kFooterRightItems{QStringLiteral("QRLabel5"), QStringLiteral("QRSysData1"),
                                      QStringLiteral("QRLabel6"), QStringLiteral("QRSysData2")};

void turnToLandscape(report::Report& listing)
{
    // Taken before the orientation changes; afterwards the old width is gone. If the band grows
    // from 718 to 1018, the listed footer items move 300 to the right.
    const int widthBefore = listing.bandWidth();
    listing.setOrientation(QPageLayout::Landscape);
    report::moveItems(listing, kFooterRightItems, listing.bandWidth() - widthBefore);
}

} // namespace

ListingBands addListingBands(report::Report& listing, int titleHeight, int detailHeight)
{
    // These two names are the only link to addListingColumn, which looks the bands up by them and
    // returns false when either is absent.
    Band& titles = listing.addBand(Band::Type::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    titles.setHeight(titleHeight);
    titles.setColor(kSilver);
    Band& detail = listing.addBand(Band::Type::Detail, QStringLiteral("DetailBand1"));
    detail.setHeight(detailHeight);
    detail.setColor(Qt::white);
    return {&titles, &detail};
}

bool addListingColumn(report::Report& listing, const ListingColumn& column)
{
    Band* titles = listing.findBand(QStringLiteral("ColumnHeaderBand1"));
    Band* detail = listing.findBand(QStringLiteral("DetailBand1"));
    if (!titles || !detail)
        return false;

    // Columns are placed from what the title band already holds, with no separate counter: an
    // empty band gives 1, a right-most edge of 81 gives 91.
    const int left = titles->items().empty() ? 1 : titles->rightMostEdge() + kColumnGap;
    Label& title = titles->add<Label>(QStringLiteral("QRLabel_") + column.field, column.title);
    title.setAutoSize(false);
    title.setGeometry(left, 2, column.width, titles->height() - 3);
    // Starts from the band's font, so the title differs from it only in weight.
    QFont bold = titles->font();
    bold.setBold(true);
    title.setFont(bold);
    title.setAlignment(column.titleAlignment);
    title.setTransparent(true);
    // A title or a value longer than its column wraps inside the column
    // and the band grows to the tallest, so nothing is cut.
    title.setStretch(true);

    DataText& cell = detail->add<DataText>(QStringLiteral("QRDBText_") + column.field);
    cell.setAutoSize(false);
    cell.setDataSet(listing.dataSet());
    cell.setDataField(column.field);
    // Copies the title's left edge and width, which keeps values under their heading; change the
    // column's geometry at the title.
    cell.setGeometry(title.left(), 0, title.width(), detail->height());
    cell.setAlignment(column.dataAlignment);
    cell.setAmount(column.amount);
    cell.setTransparent(true);
    cell.setStretch(true);

    // Turns at most once per report, since the footer items would otherwise be shifted a second
    // time.
    if (cell.right() > detail->width() && !listing.isLandscape())
        turnToLandscape(listing);
    // Compares with the width after a possible turn. Both halves must go: a title left behind
    // would print over no data and push the next column to the right. The page stays landscape
    // even when the column is dropped.
    if (cell.right() > detail->width()) {
        titles->remove(&title);
        detail->remove(&cell);
        return false;
    }
    return true;
}

TF_Listagem::TF_Listagem()
{
    QRBand2->setHeight(49);
    QRImage1->setHeight(41);
    QRShape1->setEnabled(false);

    QRShape2->setEnabled(false);
    QRBand4->setFrameTop(true);
    QRLabel4->setLeft(-2);
    QRLabel5->setLeft(435);
    QRSysData1->setLeft(496);
    QRLabel6->setLeft(624);
    QRSysData2->setLeft(676);
    QRSysData2->setWidth(42);
    // The page builder ties the page number to the band's edge. Here it keeps its explicit place
    // instead, ending at 676 + 42 = 718, and turnToLandscape moves it along with its label.
    QRSysData2->setAlignToBand(false);

    const ListingBands bands = addListingBands(*this, 18, 14);
    ColumnHeaderBand1 = bands.ColumnHeaderBand1;
    DetailBand1 = bands.DetailBand1;
    DetailBand1->setFont(QFont(QStringLiteral("Arial"), 9));
}

void TF_Listagem::CriaRelatorio(ui::DataGrid* Grid)
{
    db::Query* dataSet = Grid ? Grid->dataSet() : nullptr;
    setDataSet(dataSet);
    if (!dataSet)
        return;
    for (const ui::GridColumn& column : Grid->columns()) {
        if (!column.visible)
            continue;
        // A refused column does not end the loop; a narrower one after it may still fit.
        AdicionaColuna(
            {column.fieldName, column.title, column.width, column.titleAlignment, column.alignment, column.amount});
    }
}

bool TF_Listagem::AdicionaColuna(const ListingColumn& column)
{
    return addListingColumn(*this, column);
}

} // namespace norva::framework
