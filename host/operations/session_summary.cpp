/*
 * Combines the language held in the session's options with one database row giving the company and
 * the server clock. Company and time come from the same statement, so they describe the same
 * moment.
 */
#include "session_summary.h"

#include "platform/db/query.h"

#include <QCoreApplication>

namespace norva::host {

SessionSummary SessionSummary::read(const HostSession& session)
{
    SessionSummary summary;
    summary.language = session.options().language;
    db::Query query(nullptr, QString::fromLatin1(HostSession::kDatabaseName));
    // An outer join from DUAL: the clock is read even when no company is set.
    query.setSql(QStringLiteral(
        "SELECT NVL(NORVA.PKG_NORVA.GET_EMPRESA, 0) EMPRESA, E.RAZAO_SOCIAL, SYSDATE AGORA\n"
        "FROM DUAL LEFT JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"));
    // With no current company, NVL turns the null into 0 and the outer join leaves RAZAO_SOCIAL
    // null.
    query.open();
    summary.company = query.fieldByName(QStringLiteral("EMPRESA")).asInteger();
    summary.companyName = query.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    summary.serverTime = query.fieldByName(QStringLiteral("AGORA")).asDateTime();
    return summary;
}

// Language 1, like any code other than 2 or 3, falls to the default and gives Portuguese.
QString SessionSummary::languageName(int language)
{
    switch (language) {
    case 2:
        return QCoreApplication::translate("norva::host::SessionSummary", "Espanhol");
    case 3:
        return QCoreApplication::translate("norva::host::SessionSummary", "Inglês");
    default:
        return QCoreApplication::translate("norva::host::SessionSummary", "Português");
    }
}

} // namespace norva::host
