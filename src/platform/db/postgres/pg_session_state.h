#pragma once

// What a server session keeps on the client side: who it is, the clock
// offset tests set, the lock wait, the interrupt check of a running
// statement and the language settings as last set.

#include "platform/db/oracle/nls.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace norva::db::postgres {

struct PgSessionState {
    QString user; // upper case, as Oracle names users
    int lockWaitMs = 30000;
    std::function<bool()> interrupt;
    NlsSettings nls;
};

} // namespace norva::db::postgres
