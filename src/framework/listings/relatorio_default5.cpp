/*
 * Builds the page from the shared layout and loads the logo from two print hooks.
 */
#include "relatorio_default5.h"

#include "carrega_logotipo.h"
#include "report_page.h"

namespace norva::framework {

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    const ReportPageItems items = buildReportPage(*this, PageFamily::Default5);
    takeCommonItems(*this, items);
    // QRShape2 is the title's line here, but the footer's line in TF_Relatorio_Default.
    QRShape2 = items.titleRule;
    ShapeRodape = items.footerRule;

    beforePrint = [this](report::Report&) { QuickRepBeforePrint(); };
    // Costs nothing on later pages: the image's tag makes repeated loads return at once.
    QRBand2->beforePrint = [this](report::Band&) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    CarregaLogotipo(QRImage1);
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    CarregaLogotipo(QRImage1);
}

} // namespace norva::framework
