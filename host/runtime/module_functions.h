#pragma once

// Which of the module's working exports this build offers in its windows.

namespace norva::host {

struct ModuleFunctions {
    static constexpr bool writeOffTypes = true;
    static constexpr bool custodyRemittance = true;
    static constexpr bool custodyReturn = true;
};

} // namespace norva::host
