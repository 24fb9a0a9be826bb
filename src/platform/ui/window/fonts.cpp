/*
 * Registers substitutes for three Windows font families, skipping a name that already has some, so
 * a repeated call adds nothing.
 */
#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace norva::ui {

void installFontSubstitutions()
{
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    for (const char* name : {"MS Sans Serif", "Tahoma", "Arial"}) {
        if (QFont::substitutes(QLatin1String(name)).isEmpty())
            QFont::insertSubstitutions(QLatin1String(name), sans);
    }
}

} // namespace norva::ui
