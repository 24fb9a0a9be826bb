#pragma once

// What the module reads and writes of the host's two custody windows. The
// host's window classes derive from these (beside their Qt window class) and
// pass the module the address of the variable that holds the window, typed
// as a pointer to one of these.

#include "platform/db/query.h"

#include <QString>

namespace norva {

// The remittance window: the batch being sent and its cheques.
class TF_RemessaCustodiaCheque {
public:
    virtual ~TF_RemessaCustodiaCheque() = default;

    // The custody batch; its current row gives DATA_ENVIO.
    db::Query* Q_MainTable = nullptr;
    // One row per cheque of the batch, open, with the columns the file needs.
    db::Query* Q_RemessaChequesCustodia = nullptr;
    // The full path of the file to write.
    QString sNomeArquivo;
};

// The return window: the return header being edited and its items.
class TF_RetornoCustodiaChequeDetalhe {
public:
    virtual ~TF_RetornoCustodiaChequeDetalhe() = default;

    // The return header row, in edit: NOME_ARQUIVO, CODIGO_AGENCIA,
    // NUMERO_CONTA, ID_CUSTODIA_CHEQUE_RETORNO.
    db::Query* MainTable = nullptr;
    // The return items, open with cached updates and an insert statement.
    db::Query* Q_RetornoCustodia = nullptr;
};

} // namespace norva
