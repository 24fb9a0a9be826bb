#include "sql_lines.h"

#include <QRegularExpression>

namespace norva::db {

void SqlLines::clear()
{
    lines_.clear();
    changed_();
}

void SqlLines::add(const QString& line)
{
    lines_.append(line);
    changed_();
}

void SqlLines::insert(int index, const QString& line)
{
    lines_.insert(index, line);
    changed_();
}

void SqlLines::removeAt(int index)
{
    lines_.removeAt(index);
    changed_();
}

void SqlLines::set(int index, const QString& line)
{
    lines_[index] = line;
    changed_();
}

QString SqlLines::text() const
{
    QString result;
    for (const QString& line : lines_) {
        result += line;
        result += QLatin1String("\r\n");
    }
    return result;
}

void SqlLines::setText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    lines_ = lines;
    changed_();
}

void SqlLines::setLines(const QStringList& lines)
{
    lines_ = lines;
    changed_();
}

} // namespace norva::db
