/*
 * Prints a grid on the second page family, choosing columns by the grid's flavour and alignment by
 * field type. CriaRelatorio asks the dataset for a field's type, lets alignsRight decide the side
 * and passes the column to addListingColumn, which places it or leaves it out.
 */
#include "listagem5.h"

#include "platform/ui/grid/data_grid.h"

namespace norva::framework {

namespace {

// The field's type; unknown (so left-aligned) when the dataset is closed or
// has no such field.
db::FieldType fieldType(db::Query* dataSet, const QString& fieldName)
{
    if (!dataSet || !dataSet->active())
        return db::FieldType::Unknown;
    const db::Field* field = dataSet->findField(fieldName);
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
    // Lifts the footer's items from the builder's heights, 8 for the texts, to a common 4.
    for (const auto& item : QRBand4->items())
        item->setTop(4);
    QRLabel5->setLeft(393);
    QRSysData1->setLeft(451);

    const ListingBands bands = addListingBands(*this, 20, 17);
    ColumnHeaderBand1 = bands.ColumnHeaderBand1;
    DetailBand1 = bands.DetailBand1;
}

bool TF_Listagem5::alignsRight(ui::GridFlavour flavour, db::FieldType type)
{
    if (db::isNumericType(type))
        return true;
    // Numbers have already returned true. A DateTime field thus goes left in a DataGrid and right
    // in a table view or banded view.
    if (flavour == ui::GridFlavour::DataGrid)
        return false;
    return type == db::FieldType::String || type == db::FieldType::DateTime;
}

void TF_Listagem5::CriaRelatorio(ui::DataGrid* Grid)
{
    db::Query* dataSet = Grid ? Grid->dataSet() : nullptr;
    setDataSet(dataSet);
    if (!dataSet)
        return;
    const ui::GridFlavour flavour = Grid->flavour();
    // Only a banded view filters by visibility; for the other flavours the flag is ignored.
    const bool visibleOnly = flavour == ui::GridFlavour::BandedTableView;
    for (const ui::GridColumn& column : Grid->columns()) {
        if (visibleOnly && !column.visible)
            continue;
        // Used for heading and cell alike, in place of the alignments the grid column carries. A
        // closed dataset has no field types to offer, so open it before the listing is built.
        const Qt::Alignment alignment =
            alignsRight(flavour, fieldType(dataSet, column.fieldName)) ? Qt::AlignRight : Qt::AlignLeft;
        AdicionaColuna({column.fieldName, column.title, column.width, alignment, alignment, column.amount});
    }
}

bool TF_Listagem5::AdicionaColuna(const ListingColumn& column)
{
    return addListingColumn(*this, column);
}

} // namespace norva::framework
