/*
 * Turns NLS parameter names and values into session settings, drawing on fixed tables of month and
 * day names and of territory conventions. Both ways in end at NlsSettings::set: a caller may apply
 * one parameter directly, while withArgument splits a list of pairs and applies them in order to a
 * copy. Values pass through unquoted() before they are checked. Settings hold a pointer to one of
 * the static language tables, so copies of them share that table and nobody frees it. Refused
 * input ends in a DatabaseError carrying an ORA code.
 */
#include "nls.h"

#include "platform/db/errors.h"

namespace norva::db {

namespace {

DateLanguage makeLanguage(const char* name, const char* months, const char* monthAbbrev, const char* days,
                          const char* dayAbbrev)
{
    DateLanguage l;
    l.name = QString::fromLatin1(name);
    // Names are split at single blanks, so a name must not contain one; SEGUNDA-FEIRA passes
    // because of its hyphen. The position in the list is the month or day, so the order counts.
    l.months = QString::fromUtf8(months).split(u' ');
    l.monthAbbrev = QString::fromUtf8(monthAbbrev).split(u' ');
    l.days = QString::fromUtf8(days).split(u' ');
    l.dayAbbrev = QString::fromUtf8(dayAbbrev).split(u' ');
    for (const QString& m : l.months)
        l.monthWidth = std::max(l.monthWidth, static_cast<int>(m.size()));
    // Decoded from UTF-8 first, so that Ç or Á counts as one character. Portuguese gets 13 from
    // SEGUNDA-FEIRA, English 9 from WEDNESDAY.
    for (const QString& d : l.days)
        l.dayWidth = std::max(l.dayWidth, static_cast<int>(d.size()));
    return l;
}

const DateLanguage kEnglish = makeLanguage(
    "ENGLISH", "JANUARY FEBRUARY MARCH APRIL MAY JUNE JULY AUGUST SEPTEMBER OCTOBER NOVEMBER DECEMBER",
    "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC", "SUNDAY MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY SATURDAY",
    "SUN MON TUE WED THU FRI SAT");

const DateLanguage kPortuguese = makeLanguage(
    "BRAZILIAN PORTUGUESE",
    "JANEIRO FEVEREIRO MARÇO ABRIL MAIO JUNHO JULHO AGOSTO SETEMBRO OUTUBRO NOVEMBRO DEZEMBRO",
    "JAN FEV MAR ABR MAI JUN JUL AGO SET OUT NOV DEZ",
    "DOMINGO SEGUNDA-FEIRA TERÇA-FEIRA QUARTA-FEIRA QUINTA-FEIRA SEXTA-FEIRA SÁBADO",
    "DOM SEG TER QUA QUI SEX SÁB");

const DateLanguage kSpanish = makeLanguage(
    "SPANISH", "ENERO FEBRERO MARZO ABRIL MAYO JUNIO JULIO AGOSTO SEPTIEMBRE OCTUBRE NOVIEMBRE DICIEMBRE",
    "ENE FEB MAR ABR MAY JUN JUL AGO SEP OCT NOV DIC", "DOMINGO LUNES MARTES MIÉRCOLES JUEVES VIERNES SÁBADO",
    "DOM LUN MAR MIÉ JUE VIE SÁB");

// One territory's conventions, as Oracle sets them with NLS_TERRITORY.
struct Territory {
    // Upper case, ASCII, single blanks: set() brings the wanted name to that form before
    // comparing.
    const char* name;
    char16_t decimal;
    char16_t group;
    const char* currency;
    int firstDay;
    const char* dateFormat;
};

const Territory kTerritories[] = {
    {"AMERICA", u'.', u',', "$", 7, "DD-MON-RR"},
    {"BRAZIL", u',', u'.', "R$", 7, "DD/MM/RR"},
    {"SPAIN", u',', u'.', "€", 1, "DD/MM/RR"},
    {"MEXICO", u'.', u',', "$", 7, "DD/MM/RR"},
    {"ARGENTINA", u',', u'.', "$", 7, "DD/MM/RR"},
    {"PORTUGAL", u',', u'.', "€", 1, "RR.MM.DD"},
    {"UNITED KINGDOM", u'.', u',', "£", 1, "DD-MON-RR"},
};

// Strips blanks outside the quotes, then one matching pair of quotes, then halves doubled quotes
// of that same kind: 'a''b' becomes a'b. Blanks inside the quotes survive, and text without a
// matching pair is only trimmed.
QString unquoted(const QString& value)
{
    QString v = value.trimmed();
    if (v.size() >= 2 && ((v.front() == u'\'' && v.back() == u'\'') || (v.front() == u'"' && v.back() == u'"'))) {
        // Taken before v is cut, since afterwards its first character is no longer the quote.
        const QChar quote = v.front();
        v = v.mid(1, v.size() - 2);
        v.replace(QString(2, quote), QString(quote));
    }
    return v;
}

[[noreturn]] void throwBadValue()
{
    throw DatabaseError(QStringLiteral("ORA-12705: Cannot access NLS data files or invalid environment specified"));
}

} // namespace

const DateLanguage& englishDates()
{
    return kEnglish;
}

const DateLanguage* findDateLanguage(const QString& name)
{
    // Inner runs of blanks shrink to one, so "brazilian   portuguese" still matches.
    const QString n = unquoted(name).simplified().toUpper();
    if (n == u"ENGLISH" || n == u"AMERICAN")
        return &kEnglish;
    if (n == u"BRAZILIAN PORTUGUESE" || n == u"PORTUGUESE")
        return &kPortuguese;
    if (n == u"SPANISH" || n == u"LATIN AMERICAN SPANISH" || n == u"MEXICAN SPANISH")
        return &kSpanish;
    return nullptr;
}

void NlsSettings::set(const QString& parameter, const QString& value)
{
    const QString name = parameter.trimmed().toUpper();
    const QString v = unquoted(value);
    if (name == u"NLS_DATE_FORMAT") {
        dateFormat = v;
    } else if (name == u"NLS_NUMERIC_CHARACTERS") {
        // Two different characters, neither a digit, a sign nor '<' '>'.
        const auto invalid = [](QChar c) {
            return c.isDigit() || c == u'+' || c == u'-' || c == u'<' || c == u'>' || c.isSpace();
        };
        // The order is decimal, then group: ",." makes the comma the decimal character. The size
        // is tested first because the other tests index both characters.
        if (v.size() != 2 || v[0] == v[1] || invalid(v[0]) || invalid(v[1]))
            throw DatabaseError(QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"));
        decimal = v[0];
        group = v[1];
    } else if (name == u"NLS_DATE_LANGUAGE" || name == u"NLS_LANGUAGE") {
        const DateLanguage* language = findDateLanguage(v);
        if (!language)
            throwBadValue();
        // Assigned only after the lookup succeeded, so a refused name leaves the former language
        // in place.
        dateLanguage = language;
    } else if (name == u"NLS_TERRITORY") {
        const QString wanted = v.simplified().toUpper();
        const Territory* found = nullptr;
        for (const Territory& t : kTerritories) {
            if (wanted == QLatin1String(t.name))
                found = &t;
        }
        if (!found)
            throwBadValue();
        // A territory overwrites the separators, currency, first day and date format set earlier,
        // so it has to come before any parameter meant to override it. The date language stays as
        // it was.
        territory = wanted;
        decimal = QChar(found->decimal);
        group = QChar(found->group);
        currency = QString::fromUtf8(found->currency);
        firstDayOfWeek = found->firstDay;
        dateFormat = QString::fromLatin1(found->dateFormat);
    } else if (name == u"NLS_CURRENCY") {
        if (v.isEmpty() || v.size() > 10)
            throwBadValue();
        currency = v;
    } else {
        throw DatabaseError(QStringLiteral("ORA-00922: missing or invalid option: %1").arg(name));
    }
}

NlsSettings NlsSettings::withArgument(const QString& argument) const
{
    // Works on a copy, so a throw halfway through the list leaves the session's settings
    // untouched.
    NlsSettings settings = *this;
    // NAME = value pairs; a value is a quoted text or a run up to the next
    // NLS_ name.
    const QString text = argument.trimmed();
    qsizetype i = 0;
    bool any = false;
    while (i < text.size()) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size())
            break;
        const qsizetype equals = text.indexOf(u'=', i);
        if (equals < 0)
            throw DatabaseError(QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"));
        const QString name = text.mid(i, equals - i).trimmed().toUpper();
        qsizetype j = equals + 1;
        while (j < text.size() && text[j].isSpace())
            ++j;
        QString value;
        if (j < text.size() && (text[j] == u'\'' || text[j] == u'"')) {
            const QChar quote = text[j];
            qsizetype k = j + 1;
            for (; k < text.size(); ++k) {
                if (text[k] == quote) {
                    // A doubled quote stands for one quote in the value; a single one ends it.
                    if (k + 1 < text.size() && text[k + 1] == quote) {
                        value += quote;
                        ++k;
                        continue;
                    }
                    break;
                }
                value += text[k];
            }
            // Reaching the end here means that the closing quote never came.
            if (k >= text.size())
                throw DatabaseError(QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"));
            i = k + 1;
        } else {
            // Stops at the next NLS_ rather than at a blank, so an unquoted LATIN AMERICAN SPANISH
            // stays whole.
            const qsizetype next = text.indexOf(QStringLiteral("NLS_"), j, Qt::CaseInsensitive);
            const qsizetype stop = next < 0 ? text.size() : next;
            value = text.mid(j, stop - j).trimmed();
            i = stop;
        }
        // A name without the prefix fails here with ORA-12702; an unknown name that has it gets
        // ORA-00922 from set().
        if (!name.startsWith(u"NLS_"))
            throw DatabaseError(QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"));
        // The argument sets a value for this call; a quoted one keeps its
        // quotes' meaning, so it goes to set() quoted again.
        QString quoted = value;
        // Doubling the inner quotes lets unquoted() restore the exact value: it's travels as
        // 'it''s'. Without the outer quotes, set() would trim blanks that belong to the value.
        quoted.replace(u'\'', QStringLiteral("''"));
        settings.set(name, u'\'' + quoted + u'\'');
        any = true;
    }
    // An empty or blank argument holds no pair and is refused.
    if (!any)
        throw DatabaseError(QStringLiteral("ORA-12702: invalid NLS parameter string used in SQL function"));
    return settings;
}

} // namespace norva::db
