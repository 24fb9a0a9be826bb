#pragma once

// The listing printed from a grid on the TF_Relatorio_Default5 page. Which
// columns it takes and how it aligns them depend on the kind of grid: a
// data grid and a table view give all their columns, hidden ones too; a
// banded view only its visible ones. Alignment follows the field's type.

#include "listagem.h"
#include "relatorio_default5.h"

#include "platform/db/field_type.h"
#include "platform/ui/grid/grid_column.h"

namespace norva::ui {
class DataGrid;
}

namespace norva::framework {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // Takes the grid's dataset and columns as its flavour says. A grid
    // without a dataset gives a listing without columns.
    void CriaRelatorio(ui::DataGrid* Grid);
    bool AdicionaColuna(const ListingColumn& column);

    // Right-aligned columns: a data grid's numeric fields; a table view's
    // or banded view's numeric, text and date-time fields.
    static bool alignsRight(ui::GridFlavour flavour, db::FieldType type);
};

} // namespace norva::framework
