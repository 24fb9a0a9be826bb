#include "display_text.h"

#include <QRegularExpression>

#include <atomic>
#include <cmath>

namespace norva::ui {

namespace {

std::atomic<char16_t> decimal{u','};
std::atomic<char16_t> group{u'.'};

// The digits of the integer part either plain or grouped by threes; one
// decimal separator; an exponent. `complete` asks for a whole number,
// otherwise any prefix of one matches (the last group may be short).
QRegularExpression numberPattern(bool complete)
{
    const QString d = QRegularExpression::escape(QString(decimalSeparator()));
    const QString g = QRegularExpression::escape(QString(groupSeparator()));
    const QString pattern = complete
        ? QStringLiteral("^\\s*[+-]?(\\d{1,3}(%2\\d{3})+(%1\\d*)?|\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?\\s*$")
        : QStringLiteral("^\\s*[+-]?(\\d{1,3}(%2\\d{3})*(%2\\d{0,2})?|\\d*)(%1\\d*)?([eE][+-]?\\d*)?\\s*$");
    return QRegularExpression(pattern.arg(d, g));
}

// Inserts the language's thousands separator into a run of digits.
QString grouped(QString digits)
{
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, groupSeparator());
    return digits;
}

} // namespace

void setDisplayLanguage(int language)
{
    const bool english = language == 3;
    decimal = english ? u'.' : u',';
    group = english ? u',' : u'.';
}

QChar decimalSeparator()
{
    return QChar(decimal.load());
}

QChar groupSeparator()
{
    return QChar(group.load());
}

QString displayText(const db::Value& value)
{
    QString text = value.toString();
    if (value.isNumber() && decimalSeparator() != u'.')
        text.replace(u'.', decimalSeparator());
    return text;
}

QString amountText(double value)
{
    // Whole cents first, so 0.005 and -0.004 come out as "0,01" and "0,00".
    const double cents = std::round(std::abs(value) * 100);
    const QString digits = QString::number(cents, 'f', 0).rightJustified(3, u'0');
    const QString whole = grouped(digits.left(digits.size() - 2));
    const QString sign = value < 0 && cents > 0 ? QStringLiteral("-") : QString();
    return sign + whole + decimalSeparator() + digits.right(2);
}

QString amountText(const db::Value& value)
{
    if (value.isNull())
        return QString();
    if (!value.isNumber())
        return displayText(value);
    return amountText(value.toDouble());
}

std::optional<double> readDisplayNumber(const QString& text)
{
    if (!numberPattern(true).match(text).hasMatch())
        return std::nullopt;
    QString plain = text.trimmed();
    plain.remove(groupSeparator());
    plain.replace(decimalSeparator(), u'.');
    bool ok = false;
    const double number = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

bool couldBecomeDisplayNumber(const QString& text)
{
    return numberPattern(false).match(text).hasMatch();
}

} // namespace norva::ui
