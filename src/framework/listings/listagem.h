#pragma once

// The listing printed from a grid on the screen: one column per grid
// column, one line per row of the grid's dataset, on the TF_Relatorio_Default
// page. The caller builds it with CriaRelatorio, sets the title (QRLabel1),
// previews it and frees it.

#include "relatorio_default.h"

#include <QString>
#include <Qt>

namespace norva::ui {
class DataGrid;
}

namespace norva::framework {

// One column of a listing, as a grid describes it.
struct ListingColumn {
    QString field;   // field name in the dataset
    QString title;   // caption of the column title
    int width = 0;   // screen pixels, taken one to one
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment dataAlignment = Qt::AlignLeft;
    bool amount = false; // money, as the grid shows it
};

// The empty column-title band (silver) and detail band (white) of a
// listing, filled by addListingColumn.
struct ListingBands {
    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;
};
ListingBands addListingBands(report::Report& listing, int titleHeight, int detailHeight);

// Adds a column to a listing's ColumnHeaderBand1 and DetailBand1, after the
// right-most column already there. A column that does not fit the portrait
// page turns the page to landscape once (the footer's right-hand items
// follow the wider page); one that does not fit even then is left out.
// The column keeps its width: a title or value longer than that wraps
// inside it and the row grows. Returns whether the column was kept.
bool addListingColumn(report::Report& listing, const ListingColumn& column);

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // Takes the grid's dataset and its visible columns, with the titles'
    // and the columns' own alignments. A grid without a dataset gives a
    // listing without columns.
    void CriaRelatorio(ui::DataGrid* Grid);
    bool AdicionaColuna(const ListingColumn& column);
};

} // namespace norva::framework
