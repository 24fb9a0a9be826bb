#pragma once

// The language the user reads, for the whole process: 1 Portuguese, 2
// Spanish, 3 English. Every text of ours is written in Portuguese and
// marked for Qt's translation system; the Spanish and English ones come from
// translations/norva_*.ts, built into the platform as resources. Qt's own
// texts (the standard buttons of message boxes, the file and print dialogs)
// come from the platform's qtbase translations, loaded beside ours.
//
// Changing the language sends every window Qt's LanguageChange event
// before it returns, so windows made earlier (the shared lookups, made
// before the session's language is known) put their texts on again.

#include <QString>

#include <memory>

class QTranslator;

namespace norva::ui {

// Sets the language of texts and numbers; anything but 2 or 3 is
// Portuguese, the suite's own language. Without an application object only
// the numbers follow: translations need one.
void setInterfaceLanguage(int language);
int interfaceLanguage();

// The code of a language as the translation files are named: "pt", "es", "en".
QString languageCode(int language);

// Our translations for a language, loaded but not installed: for the few
// texts a program writes before its application object exists. Null when
// there is none (the resource is missing).
std::unique_ptr<QTranslator> loadTranslator(int language);

// A text in the language through `translator` (or as written, without one
// or without a translation): for texts marked with QT_TRANSLATE_NOOP and
// said before the application object exists.
QString translatedWith(const QTranslator* translator, const char* context, const char* text);

} // namespace norva::ui
