#pragma once

// What the host shows and prints of its session: the language it handed the
// module, the current company and the server's clock. Read with the host's
// own statements on its own database, never through the module.

#include "runtime/host_session.h"

#include <QDateTime>
#include <QString>

namespace norva::host {

struct SessionSummary {
    int language = 1;
    int company = 0;
    QString companyName;
    QDateTime serverTime;

    static SessionSummary read(const HostSession& session);
    static QString languageName(int language);
};

} // namespace norva::host
