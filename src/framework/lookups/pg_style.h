#pragma once

// Whether a lookup shows its search panel: pgSingle the list only,
// pgWordSearch the list and the search panel.

namespace norva::framework {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

} // namespace norva::framework
