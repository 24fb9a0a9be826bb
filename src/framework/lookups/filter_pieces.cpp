/*
 * Builds the SQL fragments that are strung together into a filter criterion. A typed value is
 * first written as SQL by its column's type, and the comparison and period builders then set that
 * result beside the column name; the pattern builder makes its own literal from the raw value. A
 * bad date comes back as no value, and telling the user is left to the caller.
 */
#include "filter_pieces.h"

#include <QCoreApplication>

#include "search_condition.h"

#include <QStringList>

namespace norva::framework {

namespace {

// Years of one or two digits land within 50 years of today.
int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // With 2024 as the current year the threshold is 1974: 80 becomes 1980, while 24 first gives
    // 1924, falls below the threshold and becomes 2024.
    const int threshold = QDate::currentDate().year() - 50;
    int full = threshold / 100 * 100 + year;
    if (full < threshold)
        full += 100;
    return full;
}

bool allDigits(const QString& text)
{
    // At most four plain digits pass, so the later toInt cannot overflow, and a sign or an inner
    // blank is refused.
    if (text.isEmpty() || text.size() > 4)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QDate readShortDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    for (const QString& part : parts) {
        if (!allDigits(part))
            return {};
    }
    if (parts[0].size() > 2 || parts[1].size() > 2)
        return {};
    // QDate takes year, month, day, the reverse of the typed order, and is invalid for a day that
    // does not exist, such as 31/2/2024.
    return QDate(fullYear(parts[2].toInt(), static_cast<int>(parts[2].size())), parts[1].toInt(), parts[0].toInt());
}

std::optional<QString> formatFilterValue(db::FieldType type, const QString& value)
{
    switch (type) {
    case db::FieldType::String:
    case db::FieldType::Memo:
        return sqlLiteral(value);
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime: {
        const QDate date = readShortDate(value);
        if (!date.isValid())
            return std::nullopt;
        return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("', 'DD-MM-YYYY')");
    }
    default:
        return value;
    }
}

QString comparisonPiece(const QString& column, const QString& operador, const QString& formattedValue)
{
    return QLatin1Char(' ') + quotedName(column) + QLatin1Char(' ') + operador.trimmed() + QLatin1Char(' ')
           + formattedValue;
}

QString likeCaption(int opcao)
{
    switch (opcao) {
    case 1:
        return QCoreApplication::translate("norva::framework::TF_FiltroGlobal", "Iniciado por");
    case 2:
        return QCoreApplication::translate("norva::framework::TF_FiltroGlobal", "Contendo");
    case 3:
        return QCoreApplication::translate("norva::framework::TF_FiltroGlobal", "Finalizado por");
    default:
        return QString();
    }
}

QString likePiece(const QString& column, int opcao, const QString& value)
{
    // A pattern ignores letter case and accents: a user never types them.
    const QString v = accentFreeUpperWord(trimControls(value));
    const QString percent = QStringLiteral("%");
    QString pattern = v;
    // For the value 10 the three kinds give 10%, %10% and %10; any other kind leaves the pattern
    // without added wildcards.
    if (opcao == 1)
        pattern = v + percent;
    else if (opcao == 2)
        pattern = percent + v + percent;
    else if (opcao == 3)
        pattern = percent + v;
    return QLatin1Char(' ') + accentFreeUpper(quotedName(column)) + QStringLiteral(" like ") + sqlLiteral(pattern);
}

QString periodPiece(const QString& column, const QString& first, const QString& last)
{
    // BETWEEN includes both ends, and the two are not put in order here, so a first value above
    // the last matches no row.
    return QLatin1Char(' ') + quotedName(column) + QStringLiteral(" BETWEEN ") + first + QStringLiteral(" AND ") + last;
}

} // namespace norva::framework
