/*
 * Trims and slices fixed-position text; the QStringView overloads do the work without copying, so
 * their results last only as long as the source text.
 */
#include "record_fields.h"

namespace norva::custody {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // On all-blank text begin reaches end, the second loop never runs and the result is empty.
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString trimBlanks(const QString& text)
{
    const QStringView trimmed = trimBlanks(QStringView(text));
    if (trimmed.size() == text.size())
        return text;
    return trimmed.toString();
}

QStringView fieldAt(QStringView line, int start, int width)
{
    if (start < 1 || width <= 0 || start > line.size())
        return QStringView();
    // Start 3, width 4 on "ABCDE" reads from index 2 and stops at the end: "CDE".
    return line.mid(start - 1, width);
}

QString fieldAt(const QString& line, int start, int width)
{
    return fieldAt(QStringView(line), start, width).toString();
}

} // namespace norva::custody
