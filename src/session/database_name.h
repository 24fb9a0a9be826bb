#pragma once

// The name every query of the module gives its database: Database1 of the
// data module, which runs on the host's session. A compile-time constant:
// start-up runs while the library's static objects are still being built.

#include <QLatin1String>

namespace norva::session {

inline constexpr QLatin1String kDatabaseName("Data_Base");

} // namespace norva::session
