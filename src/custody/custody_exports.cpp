/*
 * Turns the host's untyped window address into a typed reference and passes it to the matching
 * custody routine, with one template doing the checks for both exports.
 */
#include "custody_exports.h"

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "norva/custody_windows.h"

#include <stdexcept>

namespace norva::custody {

namespace {

template <typename Window>
Window& hostWindow(void* windowVariable, const char* description)
{
    if (!windowVariable)
        throw std::invalid_argument(std::string("O endereço da janela de ") + description + " não foi informado.");
    // The cast is unchecked: the variable must really hold a Window*, so the type each export
    // names has to match the host's variable.
    Window* window = *static_cast<Window**>(windowVariable);
    if (!window)
        throw std::invalid_argument(std::string("A janela de ") + description + " não está aberta.");
    return *window;
}

} // namespace

void remittanceExport(void* windowVariable)
{
    RemessaCustodiaChequeBradesco(
        hostWindow<TF_RemessaCustodiaCheque>(windowVariable, "remessa de custódia de cheques"));
}

void returnExport(void* windowVariable)
{
    RetornoCustodiaChequeBradesco(
        hostWindow<TF_RetornoCustodiaChequeDetalhe>(windowVariable, "retorno de custódia de cheques"));
}

} // namespace norva::custody
