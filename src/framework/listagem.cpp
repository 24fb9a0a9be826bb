/*
 * Turns a screen grid into a printed listing. The constructor adjusts the inherited page and adds
 * an empty title band and detail band; CriaRelatorio binds the dataset and hands the visible
 * columns, in grid order, to AdicionaColuna. The dataset must be set before columns are added,
 * because a data item takes it from the report at that moment.
 */
#include "listagem.h"

#include "platform/report/layout.h"
#include "platform/ui/data_grid.h"

namespace norva::framework {

using report::Band;
using report::DataText;
using report::Label;

namespace {

// The silver of the column titles' band.
const QColor kPrata(0xc0, 0xc0, 0xc0);

constexpr int kIntervalo = 10;

// The footer's right-hand items, which follow the page's right edge.
const QStringList kItensDireitaRodape{QStringLiteral("QRLabel5"), QStringLiteral("QRSysData1"),
                                      QStringLiteral("QRLabel6"), QStringLiteral("QRSysData2")};

void viraPaisagem(report::Report& relatorio)
{
    // Measured before the turn, because the footer items move by the difference: a band going from
    // 700 to 1000 shifts them 300 to the right.
    const int antes = relatorio.bandWidth();
    relatorio.setOrientation(QPageLayout::Landscape);
    report::moveItems(relatorio, kItensDireitaRodape, relatorio.bandWidth() - antes);
}

} // namespace

BandasListagem CriaBandasListagem(report::Report& relatorio, int alturaTitulos, int alturaDetalhe)
{
    // AdicionaColunaListagem finds both bands by these names, so a name changed here must change
    // there too.
    Band& titulos = relatorio.addBand(Band::Type::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    titulos.setHeight(alturaTitulos);
    titulos.setColor(kPrata);
    Band& detalhe = relatorio.addBand(Band::Type::Detail, QStringLiteral("DetailBand1"));
    detalhe.setHeight(alturaDetalhe);
    detalhe.setColor(Qt::white);
    return {&titulos, &detalhe};
}

bool AdicionaColunaListagem(report::Report& relatorio, const ColunaListagem& coluna)
{
    Band* titulos = relatorio.findBand(QStringLiteral("ColumnHeaderBand1"));
    Band* detalhe = relatorio.findBand(QStringLiteral("DetailBand1"));
    if (!titulos || !detalhe)
        return false;

    // The first column starts at 1; with a right-most edge of 101 the next one starts at 111.
    const int esquerda = titulos->items().empty() ? 1 : titulos->rightMostEdge() + kIntervalo;
    Label& titulo = titulos->add<Label>(QStringLiteral("QRLabel_") + coluna.campo, coluna.titulo);
    titulo.setAutoSize(false);
    // Starting at 2 with the height less 3 leaves one pixel free below: in a band of 18 the title
    // covers 2 to 17.
    titulo.setGeometry(esquerda, 2, coluna.largura, titulos->height() - 3);
    QFont negrito = titulos->font();
    negrito.setBold(true);
    titulo.setFont(negrito);
    titulo.setAlignment(coluna.alinhamentoTitulo);
    titulo.setTransparent(true);

    DataText& dado = detalhe->add<DataText>(QStringLiteral("QRDBText_") + coluna.campo);
    dado.setAutoSize(false);
    dado.setDataSet(relatorio.dataSet());
    dado.setDataField(coluna.campo);
    dado.setGeometry(titulo.left(), 0, titulo.width(), detalhe->height());
    dado.setAlignment(coluna.alinhamentoDado);
    dado.setTransparent(true);

    // The fit is tested on the item already placed. The landscape check keeps a second wide column
    // from turning the page, and moving the footer items, again.
    if (dado.right() > detalhe->width() && !relatorio.isLandscape())
        viraPaisagem(relatorio);
    // The width is read anew, as the turn may have made room. Title and value are removed
    // together, so no heading stays without data and the next column is placed as if this one had
    // never been tried.
    if (dado.right() > detalhe->width()) {
        titulos->remove(&titulo);
        detalhe->remove(&dado);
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
    QRSysData2->setAlignToBand(false);

    const BandasListagem bandas = CriaBandasListagem(*this, 18, 14);
    ColumnHeaderBand1 = bandas.ColumnHeaderBand1;
    DetailBand1 = bandas.DetailBand1;
    DetailBand1->setFont(QFont(QStringLiteral("Arial"), 9));
}

void TF_Listagem::CriaRelatorio(ui::DataGrid* Grid)
{
    db::Query* dataSet = Grid ? Grid->dataSet() : nullptr;
    setDataSet(dataSet);
    if (!dataSet)
        return;
    for (const ui::GridColumn& coluna : Grid->columns()) {
        if (!coluna.visible)
            continue;
        // The result is not used: a column that does not fit is skipped and the later, perhaps
        // narrower, ones are still tried.
        AdicionaColuna({coluna.fieldName, coluna.title, coluna.width, coluna.titleAlignment, coluna.alignment});
    }
}

bool TF_Listagem::AdicionaColuna(const ColunaListagem& coluna)
{
    return AdicionaColunaListagem(*this, coluna);
}

} // namespace norva::framework
