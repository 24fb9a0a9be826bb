#include "interface_language.h"

#include "display_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <atomic>

namespace norva::ui {

namespace {

std::atomic<int> current{1};

// The translators installed now: Qt's and ours, replaced together.
QPointer<QTranslator> installedQt;
QPointer<QTranslator> installedOwn;

int known(int language)
{
    return language == 2 || language == 3 ? language : 1;
}

void removeInstalled(QPointer<QTranslator>& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// qtbase holds the standard dialogs' texts; "qt_" gathers every Qt module.
// English needs none: Qt is written in it.
QTranslator* loadQtTranslator(int language)
{
    if (language == 3)
        return nullptr;
    const QString locale = language == 2 ? QStringLiteral("es") : QStringLiteral("pt_BR");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_") + locale, folder)
        || translator->load(QStringLiteral("qt_") + locale, folder))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QString languageCode(int language)
{
    switch (known(language)) {
    case 2:
        return QStringLiteral("es");
    case 3:
        return QStringLiteral("en");
    default:
        return QStringLiteral("pt");
    }
}

std::unique_ptr<QTranslator> loadTranslator(int language)
{
    // Portuguese has one too: the plural forms of its own texts.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/norva_") + languageCode(language)))
        return nullptr;
    return translator;
}

QString translatedWith(const QTranslator* translator, const char* context, const char* text)
{
    const QString translated = translator ? translator->translate(context, text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

void setInterfaceLanguage(int language)
{
    language = known(language);
    current = language;
    setDisplayLanguage(language);
    if (!QCoreApplication::instance())
        return;
    removeInstalled(installedQt);
    removeInstalled(installedOwn);
    if (QTranslator* qt = loadQtTranslator(language)) {
        QCoreApplication::installTranslator(qt);
        installedQt = qt;
    }
    if (std::unique_ptr<QTranslator> own = loadTranslator(language)) {
        own->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(own.get());
        installedOwn = own.release();
    }
    // Qt posts LanguageChange to every window; deliver it now, so a window
    // reads in the new language as soon as this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

int interfaceLanguage()
{
    return current;
}

} // namespace norva::ui
