// The online accounting's inconsistencies: NORVA_FIS.PKG_CONTABILIZACAO
// records and checks them, NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL hands them
// to the review window and clears them.
//
// The pending inconsistencies are rows of NORVA_FIS.INCONSISTENCIA_PENDENTE,
// shared by every session (the suite keeps them per database, not per login).

#include "routines.h"

#include "platform/db/errors.h"

namespace norva::server {

namespace {

using db::Value;

std::int64_t pendingCount(db::Connection& connection)
{
    return queryValue(connection, QStringLiteral("SELECT COUNT(*) FROM NORVA_FIS.INCONSISTENCIA_PENDENTE")).toInt64();
}

// Replaces the review list by the pending inconsistencies, so that calling it
// twice never lists one inconsistency twice.
Value saveInconsistencies(db::Connection& connection, const std::vector<Value>& /*args*/)
{
    connection.execute(QStringLiteral("DELETE FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    connection.execute(QStringLiteral(
        "INSERT INTO NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
        "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
        "FROM NORVA_FIS.INCONSISTENCIA_PENDENTE ORDER BY ID_INCONSISTENCIA_PENDENTE"));
    return {};
}

Value clearInconsistencies(db::Connection& connection, const std::vector<Value>& /*args*/)
{
    connection.execute(QStringLiteral("DELETE FROM NORVA_FIS.INCONSISTENCIA_PENDENTE"));
    return {};
}

// A date given as text ("dd/mm/yyyy" or ISO) is stored as a date.
Value asDate(const Value& value)
{
    if (!value.isText())
        return value;
    const QDateTime date = db::parseDateTime(value.text());
    if (!date.isValid())
        throw oracleError(20002, QStringLiteral("Data inválida: %1").arg(value.text()));
    return Value(date);
}

// REGISTRA_INCONSISTENCIA(empresa, data, chave, especie, documento, descricao).
Value registerInconsistency(db::Connection& connection, const std::vector<Value>& args)
{
    const std::int64_t id = connection.nextValue(QStringLiteral("NORVA_FIS.SQ_INCONSISTENCIA_PENDENTE"));
    connection.execute(QStringLiteral(
        "INSERT INTO NORVA_FIS.INCONSISTENCIA_PENDENTE "
        "(ID_INCONSISTENCIA_PENDENTE, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "VALUES (:id, :empresa, :data, :chave, :especie, :documento, :descricao)"),
        {Value(id), argument(args, 0), asDate(argument(args, 1)), argument(args, 2), argument(args, 3),
         argument(args, 4), argument(args, 5)});
    return {};
}

// Fails the accounting with the marker the module's error handler looks for.
Value validateAccounting(db::Connection& connection, const std::vector<Value>& /*args*/)
{
    const std::int64_t count = pendingCount(connection);
    if (count == 0)
        return {};
    throw oracleError(20100, QStringLiteral("CTB_ONLINE - A contabilização on-line encontrou %1 inconsistência(s).")
                                 .arg(count));
}

} // namespace

std::vector<RoutineDefinition> accountingRoutines()
{
    return {
        {QStringLiteral("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0,
         saveInconsistencies},
        {QStringLiteral("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0,
         clearInconsistencies},
        {QStringLiteral("NORVA_FIS.PKG_CONTABILIZACAO.REGISTRA_INCONSISTENCIA"), 6,
         registerInconsistency},
        {QStringLiteral("NORVA_FIS.PKG_CONTABILIZACAO.VALIDA"), 0, validateAccounting},
    };
}

} // namespace norva::server
