/*
 * Lays out the page header and footer of both report families with one routine. buildReportPage
 * picks the family's row from a constant table, applies its print settings, then adds the header
 * band with its items and the footer band with its items. It returns pointers to what it added,
 * which takeCommonItems and the page constructors copy into their members. Texts are stored
 * untranslated in the table and translated when a page is built.
 */
#include "report_page.h"

#include "carrega_logotipo.h"

#include "platform/report/layout.h"

#include <QCoreApplication>
#include <QRect>

namespace norva::framework {

namespace {

using report::addLabel;
using report::addLine;
using report::addSysData;
using report::Band;
using report::Image;
using report::SysData;

// A horizontal line: its name, where it starts and how long and thick it is.
struct Rule {
    // Becomes the item's name in the report; the families use different names for the same line,
    // so it belongs to the table.
    const char* name;
    // Positions may lie outside the band: the Default family's title line starts at -3 and its
    // footer line at -1.
    int left;
    int top;
    int width;
    int height;
};

// Where one family puts each item, in layout pixels.
struct PageLayout {
    // Designated initializers must follow the order of these fields, so moving one here means
    // moving it in both rows below.
    bool printIfEmpty;
    const char* previewTitle; // nullptr: none; marked for translation
    report::Report::OutputBin outputBin;

    QRect logo;
    int titleLeft;
    int titleTop;
    int titleWidth;
    // UTF-16 literal, because a QString cannot be part of a constexpr table; text() converts it.
    const char16_t* titleFont;
    Rule titleRule;

