#pragma once

// Qt's own texts (the standard buttons of message boxes, the file and print
// dialogs) in the interface language: Qt ships their translations, loaded
// here into one translator that is replaced when the language changes.

namespace norva::ui {

// 1 Portuguese, 2 Spanish, 3 English (Qt's own texts, no translation);
// anything else is Portuguese. Whether a translation was loaded: false for
// English, which needs none, when the platform has none for the language,
// or when there is no application yet.
bool useQtTranslation(int language);

} // namespace norva::ui
