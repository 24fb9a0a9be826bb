#pragma once

// Prints a report on a paged device (a PDF writer, a printer, the preview's
// printer): walks the dataset from its first record, one detail band per
// record, the page header and column header at the top of every page and
// the page footer at the bottom of every page, the last one included.

#include "report.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace norva::report {

struct PrintResult {
    // Pages printed; 0 when there was nothing to print.
    int pages = 0;
    // Why printing failed; empty on success.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// One line of text as the renderer puts it on a page, in layout pixels from
// the top-left corner of the page's printable area.
struct DrawnText {
    int page = 0;
    QString band; // object names
    QString item;
    // The space the item's text was given; nothing of it is painted outside.
    QRectF box;
    // Where the line's characters stand (trailing blanks left out).
    QRectF line;
    // The characters of the line; a stretching text's lines joined give
    // the whole text back.
    QString text;
};

using DrawnTextWatcher = std::function<void(const DrawnText&)>;

// Hands every line of text the renderer draws to a watcher for one scope
// and puts the previous watcher back after it: checks see what a page
// holds, and where, without reading it back from the device.
class DrawnTextWatch {
public:
    explicit DrawnTextWatch(DrawnTextWatcher watcher);
    ~DrawnTextWatch();
    DrawnTextWatch(const DrawnTextWatch&) = delete;
    DrawnTextWatch& operator=(const DrawnTextWatch&) = delete;

private:
    DrawnTextWatcher previous_;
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
