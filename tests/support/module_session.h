#pragma once

// The module started and attached to a fresh demo database, with a current
// company, as the host leaves it before calling an export.

#include "module/module_application.h"
#include "support/demo_database.h"

namespace norva::test_support {

struct ModuleSession {
    DemoDatabase host;

    explicit ModuleSession(int company = 1, const QString& user = QStringLiteral("NORVA"))
        : host(user)
    {
        host.connection->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"),
                                 {db::Value(company)});
        module::startUp();
        module::DBSync(host.connection->handle());
    }
    ~ModuleSession()
    {
        module::LibExit();
        module::unload();
    }
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;
};

} // namespace norva::test_support
