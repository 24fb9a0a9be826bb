/*
 * Supplies the SQL text for sending a custody batch and for recording a return, and wires the
 * return's statements into two cached-update queries. Each function builds a fixed string with
 * named parameters, so no value is ever spliced into the SQL and the caller must bind every
 * parameter before running it. Nothing here opens a query, runs a statement or touches a
 * transaction.
 */
#include "custody_queries.h"

#include "platform/db/query.h"

namespace norva::host {

QString custodyBatchSql()
{
    return QStringLiteral(
        "SELECT C.ID_CUSTODIA_CHEQUE, C.CODIGO_EMPRESA, C.SEQUENCIAL_CONTA_CORRENTE, C.DATA, C.DATA_ENVIO,\n"
        "       C.USUARIO, C.OBSERVACAO\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE C\n"
        "WHERE C.ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE");
}

QString custodyBatchSentSql()
{
    return QStringLiteral("UPDATE NORVA_FIN.CUSTODIA_CHEQUE SET DATA_ENVIO = :DATA_ENVIO\n"
                          "WHERE ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE");
}

// Each row carries its own file position and the batch totals, computed by analytic counts and
// sums over the joined rows. With three cheques, SEQUENCIAL_LINHA runs 2, 3, 4 and TOTAL_LINHAS is
// 5, leaving one line before and one after them. The V in the number format shifts the value two
// decimal places, so 1234.56 becomes the 13 digits 0000000123456. The outer join keeps a cheque
// whose issuer has no client row, with CGC and TIPO_PESSOA null; an inner join would drop it from
// the count and the total too.
QString remittanceChequesSql()
{
    return QStringLiteral(
        "SELECT CC.CODIGO_EMPRESA_CUSTODIA, CC.NUMERO_CONTA, CC.DIGITO, CC.CODIGO_FILIAL_CUSTODIA,\n"
        "       A.CODIGO_AGENCIA, CP.CODIGO_BARRA,\n"
        "       TRIM(TO_CHAR(CP.VALOR,'FM00000000000V00')) VALOR_CHEQUE, CP.VALOR,\n"
        "       CP.DATA, CP.VENCIMENTO, CP.CODIGO_CLIENTE_EMITENTE, CL.CGC, CL.TIPO_PESSOA,\n"
        "       C.ID_CUSTODIA_CHEQUE, I.ID_CUSTODIA_CHEQUE_ITEM,\n"
        "       ROWNUM + 1 SEQUENCIAL_LINHA,\n"
        "       COUNT(1) OVER() QTDE_REGISTROS,\n"
        "       COUNT(1) OVER() + 2 TOTAL_LINHAS,\n"
        "       TRIM(TO_CHAR(SUM(CP.VALOR) OVER(),'FM00000000000V00')) VALOR_TOTAL\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE C\n"
        "JOIN NORVA_FIN.CUSTODIA_CHEQUE_ITEM I ON I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE\n"
        "JOIN NORVA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE\n"
        "JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "LEFT JOIN NORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CP.CODIGO_CLIENTE_EMITENTE\n"
        "WHERE C.ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE");
}

QString returnHeaderSql()
{
    return QStringLiteral(
        "SELECT R.ID_CUSTODIA_CHEQUE_RETORNO, R.SEQUENCIAL_CONTA_CORRENTE, R.NOME_ARQUIVO, R.DATA, R.USUARIO,\n"
        "       A.CODIGO_AGENCIA, CC.NUMERO_CONTA\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO R\n"
        "JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "WHERE R.ID_CUSTODIA_CHEQUE_RETORNO = :ID_CUSTODIA_CHEQUE_RETORNO");
}

QString returnHeaderInsertSql()
{
    return QStringLiteral(
        "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO\n"
        "  (ID_CUSTODIA_CHEQUE_RETORNO, SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO)\n"
        "VALUES (:ID_CUSTODIA_CHEQUE_RETORNO, :SEQUENCIAL_CONTA_CORRENTE, :NOME_ARQUIVO, :DATA, :USUARIO)");
}

// Only the file name is written back, so an edit to another column of a cached header row is not
// stored by this statement. The OLD_ parameter is the key that finds the existing row.
QString returnHeaderModifySql()
{
    return QStringLiteral(
        "UPDATE NORVA_FIN.CUSTODIA_CHEQUE_RETORNO SET NOME_ARQUIVO = :NOME_ARQUIVO\n"
        "WHERE ID_CUSTODIA_CHEQUE_RETORNO = :OLD_ID_CUSTODIA_CHEQUE_RETORNO");
}

QString returnItemsSql()
{
    return QStringLiteral(
        "SELECT ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
        "WHERE ID_CUSTODIA_CHEQUE_RETORNO = :ID_CUSTODIA_CHEQUE_RETORNO");
}

QString returnItemInsertSql()
{
    return QStringLiteral(
        "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
        "  (ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM)\n"
        "VALUES (:ID_CUSTODIA_RETORNO_ITEM, :ID_CUSTODIA_CHEQUE_RETORNO, :ID_CUSTODIA_CHEQUE_ITEM)");
}

// Both queries are handed the addresses of the caller's update objects, so those must stay alive
// while the queries are in use.
void setUpReturnQueries(db::Query& header, db::UpdateSql& headerUpdate, db::Query& items,
                        db::UpdateSql& itemUpdate)
{
    headerUpdate.setInsertSql(returnHeaderInsertSql());
    headerUpdate.setModifySql(returnHeaderModifySql());
    header.setObjectName(QStringLiteral("MainTable"));
    header.setSql(returnHeaderSql());
    header.setCachedUpdates(true);
    header.setUpdateObject(&headerUpdate);

    // Items get an insert statement only, because return items are added here and never modified.
    itemUpdate.setInsertSql(returnItemInsertSql());
    items.setObjectName(QStringLiteral("Q_RetornoCustodia"));
    items.setSql(returnItemsSql());
    items.setCachedUpdates(true);
    items.setUpdateObject(&itemUpdate);
}

} // namespace norva::host
