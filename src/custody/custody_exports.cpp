#include "custody_exports.h"

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "norva/custody_windows.h"

#include <stdexcept>

namespace norva::custody {

namespace {

template <typename Window>
Window& JanelaDoHost(void* windowVariable, const char* descricao)
{
    if (!windowVariable)
        throw std::invalid_argument(std::string("O endereço da janela de ") + descricao + " não foi informado.");
    Window* window = *static_cast<Window**>(windowVariable);
    if (!window)
        throw std::invalid_argument(std::string("A janela de ") + descricao + " não está aberta.");
    return *window;
}

} // namespace

void ExRemessaCustodiaChequeBradesco(void* windowVariable)
{
    RemessaCustodiaChequeBradesco(
        JanelaDoHost<TF_RemessaCustodiaCheque>(windowVariable, "remessa de custódia de cheques"));
}

void ExRetornoCustodiaChequeBradesco(void* windowVariable)
{
    RetornoCustodiaChequeBradesco(
        JanelaDoHost<TF_RetornoCustodiaChequeDetalhe>(windowVariable, "retorno de custódia de cheques"));
}

} // namespace norva::custody
