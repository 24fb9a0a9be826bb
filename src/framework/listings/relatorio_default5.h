#pragma once

// The second family of the suite's A4 report page: the same header and
// footer as TF_Relatorio_Default in another layout. Pages of this family
// print even over an empty dataset and preview under "Visualização".

#include "platform/report/renderer.h"
#include "platform/report/report.h"

class QWidget;

namespace norva::framework {

class TF_Relatorio_Default5 : public report::Report {
public:
    TF_Relatorio_Default5();

    report::Band* QRBand2;       // page header
    report::Image* QRImage1;     // company logo
    report::Label* QRLabel1;     // title
    report::Shape* QRShape2;     // line under the title
    report::Band* QRBand4;       // page footer
    report::Shape* ShapeRodape;  // line at the footer's top
    report::Label* QRLabel4;     // product line
    report::Label* QRLabel5;     // "Emissão:"
    report::SysData* QRSysData1; // print date and time
    report::Label* QRLabel6;     // "Página:"
    report::SysData* QRSysData2; // page number

    // Before the first page and before each page header: load the logo.
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();
};

} // namespace norva::framework
