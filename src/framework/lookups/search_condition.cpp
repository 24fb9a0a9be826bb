/*
 * Builds the WHERE line of a lookup search from a column name, an operator, the typed text and a
 * letter-case mode. searchCondition prepares both sides of the comparison: the column is wrapped
 * in SQL functions and the word is converted here, so that both reach the same plain form.
 * searchPredicate then trims the word, adds the wildcards and quotes it. The functions keep no
 * state, but the accent tables tie the SQL side and the local side together.
 */
#include "search_condition.h"

#include <QCoreApplication>

namespace norva::framework {

QString sqlLiteral(const QString& text)
{
    QString doubled = text;
    // Doubling comes before the outer marks are added, or those would be doubled too: D'água
    // becomes 'D''água'.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString quotedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Cuts every character up to U+0020 at both ends. For a text of blanks only, start reaches end and
// the result is empty. A non-breaking space (U+00A0) is kept.
QString trimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

QString upperAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Shifts by the distance between the two alphabets: 'c' is 99 - 97 + 65 = 67, 'C'.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

QString lowerAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    }
    return out;
}

namespace {

// The accented Latin letters of Portuguese and Spanish, and their plain ones.
const QString kAccentedUpper = QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ");
// Paired with the accented table by position: É at index 8 gives E at index 8. Both strings of a
// pair must stay equally long, since foldAccents indexes one with a position of the other and
// Oracle's TRANSLATE deletes characters that have no partner.
const QString kPlainUpper = QStringLiteral("AAAAAACEEEEIIIINOOOOOUUUUY");
const QString kAccentedLower = QStringLiteral("àáâãäåçèéêëìíîïñòóôõöùúûüýÿ");
const QString kPlainLower = QStringLiteral("aaaaaaceeeeiiiinooooouuuuyy");

// The expression goes in unquoted, so it must already be SQL; only the two tables are turned into
// literals.
QString translateSql(const QString& expression, const QString& from, const QString& to)
{
    return QStringLiteral("TRANSLATE(") + expression + QStringLiteral(", ") + sqlLiteral(from) + QStringLiteral(", ")
           + sqlLiteral(to) + QLatin1Char(')');
}

} // namespace

// Keeps the letter case: "Débito" becomes "Debito". Characters in neither table pass unchanged.
QString foldAccents(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        qsizetype at = kAccentedUpper.indexOf(c);
        if (at >= 0) {
            c = kPlainUpper.at(at);
            continue;
        }
        at = kAccentedLower.indexOf(c);
        if (at >= 0)
            c = kPlainLower.at(at);
    }
    return out;
}

QString accentFreeUpper(const QString& expression)
{
    // Upper runs inside TRANSLATE, so the table of capitals is enough.
    return translateSql(QStringLiteral("Upper(") + expression + QLatin1Char(')'), kAccentedUpper, kPlainUpper);
}

QString accentFreeLower(const QString& expression)
{
    return translateSql(QStringLiteral("Lower(") + expression + QLatin1Char(')'), kAccentedLower, kPlainLower);
}

QString accentFreeUpperWord(const QString& text)
{
    // Folding has to come first: "débito" gives "debito", then "DEBITO". The other way round, é
    // would pass upperAscii untouched and end as a small e.
    return upperAscii(foldAccents(text));
}

QString accentFreeLowerWord(const QString& text)
{
    return lowerAscii(foldAccents(text));
}

QStringList operatorsStartingWithContendo()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

// The order matters to callers, who pass the default operator as a position: 1 is "Iniciado" here
// but "Contendo" in the other list.
QStringList operatorsStartingWithIniciado()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// For display only; searchPredicate compares the untranslated names. The words are written out as
// literals so that Qt's translation tools can collect them.
QString operatorCaption(const QString& name)
{
    if (name == QLatin1String("Contendo"))
        return QCoreApplication::translate("norva::framework::WordSearchPanel", "Contendo");
    if (name == QLatin1String("Iniciado"))
        return QCoreApplication::translate("norva::framework::WordSearchPanel", "Iniciado");
    if (name == QLatin1String("Finalizado"))
        return QCoreApplication::translate("norva::framework::WordSearchPanel", "Finalizado");
    return name;
}

QString searchPredicate(const QString& operador, const QString& valor)
{
    // A blank value leaves just the wildcards, for example LIKE '%' for "Iniciado", which matches
    // every value that is not null.
    const QString value = trimControls(valor);
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + sqlLiteral(percent + value + percent) + QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + sqlLiteral(value + percent) + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + sqlLiteral(percent + value) + QLatin1Char(' ');
    // The operator is written as it stands, so it must be one of the listed signs.
    return operador + QLatin1Char(' ') + sqlLiteral(value) + QLatin1Char(' ');
}

// For column NOME, "Contendo", the text " déb " and Upper, the word becomes " DEB ", the predicate
// trims it to LIKE '%DEB%', and the left side is TRANSLATE over Upper("NOME").
QString searchCondition(const QString& column, const QString& operador, const QString& text, LetterCase mode)
{
    const QString name = quotedName(column);
    QString expression = name;
    QString value = text;
    switch (mode) {
    case LetterCase::Upper:
        expression = accentFreeUpper(name);
        value = accentFreeUpperWord(text);
        break;
    case LetterCase::Lower:
        expression = accentFreeLower(name);
        value = accentFreeLowerWord(text);
        break;
    case LetterCase::Identical:
        break;
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + searchPredicate(operador, value);
}

} // namespace norva::framework
