#pragma once

// Small helpers for laying out report pages in code.

#include "report.h"

#include <QString>
#include <QStringList>

namespace norva::report {

// An auto-sized label (as wide as its caption) with its top-left corner at
// (left, top) of the band.
Label& addLabel(Band& band, const QString& objectName, const QString& caption, int left, int top);

// Auto-sized system data; `width` is the width it had when laid out.
SysData& addSysData(Band& band, const QString& objectName, SysData::Data data, int left, int top, int width);

// A horizontal line `height` pixels high, drawn through its middle.
Shape& addLine(Band& band, const QString& objectName, int left, int top, int width, int height = 1);

// Moves the named items of the report across by `distance` pixels; names
// the report does not have are passed over.
void moveItems(const Report& report, const QStringList& objectNames, int distance);

} // namespace norva::report
