#pragma once

// The four lookup dialogs every window of the module shares: one instance
// of each, made by the module's start-up in this order and destroyed by its
// tear-down; empty before start-up and after tear-down. Callers fill the
// one they use before each Open.

namespace norva::framework {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

} // namespace norva::framework
