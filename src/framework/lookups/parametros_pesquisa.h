#pragma once

// The parameters of TF_PesquisaGlobal5Report, filled by the caller before
// each Open and put back to these defaults after it (LimpaParametros).

#include "pg_style.h"

#include <QString>

namespace norva::framework {

struct TParametrosPesquisa {
    // The inner SELECT. In multi-select mode its first column is SEL (the
    // mark, 0 or 1).
    QString Sql;
    // The column returned: 1-based in single-select mode, 0-based in
    // multi-select mode (so with SEL first it counts the columns after it).
    int ResultField = 1;
    // 1-based positions of the preselected search column and operator.
    int DefaultField = 2;
    int DefaultOperator = 3;
    // The active-flag column, upper case; empty for none.
    QString nomeCampoAtivo;
    // Carried for the callers; the dialog always shows its search panel.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

} // namespace norva::framework
