/*
 * Builds the query behind the write-off type list, together with the SQL that reads and writes its
 * table. One column list drives both the insert and the update, so column names and bind values
 * stay in step, while the select takes T.* and joins in display columns. createTipoBaixaQuery ties
 * the four statements to the new-type and save events and leaves the opening to its caller.
 */
#include "tipo_baixa_query.h"

#include "tipo_baixa_rules.h"
#include "type_codes.h"

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "session/database_name.h"

#include <QStringList>

namespace norva::writeoff {

namespace {

const QString kAlteraEmpresaCheque = QStringLiteral("ALTERA_EMPRESA_CHEQUE");

// :COLUMN, except the cheque-company flag, which is never stored as null.
QString valueOf(const QString& column)
{
    // The statement itself turns a null flag into 0, in the insert and the update alike; a column
    // such as TIPO simply gives :TIPO.
    if (column == kAlteraEmpresaCheque)
        return QStringLiteral("NVL(:ALTERA_EMPRESA_CHEQUE,0)");
    return QLatin1Char(':') + column;
}

} // namespace

const QStringList& tipoBaixaColumns()
{
    // Built on the first call and shared from then on. A column added here reaches the insert and
    // the update together; the select already returns it through T.*.
    static const QStringList columns{
        QStringLiteral("CODIGO_TIPO_BAIXA"),          QStringLiteral("DESCRICAO"),
        QStringLiteral("TIPO"),                       QStringLiteral("IMPRIME_CHEQUE_AVULSO"),
        QStringLiteral("UTILIZA_PERMISSAO_USUARIO"),  QStringLiteral("UTILIZA_RESTRICAO_CONTA"),
        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),  QStringLiteral("CODIGO_HISTORICO_BANCARIO"),
        QStringLiteral("PERMITE_ALTERAR_CONTA"),      QStringLiteral("PERMITE_ALTERAR_HISTORICO"),
        QStringLiteral("PAGAR"),                      QStringLiteral("RECEBER"),
        QStringLiteral("CALCULAR_JURO"),              QStringLiteral("GERAR_CONTA_CORRENTE_COOPERADO"),
        QStringLiteral("ALTERA_EMPRESA_CHEQUE"),      QStringLiteral("RECEBIMENTO_GRAOS"),
        QStringLiteral("EXIBIR_ALERTA_ADIANTAMENTO"), QStringLiteral("INFORMAR_NUMERO_RECIBO"),
        QStringLiteral("GERAR_ESTORNO_COMISSAO"),     QStringLiteral("DEPOSITO_CHEQUE"),
        QStringLiteral("GERA_CONTA_CORRENTE_ENTIDADE"), QStringLiteral("ESPECIE_COMISSAO_DEBITO"),
    };
    return columns;
}

QString tipoBaixaSelect()
{
    // The labels are written into the text at the time of the call, in the interface language of
    // that moment. The (+) marks must cover the whole chain from account to agency to bank: a type
    // without an account would vanish from the list if one link were an inner join.
    // checkTypeBeforePost uses the aliases DESCRICAO_TIPO, NUMERO_CONTA and CODIGO_ESPECIE_DEBITO
    // by name.
    return QStringLiteral("SELECT T.*,\n")
        + QStringLiteral("       ") + typeLabelDecode(QStringLiteral("T.TIPO")) + QStringLiteral(" DESCRICAO_TIPO,\n")
        + QStringLiteral(
              "       C.NUMERO_CONTA, C.NOME NOME_CONTA,\n"
              "       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA,\n"
              "       B.CODIGO_BANCO || ' - ' || B.NOME BANCO,\n"
              "       H.DESCRICAO DESCRICAO_HISTORICO_BANCARIO,\n"
              "       E.CODIGO_ESPECIE CODIGO_ESPECIE_DEBITO, E.NOME NOME_ESPECIE_DEBITO\n"
              "  FROM NORVA_FIN.TIPO_BAIXA T, NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A,\n"
              "       NORVA_FIN.BANCO B, NORVA_FIN.HISTORICO_BANCARIO H, NORVA_FIN.ESPECIE_COMISSAO E\n"
              " WHERE T.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE(+)\n"
              "   AND C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA(+)\n"
              "   AND A.CODIGO_BANCO = B.CODIGO_BANCO(+)\n"
              "   AND T.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO(+)\n"
              "   AND T.ESPECIE_COMISSAO_DEBITO = E.SEQUENCIAL_ESPECIE_COMISSAO(+)\n"
              " ORDER BY T.CODIGO_TIPO_BAIXA");
}

QString tipoBaixaInsert()
{
    QStringList values;
    for (const QString& column : tipoBaixaColumns())
        values << valueOf(column);
    return QStringLiteral("INSERT INTO NORVA_FIN.TIPO_BAIXA (") + tipoBaixaColumns().join(QStringLiteral(", "))
        + QStringLiteral(")\nVALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString tipoBaixaModify()
{
    QStringList assignments;
    for (const QString& column : tipoBaixaColumns())
        assignments << column + QStringLiteral(" = ") + valueOf(column);
    // The code is itself among the assigned columns, so the row is found through the separate OLD_
    // parameter, which keeps the earlier code apart from the new one.
    return QStringLiteral("UPDATE NORVA_FIN.TIPO_BAIXA SET ") + assignments.join(QStringLiteral(",\n    "))
        + QStringLiteral("\nWHERE CODIGO_TIPO_BAIXA = :OLD_CODIGO_TIPO_BAIXA");
}

QString tipoBaixaDelete()
{
    return QStringLiteral("DELETE FROM NORVA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :OLD_CODIGO_TIPO_BAIXA");
}

db::Query* createTipoBaixaQuery(QObject* owner)
{
    auto* query = new db::Query(owner, session::kDatabaseName);
    query->setObjectName(QStringLiteral("Q_Tipo_Baixa"));
    query->setSql(tipoBaixaSelect());
    query->setCachedUpdates(true);

    auto* update = new db::UpdateSql(query);
    update->setObjectName(QStringLiteral("Upd_Tipo_Baixa"));
    update->setInsertSql(tipoBaixaInsert());
    update->setModifySql(tipoBaixaModify());
    update->setDeleteSql(tipoBaixaDelete());
    query->setUpdateObject(update);

    // The save checks stop a post by throwing, so they have to sit on the event before it.
    query->afterInsert.bind(QStringLiteral("Q_Tipo_BaixaAfterInsert"), setNewTypeDefaults);
    query->beforePost.bind(QStringLiteral("Q_Tipo_BaixaBeforePost"), checkTypeBeforePost);
    return query;
}

} // namespace norva::writeoff
