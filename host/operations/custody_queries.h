#pragma once

// The host's statements for its two custody windows: the batch, its cheques
// with the columns of the remittance file, the return header and its items.

#include <QString>

namespace norva::db {
class Query;
class UpdateSql;
}

namespace norva::host {

// The custody batch (Q_MainTable); parameter :ID_CUSTODIA_CHEQUE.
QString custodyBatchSql();
// Records the sending of a batch; parameters :DATA_ENVIO, :ID_CUSTODIA_CHEQUE.
QString custodyBatchSentSql();
// The cheques of a batch (Q_RemessaChequesCustodia); :ID_CUSTODIA_CHEQUE.
QString remittanceChequesSql();

// A return header with its account's agency and number (MainTable);
// parameter :ID_CUSTODIA_CHEQUE_RETORNO.
QString returnHeaderSql();
QString returnHeaderInsertSql();
QString returnHeaderModifySql();
// The items of a return (Q_RetornoCustodia); :ID_CUSTODIA_CHEQUE_RETORNO.
QString returnItemsSql();
QString returnItemInsertSql();

// Sets the return window's two queries up as the window does: the header
// (MainTable) with its insert and modify statements and the items
// (Q_RetornoCustodia) with their insert statement, both with cached updates.
// The caller gives each its key and opens it.
void setUpReturnQueries(db::Query& header, db::UpdateSql& headerUpdate, db::Query& items,
                        db::UpdateSql& itemUpdate);

} // namespace norva::host
