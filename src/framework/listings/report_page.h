#pragma once

// The header and footer the suite's two families of A4 report page share:
// the company logo, the title and a line under it in the page header; a
// line, the product line, the print date and time and the page number in
// the page footer. The families differ only in where these stand, so one
// builder lays out either from its row of a table of positions.

#include "platform/report/report.h"

namespace norva::framework {

enum class PageFamily {
    Default,  // TF_Relatorio_Default
    Default5, // TF_Relatorio_Default5
};

// The items the builder adds, in the order it adds them.
struct ReportPageItems {
    report::Band* header;        // QRBand2
    report::Image* logo;         // QRImage1
    report::Label* title;        // QRLabel1
    report::Shape* titleRule;    // line under the title
    report::Band* footer;        // QRBand4
    report::Shape* footerRule;   // line at the footer's top
    report::Label* productLine;  // QRLabel4
    report::Label* issuedLabel;  // QRLabel5, "Emissão:"
    report::SysData* issuedAt;   // QRSysData1
    report::Label* pageLabel;    // QRLabel6, "Página:"
    report::SysData* pageNumber; // QRSysData2
};

// Sets the page's print and preview settings and adds its page header and
// page footer bands as the family lays them out.
ReportPageItems buildReportPage(report::Report& page, PageFamily family);

// Points the members both families name alike at the built items; the two
// lines are named by each family in its own way.
template <typename Page>
void takeCommonItems(Page& page, const ReportPageItems& items)
{
    page.QRBand2 = items.header;
    page.QRImage1 = items.logo;
    page.QRLabel1 = items.title;
    page.QRBand4 = items.footer;
    page.QRLabel4 = items.productLine;
    page.QRLabel5 = items.issuedLabel;
    page.QRSysData1 = items.issuedAt;
    page.QRLabel6 = items.pageLabel;
    page.QRSysData2 = items.pageNumber;
}

} // namespace norva::framework
