#include "language_dispatcher.h"

#include "display_text.h"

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
    // Numbers on screen and in print follow the language too.
    setDisplayLanguage(language);
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(language);
}

} // namespace norva::ui
