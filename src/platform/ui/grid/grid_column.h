#pragma once

// One column of a grid: which field it shows and how. Widths are screen
// pixels; listings take them one to one.

#include <QString>
#include <Qt>

namespace norva::ui {

struct GridColumn {
    QString fieldName;
    QString title;
    int width = 64;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    // The band a column of a banded view stands under; -1 for none.
    int band = -1;
    // Money: two decimals and thousands separators, in the grid and in a
    // listing of it (display_text.h).
    bool amount = false;
};

// The three kinds of grid the suite's windows use. They look alike here;
// they differ in how listings take their columns.
enum class GridFlavour { DataGrid, TableView, BandedTableView };

} // namespace norva::ui
