/*
 * Defines the program-wide pointers to the shared lookup dialogs, null until they are assigned.
 */
#include "shared_lookups.h"

namespace norva::framework {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

} // namespace norva::framework
