#pragma once

// What the module reads and writes of the host's two custody windows. The
// host's window classes derive from these (beside their Qt window class) and
// pass the module the address of the variable that holds the window, typed
// as a pointer to one of these.

#include "platform/db/query.h"

#include <QString>

#include <vector>

namespace norva {

// One cheque line of a return file as the reader judged it.
struct ReturnLineVerdict {
    qint64 line = 0;    // the line's number in the file, the header being 1
    db::Value item;     // the custody item the line answers; null when refused
    QString refusal;    // why the line is refused; empty when it is recorded
};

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

    // Not part of the suite's window: left at their defaults, the import
    // runs as the suite's does. When set, the reader adds one verdict per
    // cheque line, so the host can show what each line became.
    std::vector<ReturnLineVerdict>* lineVerdicts = nullptr;
    // With lineVerdicts set: only check the file. Every cheque line is
    // judged, a refused one is noted without a message and the reading goes
    // on; nothing is appended to Q_RetornoCustodia and no number is drawn.
    // A refused header is still said and aborts.
    bool checkOnly = false;
};

} // namespace norva
