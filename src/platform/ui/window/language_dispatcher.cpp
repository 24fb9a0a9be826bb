#include "language_dispatcher.h"

#include "interface_language.h"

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
    // Texts, numbers and Qt's own buttons follow; open windows put their
    // texts on again before this returns.
    setInterfaceLanguage(language);
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(language);
}

} // namespace norva::ui
