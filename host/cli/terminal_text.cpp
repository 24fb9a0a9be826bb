/*
 * Copies text in one pass, turning control characters into visible escapes.
 */
#include "terminal_text.h"

namespace norva::host {

QString printableText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control || c == u'\n' || c == u'\t') {
            shown += c;
            continue;
        }
        // Padded to two digits: a carriage return (13) gives \x0D.
        shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    }
    return shown;
}

} // namespace norva::host
