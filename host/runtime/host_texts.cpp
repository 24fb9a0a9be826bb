/*
 * Keeps one language number for the process, which picks among the text forms the callers pass and
 * selects Qt's translation.
 */
#include "host_texts.h"

#include "platform/ui/window/display_text.h"
#include "platform/ui/window/qt_translation.h"

#include <QCoreApplication>

namespace norva::host {

namespace {

int language = 1;

} // namespace

void setHostLanguage(int newLanguage)
{
    language = (newLanguage == 2 || newLanguage == 3) ? newLanguage : 1;
}

int hostLanguage()
{
    return language;
}

QString hostText(const char* portuguese, const char* spanish, const char* english)
{
    switch (language) {
    case 2:
        return QString::fromUtf8(spanish);
    case 3:
        return QString::fromUtf8(english);
    default:
        return QString::fromUtf8(portuguese);
    }
}

// QString::number writes a "." whatever the locale, so it is replaced afterwards. With a decimal
// comma 1234.5 gives "1234,50", without thousands separators.
QString amountText(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', ui::decimalSeparator());
}

bool installQtTranslations(QCoreApplication& app)
{
    Q_UNUSED(app);
    return ui::useQtTranslation(language);
}

} // namespace norva::host
