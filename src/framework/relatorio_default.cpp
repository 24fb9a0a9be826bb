/*
 * Lays out the frame of a report page: a header with logo, title and line, and a footer with issue
 * time and page number. The constructor places everything at fixed positions and gives the image a
 * default logo; the beforePrint hook then passes that same image to CarregaLogotipo when the
 * report is about to print.
 */
#include "relatorio_default.h"

#include "carrega_logotipo.h"

#include "platform/report/layout.h"

namespace norva::framework {

using report::addLabel;
using report::addLine;
using report::addSysData;
using report::Band;
using report::Image;
using report::SysData;

TF_Relatorio_Default::TF_Relatorio_Default()
{
    setPrintIfEmpty(false);
    setOutputBin(OutputBin::First);

    QRBand2 = &addBand(Band::Type::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->setHeight(56);
    QRImage1 = &QRBand2->add<Image>(QStringLiteral("QRImage1"));
    QRImage1->setGeometry(2, 2, 146, 47);
    QRImage1->setStretch(true);
    // Asked for in the size of the image's own geometry; change the two together.
    QRImage1->setPicture(LogotipoPadrao(146, 47));
    QRLabel1 = &addLabel(*QRBand2, QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"), 565, 20);
    // 565 + 153 puts the right edge at 718, where the footer line and the page number (688 + 30)
    // end too.
    QRLabel1->setWidth(153);
    QRLabel1->setHeight(23);
    QRLabel1->setAlignment(Qt::AlignRight);
    QRLabel1->setAlignToBand(true);
    QRLabel1->setFont(QFont(QStringLiteral("Tahoma"), 14));
    // The line sits at 49, directly under the logo (top 2 + height 47).
    QRShape1 = &addLine(*QRBand2, QStringLiteral("QRShape1"), -3, 49, 746);

    QRBand4 = &addBand(Band::Type::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->setHeight(34);
    QRBand4->setFont(QFont(QStringLiteral("Arial"), 10));
    QRShape2 = &addLine(*QRBand4, QStringLiteral("QRShape2"), 0, -1, 718);
    QRLabel4 = &addLabel(*QRBand4, QStringLiteral("QRLabel4"), QStringLiteral("NORVA - Sistemas Corporativos"), 2, 4);
    QRLabel5 = &addLabel(*QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 425, 4);
    QRSysData1 = &addSysData(*QRBand4, QStringLiteral("QRSysData1"), SysData::Data::DateTime, 484, 4, 120);
    QRLabel6 = &addLabel(*QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 632, 4);
    QRSysData2 = &addSysData(*QRBand4, QStringLiteral("QRSysData2"), SysData::Data::PageNumber, 688, 4, 30);
    QRSysData2->setAlignment(Qt::AlignRight);
    QRSysData2->setAlignToBand(true);

    // The hook captures this, so it is valid only while the report object lives; assigning another
    // function to beforePrint drops the logo step.
    beforePrint = [this](report::Report&) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint()
{
    CarregaLogotipo(QRImage1);
}

} // namespace norva::framework
