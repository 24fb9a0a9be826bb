/*
 * Takes its header and footer from the shared page builder and swaps the placeholder for the real
 * logo when printing begins.
 */
#include "relatorio_default.h"

#include "carrega_logotipo.h"
#include "report_page.h"

namespace norva::framework {

TF_Relatorio_Default::TF_Relatorio_Default()
{
    const ReportPageItems items = buildReportPage(*this, PageFamily::Default);
    takeCommonItems(*this, items);
    QRShape1 = items.titleRule;
    QRShape2 = items.footerRule;

    // Captures this, so the report must not be moved or copied while the hook can run.
    beforePrint = [this](report::Report&) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint()
{
    CarregaLogotipo(QRImage1);
}

} // namespace norva::framework
