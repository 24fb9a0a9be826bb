/*
 * Keeps at most one translator for Qt's own texts installed: each call takes the previous one off
 * before trying the next, so Qt's texts fall back to English when the language has no file.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace norva::ui {

namespace {

QPointer<QTranslator> installed;

} // namespace

bool useQtTranslation(int language)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The pointer turns null once the translator is deleted, here or with the application that
    // owns it, so the same one is never removed twice.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (language == 3)
        return false;
    const QString locale = language == 2 ? QStringLiteral("es") : QStringLiteral("pt_BR");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(app);
    // qtbase holds the standard dialogs' texts; "qt_" gathers every Qt module.
    if (!translator->load(QStringLiteral("qtbase_") + locale, folder)
        && !translator->load(QStringLiteral("qt_") + locale, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace norva::ui
