#pragma once

// Text helpers shared by the two bank files, which address their fields by
// 1-based position and width.

#include <QString>
#include <QStringView>

namespace norva::custody {

// The text without the blanks and control characters (anything up to
// U+0020) at both ends, as the suite's Trim does. A no-break space stays.
QString trimBlanks(const QString& text);
QStringView trimBlanks(QStringView text);

// The field at 1-based position `start` of `width` characters; shorter, or
// empty, when the line ends before it.
QString fieldAt(const QString& line, int start, int width);
QStringView fieldAt(QStringView line, int start, int width);

} // namespace norva::custody
