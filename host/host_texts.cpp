/*
 * Keeps one language number for the whole process and picks the host's texts and Qt's translation
 * by it; amounts take their decimal sign from the ui layer instead. Set the language before
 * installing the translations, since a later change does not replace the installed translator.
 */
#include "host_texts.h"

#include "platform/ui/window/display_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace norva::host {

namespace {

int language = 1;

} // namespace

void setHostLanguage(int newLanguage)
{
    // Any number but 2 and 3 falls back to 1, Portuguese.
    language = (newLanguage == 2 || newLanguage == 3) ? newLanguage : 1;
}

int hostLanguage()
{
    return language;
}

QString hostText(const char* portuguese, const char* spanish, const char* english)
{
    switch (language) {
    case 2:
        return QString::fromUtf8(spanish);
    case 3:
        return QString::fromUtf8(english);
    default:
        return QString::fromUtf8(portuguese);
    }
}

QString amountText(double value)
{
    // With a comma as separator 1234.5 becomes 1234,50, without grouping of thousands.
    return QString::number(value, 'f', 2).replace(u'.', ui::decimalSeparator());
}

bool installQtTranslations(QCoreApplication& app)
{
    // Qt's own texts are already in English.
    if (language == 3)
        return false;
    const QString locale = language == 2 ? QStringLiteral("es") : QStringLiteral("pt_BR");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the standard dialogs' texts; "qt_" gathers every Qt module.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_") + locale, folder)
        && !translator->load(QStringLiteral("qt_") + locale, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace norva::host
