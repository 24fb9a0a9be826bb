#pragma once

// A session's language settings, as Oracle's NLS parameters: the decimal
// and group characters, the currency symbol, the date format and the
// language of month and day names, the first day of the week. ALTER
// SESSION changes them for the session; the optional NLS argument of
// TO_CHAR, TO_NUMBER and TO_DATE for one call. Engine-independent: every
// engine formats through these settings.

#include <QString>
#include <QStringList>

namespace norva::db {

// Month and day names of one language, in upper case as Oracle writes
// them, and the longest of each (Oracle pads MONTH and DAY to it).
struct DateLanguage {
    QString name; // ENGLISH, BRAZILIAN PORTUGUESE, SPANISH
    QStringList months;      // 12
    QStringList monthAbbrev; // 12
    QStringList days;        // 7, Sunday first
    QStringList dayAbbrev;   // 7
    int monthWidth = 0;
    int dayWidth = 0;
};

// The languages known: English, Portuguese and Spanish. Nothing for any
// other name. AMERICAN and ENGLISH, PORTUGUESE and BRAZILIAN PORTUGUESE,
// SPANISH and LATIN AMERICAN/MEXICAN SPANISH are the same names here.
const DateLanguage* findDateLanguage(const QString& name);
const DateLanguage& englishDates();

struct NlsSettings {
    QChar decimal = u'.';
    QChar group = u',';
    QString currency = QStringLiteral("$");
    // Empty: the engine's own default, "DD/MM/YYYY" with " HH24:MI:SS"
    // when the time is not midnight.
    QString dateFormat;
    const DateLanguage* dateLanguage = &englishDates();
    // 1 Monday ... 7 Sunday (Qt's numbering); D counts from it.
    int firstDayOfWeek = 7;
    QString territory = QStringLiteral("AMERICA");

    // Applies one parameter (NLS_DATE_FORMAT, NLS_NUMERIC_CHARACTERS,
    // NLS_DATE_LANGUAGE, NLS_LANGUAGE, NLS_TERRITORY, NLS_CURRENCY) with
    // Oracle's checks; throws DatabaseError for an unknown parameter
    // (ORA-00922) or value (ORA-12705, ORA-12702).
    void set(const QString& parameter, const QString& value);

    // These settings changed by the NLS argument of TO_CHAR, TO_NUMBER or
    // TO_DATE: "NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_LANGUAGE = SPANISH".
    // Throws ORA-12702 for a text that is not such a list.
    NlsSettings withArgument(const QString& argument) const;
};

} // namespace norva::db
