#pragma once

// The module's own configuration, read from the environment: what it needs
// only when it ever connects to the database by itself instead of through
// the host's session. The role password is a setting, never part of the code,
// and is never logged.

#include <QString>

namespace norva::session {

struct ModuleSettings {
    // NORVA_DB_FOLDER: the embedded database folder ("SERVER NAME").
    static QString databaseFolder();
    // NORVA_DB_USER: the database user; ADMIN when unset.
    static QString databaseUser();
    // NORVA_ROLE_PASSWORD: the password of the role NORVA_USER.
    static QString rolePassword();
};

} // namespace norva::session
