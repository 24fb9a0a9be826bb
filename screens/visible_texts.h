#pragma once

// What a user reads on a window, collected for the translators and for the
// check that every text is in the session's language: the title, captions,
// hints, tab and column titles, menu entries and the choices of lists. What
// the window shows from the data (edits, memos, grid cells, data-bound
// labels) is left out: it is not translated. One line per text, as
// "window<TAB>widget<TAB>text", line breaks inside a text written as "\n".

#include <QString>
#include <QStringList>

class QWidget;

namespace norva::screens {

QStringList visibleTexts(const QWidget& window, const QString& windowName);

} // namespace norva::screens
