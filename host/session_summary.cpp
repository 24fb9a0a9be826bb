/*
 * Gathers the language, company and server time of the current session into a plain snapshot that
 * does not follow later changes.
 */
#include "session_summary.h"

#include "platform/ui/language_dispatcher.h"
#include "session/database_routines.h"

#include <QCoreApplication>

namespace norva::host {

SessionSummary SessionSummary::read()
{
    SessionSummary summary;
    auto* dispatcher = QCoreApplication::instance()->findChild<ui::LanguageDispatcher*>(
        QStringLiteral("siLangDispatcher_Main"));
    // Without a dispatcher under the application object, the language falls back to 1, Portuguese.
    summary.language = dispatcher ? dispatcher->activeLanguage() : 1;
    summary.company = session::EmpresaAtual().toInt();
    // Needs the company number read just above.
    summary.companyName = session::NomeEmpresa(summary.company);
    summary.serverTime = session::DataHoraServidor();
    return summary;
}

QString SessionSummary::languageName(int language)
{
    switch (language) {
    case 2:
        return QStringLiteral("Espanhol");
    case 3:
        return QStringLiteral("Inglês");
    default:
        return QStringLiteral("Português");
    }
}

} // namespace norva::host
