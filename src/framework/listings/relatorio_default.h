#pragma once

// The suite's A4 report page: the company logo and a title in the page
// header; the product line, the print date and time and the page number in
// the page footer. Pages of this family do not print over an empty dataset.

#include "platform/report/renderer.h"
#include "platform/report/report.h"

class QWidget;

namespace norva::framework {

class TF_Relatorio_Default : public report::Report {
public:
    TF_Relatorio_Default();

    report::Band* QRBand2;       // page header
    report::Image* QRImage1;     // company logo
    report::Label* QRLabel1;     // title
    report::Shape* QRShape1;     // line under the title
    report::Band* QRBand4;       // page footer
    report::Shape* QRShape2;     // line along the footer's top
    report::Label* QRLabel4;     // product line
    report::Label* QRLabel5;     // "Emissão:"
    report::SysData* QRSysData1; // print date and time
    report::Label* QRLabel6;     // "Página:"
    report::SysData* QRSysData2; // page number

    // Before the first page: loads the logo.
    void F_Relatorio_DefaultBeforePrint();
};

} // namespace norva::framework
