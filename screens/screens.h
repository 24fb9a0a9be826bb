#pragma once

// Renders every window of the module on a demo database, in the language
// given (1 Portuguese, 2 Spanish, 3 English): one PNG file per window and
// one listing as a PDF file, in the folder given, and the texts each
// window shows (visible_texts.h).

#include <QString>
#include <QStringList>

namespace norva::screens {

struct Rendered {
    QStringList files;  // written, in order
    QStringList errors; // what could not be rendered
    QStringList texts;  // what the windows say, one line per text
};

Rendered renderAll(const QString& folder, int language);

} // namespace norva::screens