    int footerHeight;
    Rule footerRule;
    int footerTop; // of every text of the footer
    const char* productLine; // marked for translation
    int productLineLeft;
    // When true, the product line is also tied to the band's edge, besides having its left
    // position set.
    bool productLineAtBandEdge;
    int issuedLabelLeft;
    int issuedAtLeft;
    int issuedAtWidth;
    int pageLabelLeft;
    int pageNumberLeft;
    int pageNumberWidth;
};

// Rows stand in the order of PageFamily, whose value is the index; the compiler does not check
// that they match. A new family needs its row at the same position. In both rows the title ends at
// 718 (565 + 153 and 561 + 157), and so does the page number (688 + 30 and 672 + 46).
constexpr PageLayout kLayouts[] = {
    // PageFamily::Default
    {
        .printIfEmpty = false,
        .previewTitle = nullptr,
        .outputBin = report::Report::OutputBin::First,
        .logo = QRect(2, 2, 146, 47),
        .titleLeft = 565,
        .titleTop = 20,
        .titleWidth = 153,
        .titleFont = u"Tahoma",
        .titleRule = {"QRShape1", -3, 49, 746, 1},
        .footerHeight = 34,
        .footerRule = {"QRShape2", 0, -1, 718, 1},
        .footerTop = 4,
        .productLine = QT_TRANSLATE_NOOP("norva::framework::ReportPage", "NORVA - Sistemas Corporativos"),
        .productLineLeft = 2,
        .productLineAtBandEdge = false,
        .issuedLabelLeft = 425,
        .issuedAtLeft = 484,
        .issuedAtWidth = 120,
        .pageLabelLeft = 632,
        .pageNumberLeft = 688,
        .pageNumberWidth = 30,
    },
    // PageFamily::Default5
    {
        .printIfEmpty = true,
        .previewTitle = QT_TRANSLATE_NOOP("norva::framework::ReportPage", "Visualização"),
        .outputBin = report::Report::OutputBin::Automatic,
        .logo = QRect(4, 2, 145, 47),
        .titleLeft = 561,
        .titleTop = 26,
        .titleWidth = 157,
        .titleFont = u"Arial",
        .titleRule = {"QRShape2", 0, 49, 718, 1},
        .footerHeight = 33,
        .footerRule = {"ShapeRodape", 0, 4, 718, 3},
        .footerTop = 8,
        .productLine = QT_TRANSLATE_NOOP("norva::framework::ReportPage", " NORVA - Sistemas Corporativos"),
        .productLineLeft = 0,
        .productLineAtBandEdge = true,
        .issuedLabelLeft = 388,
        .issuedAtLeft = 446,
        .issuedAtWidth = 68,
        .pageLabelLeft = 624,
        .pageNumberLeft = 672,
        .pageNumberWidth = 46,
    },
};

QString text(const char16_t* characters)
{
    // Reads up to the terminating zero; a null pointer gives an empty string.
    return characters ? QString::fromUtf16(characters) : QString();
}

// A text of the table in the interface language; empty for none.
QString translated(const char* text)
{
    // The context must equal the one in the table's QT_TRANSLATE_NOOP marks. With a different one
    // the lookup finds no translation and the source text is shown.
    return text ? QCoreApplication::translate("norva::framework::ReportPage", text) : QString();
}

report::Shape& addRule(Band& band, const Rule& rule)
{
    return addLine(band, QString::fromLatin1(rule.name), rule.left, rule.top, rule.width, rule.height);
}

} // namespace

ReportPageItems buildReportPage(report::Report& page, PageFamily family)
{
    // A reference into the table, so nothing is copied. The family must be one of the enum's
    // values, as it indexes the array directly.
    const PageLayout& layout = kLayouts[static_cast<int>(family)];
    // Starts with null pointers, which the steps below replace one after another.
    ReportPageItems items{};

    page.setPrintIfEmpty(layout.printIfEmpty);
    page.setTitle(translated(layout.previewTitle));
    page.setOutputBin(layout.outputBin);

    items.header = &page.addBand(Band::Type::PageHeader, QStringLiteral("QRBand2"));
    // Leaves room under the logo: in both families it ends at 2 + 47 = 49, exactly where the title
    // line is drawn, and 6 pixels follow that line.
    items.header->setHeight(56);
    items.logo = &items.header->add<Image>(QStringLiteral("QRImage1"));
    items.logo->setGeometry(layout.logo.left(), layout.logo.top(), layout.logo.width(), layout.logo.height());
    items.logo->setStretch(true);
    // Sized like the logo's rectangle, so the page shows a box of the right shape until
    // CarregaLogotipo replaces it.
    items.logo->setPicture(placeholderLogo(layout.logo.width(), layout.logo.height()));
    items.title = &addLabel(*items.header, QStringLiteral("QRLabel1"), QCoreApplication::translate("norva::framework::ReportPage", "Título do Relatório"),
                            layout.titleLeft, layout.titleTop);
    items.title->setWidth(layout.titleWidth);
    items.title->setHeight(23);
    items.title->setAlignment(Qt::AlignRight);
    // Together with the right alignment this holds the title to the band's edge, whatever the
    // length of the text a caller puts in.
    items.title->setAlignToBand(true);
    items.title->setFont(QFont(text(layout.titleFont), 14));
    items.titleRule = &addRule(*items.header, layout.titleRule);

    items.footer = &page.addBand(Band::Type::PageFooter, QStringLiteral("QRBand4"));
    items.footer->setHeight(layout.footerHeight);
    items.footer->setFont(QFont(QStringLiteral("Arial"), 10));
    items.footerRule = &addRule(*items.footer, layout.footerRule);
    // One height for all five footer texts, which keeps them on a line.
    const int top = layout.footerTop;
    items.productLine = &addLabel(*items.footer, QStringLiteral("QRLabel4"), translated(layout.productLine),
                                  layout.productLineLeft, top);
    if (layout.productLineAtBandEdge)
        items.productLine->setAlignToBand(true);
    items.issuedLabel = &addLabel(*items.footer, QStringLiteral("QRLabel5"), QCoreApplication::translate("norva::framework::ReportPage", "Emissão:"),
                                  layout.issuedLabelLeft, top);
    items.issuedAt = &addSysData(*items.footer, QStringLiteral("QRSysData1"), SysData::Data::DateTime,
                                 layout.issuedAtLeft, top, layout.issuedAtWidth);
    items.pageLabel = &addLabel(*items.footer, QStringLiteral("QRLabel6"), QCoreApplication::translate("norva::framework::ReportPage", "Página:"),
                                layout.pageLabelLeft, top);
    items.pageNumber = &addSysData(*items.footer, QStringLiteral("QRSysData2"), SysData::Data::PageNumber,
                                   layout.pageNumberLeft, top, layout.pageNumberWidth);
    items.pageNumber->setAlignment(Qt::AlignRight);
    // Ties the number to the band's edge, so it need not stay at the left position from the table;
    // a listing that places it by hand has to switch this off.
    items.pageNumber->setAlignToBand(true);
    return items;
}

} // namespace norva::framework
