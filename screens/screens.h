#pragma once

// Renders every window of the module on a demo database: one PNG file per
// window and one listing as a PDF file, in the folder given.

#include <QString>
#include <QStringList>

namespace norva::screens {

struct Rendered {
    QStringList files;  // written, in order
    QStringList errors; // what could not be rendered
};

Rendered renderAll(const QString& folder);

} // namespace norva::screens
