#pragma once

// Which of the module's working exports this build offers in its windows.

namespace norva::host {

struct ModuleFunctions {
    static constexpr bool tipoBaixa = false;
    static constexpr bool remessaCustodia = true;
    static constexpr bool retornoCustodia = true;
};

} // namespace norva::host
