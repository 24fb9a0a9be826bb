/*
 * Lays out a page frame with a logo, title and line in the header, and issue time and page number
 * in the footer. The constructor sets a default logo and fixed positions, then installs two hooks,
 * one on the report and one on the header band. Both pass the same image to CarregaLogotipo, so
 * the logo step runs for the report and again for the band.
 */
#include "relatorio_default5.h"

#include "carrega_logotipo.h"

#include "platform/report/layout.h"

namespace norva::framework {

using report::addLabel;
using report::addLine;
using report::addSysData;
using report::Band;
using report::Image;
using report::SysData;

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    setPrintIfEmpty(true);
    setTitle(QStringLiteral("Visualização"));
    setOutputBin(OutputBin::Automatic);

    QRBand2 = &addBand(Band::Type::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->setHeight(56);
    QRImage1 = &QRBand2->add<Image>(QStringLiteral("QRImage1"));
    QRImage1->setGeometry(4, 2, 145, 47);
    QRImage1->setStretch(true);
    // The size repeats the width and height given to setGeometry; keep the two equal.
    QRImage1->setPicture(LogotipoPadrao(145, 47));
    QRLabel1 = &addLabel(*QRBand2, QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"), 561, 26);
    // 561 + 157 ends at 718, the width of both lines; the page number below ends there as well
    // (672 + 46).
    QRLabel1->setWidth(157);
    QRLabel1->setHeight(23);
    QRLabel1->setAlignment(Qt::AlignRight);
    QRLabel1->setAlignToBand(true);
    QRLabel1->setFont(QFont(QStringLiteral("Arial"), 14));
    QRShape2 = &addLine(*QRBand2, QStringLiteral("QRShape2"), 0, 49, 718);

    QRBand4 = &addBand(Band::Type::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->setHeight(33);
    QRBand4->setFont(QFont(QStringLiteral("Arial"), 10));
    ShapeRodape = &addLine(*QRBand4, QStringLiteral("ShapeRodape"), 0, 4, 718, 3);
    QRLabel4 = &addLabel(*QRBand4, QStringLiteral("QRLabel4"), QStringLiteral(" NORVA - Sistemas Corporativos"), 0, 8);
    QRLabel4->setAlignToBand(true);
    QRLabel5 = &addLabel(*QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 388, 8);
    QRSysData1 = &addSysData(*QRBand4, QStringLiteral("QRSysData1"), SysData::Data::DateTime, 446, 8, 68);
    QRLabel6 = &addLabel(*QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 624, 8);
    QRSysData2 = &addSysData(*QRBand4, QStringLiteral("QRSysData2"), SysData::Data::PageNumber, 672, 8, 46);
    QRSysData2->setAlignment(Qt::AlignRight);
    QRSysData2->setAlignToBand(true);

    beforePrint = [this](report::Report&) { QuickRepBeforePrint(); };
    // This hook belongs to the band, not the report, so replacing the report's beforePrint leaves
    // it in place. Both lambdas capture this and must not outlive the report.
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
