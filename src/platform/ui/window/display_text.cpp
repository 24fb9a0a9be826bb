#include "display_text.h"

#include <QRegularExpression>

#include <atomic>

namespace norva::ui {

namespace {

std::atomic<char16_t> separator{u','};
std::atomic<int> language{1};

// Digits with one decimal separator and an exponent; `complete` asks for at
// least one digit before the exponent, otherwise any prefix matches.
QRegularExpression numberPattern(QChar sep, bool complete)
{
    const QString s = QRegularExpression::escape(QString(sep));
    const QString pattern = complete
        ? QStringLiteral("^\\s*[+-]?(\\d+%1?\\d*|%1\\d+)([eE][+-]?\\d+)?\\s*$").arg(s)
        : QStringLiteral("^\\s*[+-]?\\d*%1?\\d*([eE][+-]?\\d*)?\\s*$").arg(s);
    return QRegularExpression(pattern);
}

} // namespace

void setDisplayLanguage(int newLanguage)
{
    language = newLanguage == 2 || newLanguage == 3 ? newLanguage : 1;
    separator = newLanguage == 3 ? u'.' : u',';
}

int displayLanguage()
{
    return language;
}

QChar decimalSeparator()
{
    return QChar(separator.load());
}

QString displayText(const db::Value& value)
{
    QString text = value.toString();
    if (value.isNumber() && decimalSeparator() != u'.')
        text.replace(u'.', decimalSeparator());
    return text;
}

std::optional<double> readDisplayNumber(const QString& text)
{
    const QChar sep = decimalSeparator();
    if (!numberPattern(sep, true).match(text).hasMatch())
        return std::nullopt;
    QString plain = text.trimmed();
    plain.replace(sep, u'.');
    bool ok = false;
    const double number = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

bool couldBecomeDisplayNumber(const QString& text)
{
    return numberPattern(decimalSeparator(), false).match(text).hasMatch();
}

} // namespace norva::ui
