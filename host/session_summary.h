#pragma once

// What the host shows and prints of the module's session: the language, the
// current company and the server's clock, read through the module's own
// routines on its attached session.

#include <QDateTime>
#include <QString>

namespace norva::host {

struct SessionSummary {
    int language = 1;
    int company = 0;
    QString companyName;
    QDateTime serverTime;

    static SessionSummary read();
    static QString languageName(int language);
};

} // namespace norva::host
