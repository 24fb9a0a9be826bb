#pragma once

// The bodies of the two custody exports. Each takes what the host passes:
// the address of its variable that holds the window. A null address or an
// empty variable throws std::invalid_argument; otherwise each forwards to
// the routine of its file and fails as that routine does.

namespace norva::custody {

// `windowVariable` is a TF_RemessaCustodiaCheque**.
void remittanceExport(void* windowVariable);
// `windowVariable` is a TF_RetornoCustodiaChequeDetalhe**.
void returnExport(void* windowVariable);

} // namespace norva::custody
