#pragma once

// The host's own texts in the session's language (1 Portuguese, 2 Spanish,
// 3 English): its captions, menus, column titles and the command line's
// help. Each text is written where it is used in its three forms, so a
// caption and its translations are read together. The module's texts are
// the module's; Qt's standard dialogs get Qt's own translations.

#include <QString>

class QCoreApplication;

namespace norva::host {

// The language of the host's texts for the whole process; anything but 2
// or 3 is Portuguese.
void setHostLanguage(int language);
int hostLanguage();

// The form of a text for the host's language.
QString hostText(const char* portuguese, const char* spanish, const char* english);

// A money value as the user reads it: two decimals, the language's
// decimal separator.
QString amountText(double value);

// Loads Qt's own translations (standard dialogs and buttons) for the host's
// language from the platform's translations folder. False when the
// platform has none for it (English needs none).
bool installQtTranslations(QCoreApplication& app);

} // namespace norva::host
