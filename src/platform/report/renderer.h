#pragma once

// Prints a report on a paged device (a PDF writer, a printer, the preview's
// printer): walks the dataset from its first record, one detail band per
// record, the page header and column header at the top of every page and
// the page footer at the bottom of every page, the last one included.

#include "report.h"

#include <QString>

class QPagedPaintDevice;

namespace norva::report {

struct PrintResult {
    // Pages printed; 0 when there was nothing to print.
    int pages = 0;
    // Why printing failed; empty on success.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Whether printing the report yields any page: it has no dataset, its
// dataset has records, or it prints even when empty. A closed dataset
// counts as empty.
bool willPrint(const Report& report);

// Runs the report's before-print hook, then prints on the device, which
// takes the report's page layout. The dataset's current record is restored
// afterwards. Nothing is printed (0 pages) when willPrint says so.
PrintResult render(Report& report, QPagedPaintDevice& device);

} // namespace norva::report
