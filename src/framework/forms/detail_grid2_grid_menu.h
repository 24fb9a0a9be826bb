#pragma once

// A context menu that belongs to one grid of a record editor (the
// sub-table lists): it pops up over the grid, and its entries' short-cuts
// work while the grid has the focus, ahead of the window's own short-cuts
// of the same keys (Ins adds a row to the list instead of starting a new
// record). A disabled entry's key is left to the window.

class QMenu;
class QWidget;

namespace norva::framework {

void attachGridMenu(QWidget& grid, QMenu& menu);

} // namespace norva::framework
