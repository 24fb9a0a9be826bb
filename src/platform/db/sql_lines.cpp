/*
 * Keeps the query's lines and, lazily, the single string they join into. Each mutator changes the
 * list and then calls notify(), which marks the joined text stale and runs the owner's callback,
 * and text() rebuilds the string on the next read.
 */
#include "sql_lines.h"

namespace norva::db {

void SqlLines::clear()
{
    lines_.clear();
    notify();
}

void SqlLines::add(const QString& line)
{
    lines_.append(line);
    notify();
}

void SqlLines::insert(int index, const QString& line)
{
    lines_.insert(index, line);
    notify();
}

void SqlLines::removeAt(int index)
{
    lines_.removeAt(index);
    notify();
}

void SqlLines::set(int index, const QString& line)
{
    lines_[index] = line;
    notify();
}

void SqlLines::notify()
{
    // Goes first, since an owner that reads text() inside the callback would otherwise get the old
    // join.
    textCurrent_ = false;
    changed_();
}

const QString& SqlLines::text() const
{
    if (textCurrent_)
        return text_;
    // Two more per line for its CR LF: "a" and "bc" need 3 + 4 = 7.
    qsizetype size = 0;
    for (const QString& line : lines_)
        size += line.size() + 2;
    QString result;
    result.reserve(size);
    for (const QString& line : lines_) {
        result += line;
        result += QLatin1String("\r\n");
    }
    text_ = result;
    textCurrent_ = true;
    return text_;
}

void SqlLines::setText(const QString& text)
{
    // Splits at CR LF, LF or CR; a final line break ends the last line
    // rather than starting an empty one.
    if (!text.isEmpty() && !text.contains(u'\n') && !text.contains(u'\r')) {
        lines_ = QStringList{text};
        notify();
        return;
    }
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one break: in "a\r\nb" the next line starts at 3.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Nothing remains after a final break, and empty text gives no lines.
    if (start < n)
        lines.append(text.mid(start));
    lines_ = lines;
    notify();
}

void SqlLines::setLines(const QStringList& lines)
{
    lines_ = lines;
    notify();
}

} // namespace norva::db
