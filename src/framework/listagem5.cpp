/*
 * Builds a listing from a grid whose kind decides which columns are taken and how they align. The
 * constructor prepares the page and its two bands; CriaRelatorio then looks up the type of a
 * column's field, turns it into an alignment through AlinhaADireita and adds the column.
 */
#include "listagem5.h"

#include "platform/ui/data_grid.h"

namespace norva::framework {

namespace {

// The field's type; unknown (so left-aligned) when the dataset is closed or
// has no such field.
db::FieldType tipoDoCampo(db::Query* dataSet, const QString& campo)
{
    if (!dataSet || !dataSet->active())
        return db::FieldType::Unknown;
    const db::Field* field = dataSet->findField(campo);
    return field ? field->dataType() : db::FieldType::Unknown;
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    QRBand2->setHeight(66);
    QRImage1->setHeight(61);
    QRLabel1->setTop(40);
    QRShape2->setEnabled(false);

    ShapeRodape->setEnabled(false);
    QRBand4->setFrameTop(true);
    // Moves everything the footer holds at this point to one height, whatever its kind.
    for (const auto& item : QRBand4->items())
        item->setTop(4);
    QRLabel5->setLeft(393);
    QRSysData1->setLeft(451);

    const BandasListagem bandas = CriaBandasListagem(*this, 20, 17);
    ColumnHeaderBand1 = bandas.ColumnHeaderBand1;
    DetailBand1 = bandas.DetailBand1;
}

bool TF_Listagem5::AlinhaADireita(ui::GridFlavour flavour, db::FieldType tipo)
{
    if (db::isNumericType(tipo))
        return true;
    // Past this line only non-numeric fields remain. A String field is therefore left-aligned in a
    // DataGrid but right-aligned in the other flavours.
    if (flavour == ui::GridFlavour::DataGrid)
        return false;
    return tipo == db::FieldType::String || tipo == db::FieldType::DateTime;
}

void TF_Listagem5::CriaRelatorio(ui::DataGrid* Grid)
{
    db::Query* dataSet = Grid ? Grid->dataSet() : nullptr;
    setDataSet(dataSet);
    if (!dataSet)
        return;
    const ui::GridFlavour flavour = Grid->flavour();
    // Hidden columns are dropped for this flavour alone; the others print them too.
    const bool soVisiveis = flavour == ui::GridFlavour::BandedTableView;
    for (const ui::GridColumn& coluna : Grid->columns()) {
        if (soVisiveis && !coluna.visible)
            continue;
        const Qt::Alignment alinhamento =
            AlinhaADireita(flavour, tipoDoCampo(dataSet, coluna.fieldName)) ? Qt::AlignRight : Qt::AlignLeft;
        // One alignment serves both title and values, so the grid's own alignment settings play no
        // part.
        AdicionaColuna({coluna.fieldName, coluna.title, coluna.width, alinhamento, alinhamento});
    }
}

bool TF_Listagem5::AdicionaColuna(const ColunaListagem& coluna)
{
    return AdicionaColunaListagem(*this, coluna);
}

} // namespace norva::framework
