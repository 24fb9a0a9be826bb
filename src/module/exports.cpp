// The five exported functions. Everything else of the module is hidden by
// the version script (exports.map).

#include "norva/financeiro.h"

#include "custody/custody_exports.h"
#include "module/module_application.h"

#define NORVA_EXPORT __attribute__((visibility("default")))

namespace {

// Start-up and unload follow the library's own loading and unloading.
__attribute__((constructor)) void onLoad()
{
    norva::module::startUp();
}

__attribute__((destructor)) void onUnload()
{
    norva::module::unload();
}

} // namespace

extern "C" {

NORVA_EXPORT void ex_tipo_baixa(void* /*unused*/, bool modal)
{
    norva::module::tipoBaixaExport(modal);
}

NORVA_EXPORT void ex_retorno_custodia_cheque_bradesco(void* returnWindowVariable)
{
    norva::custody::returnExport(returnWindowVariable);
}

NORVA_EXPORT void ex_remessa_custodia_cheque_bradesco(void* remittanceWindowVariable)
{
    norva::custody::remittanceExport(remittanceWindowVariable);
}

NORVA_EXPORT void DBSync(void* /*unused1*/, void* databaseHandle, void* /*unused3*/)
{
    norva::module::DBSync(databaseHandle);
}

NORVA_EXPORT void LibExit(void)
{
    norva::module::LibExit();
}

} // extern "C"
