/*
 * Writes a list of strings as one line of text and reads such a line back. Writing quotes an entry
 * wherever the reader would otherwise split or drop it, so both directions rely on the same test
 * for blanks. Reading walks the text once with a single index, which steps past an entry and then
 * past the comma after it.
 */
#include "comma_text.h"

namespace norva::framework {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

bool needsQuotes(const QString& entry)
{
    // Unquoted, a list holding one empty entry would become an empty text, which reads back as no
    // entries at all.
    if (entry.isEmpty())
        return true;
    for (QChar c : entry) {
        if (isBlank(c) || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

} // namespace

QString toCommaText(const QStringList& entries)
{
    QStringList written;
    for (const QString& entry : entries) {
        if (!needsQuotes(entry)) {
            written << entry;
            continue;
        }
        QString doubled = entry;
        doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        written << QLatin1Char('"') + doubled + QLatin1Char('"');
    }
    return written.join(QLatin1Char(','));
}

QStringList fromCommaText(const QString& text)
{
    QStringList entries;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString entry;
        if (text.at(i) == QLatin1Char('"')) {
            // A doubled mark adds one mark and steps over both, while a lone one ends the entry:
            // "a""b" gives a"b. Without a closing mark the entry runs to the end of the text.
            for (++i; i < n; ++i) {
                if (text.at(i) != QLatin1Char('"')) {
                    entry += text.at(i);
                } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    entry += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(text.at(i)) && text.at(i) != QLatin1Char(','))
                ++i;
            entry = text.mid(start, i - start);
        }
        entries << entry;
        skipBlanks();
        if (i < n && text.at(i) == QLatin1Char(',')) {
            ++i;
            // A comma at the very end stands for one more, empty entry.
            if (i == n)
                entries << QString();
            skipBlanks();
        }
    }
    return entries;
}

} // namespace norva::framework
