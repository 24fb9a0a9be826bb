#include "language_dispatcher.h"

#include "display_text.h"
#include "qt_translation.h"

namespace norva::ui {

LanguageDispatcher::LanguageDispatcher(QObject* parent)
    : QObject(parent),
      languages_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > languages_.size())
        language = 1;
    // Numbers on screen and in print follow the language too, and so do
    // the standard buttons of Qt's boxes.
    setDisplayLanguage(language);
    useQtTranslation(language);
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(language);
}

} // namespace norva::ui
