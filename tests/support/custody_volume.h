#pragma once

// A custody batch of many cheques for volume tests and benchmarks, written
// through one prepared statement per table in one transaction, so 100,000
// cheques take a moment even in a sanitizer build; on the server, where a
// statement is a round trip, the server makes the rows itself. The batch is
// on account 1 of company 1 (agency 1234, account 12345) of the demo data.

#include "platform/db/connection.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdio>
#include <string>

namespace norva::test_support {

struct CustodyVolume {
    int batchId = 500;
    int cheques = 100000;
    int firstItem = 200001;      // items firstItem .. firstItem + cheques - 1
    int firstChequeKey = 100001; // cheque keys likewise

    int item(int i) const { return firstItem + i - 1; }
};

// The CMC-7 line of volume cheque i: bank 237, agency 1234, C2 5, clearing
// 018, number, type 5, C1 7, account i, C3 3.
inline std::string volumeCmc7Line(int i)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "23712345018%06d57%010d3", i % 1000000, i);
    return buffer;
}

// The server's own statements for the batch below, the same rows; run as
// one text, they are one transaction.
inline QByteArray custodyVolumeOnServer(const CustodyVolume& volume = {})
{
    const QByteArray cheques = QByteArray::number(volume.cheques);
    const QByteArray chequeBase = QByteArray::number(volume.firstChequeKey - 1);
    return "INSERT INTO norva_fin.custodia_cheque (id_custodia_cheque, codigo_empresa, sequencial_conta_corrente,"
           " data, usuario) VALUES (" + QByteArray::number(volume.batchId) + ", 1, 1, timestamp '2024-03-10 00:00:00',"
           " 'VOLUME');"
           "INSERT INTO norva_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente_emitente,"
           " codigo_barra, numero_cheque, valor, data, vencimento)"
           " SELECT " + chequeBase + " + i, 1, CASE WHEN i % 3 = 0 THEN NULL ELSE 1 + i % 3 END,"
           " '23712345018' || lpad((i % 1000000)::text, 6, '0') || '57' || lpad(i::text, 10, '0') || '3',"
           " i % 1000000, (i % 100000) * 1.25 + 0.37, make_date(2024, 1 + i % 12, 1 + i % 28),"
           " make_date(2025, 1 + i % 12, 1 + i % 28) FROM generate_series(1, " + cheques + ") i;"
           "INSERT INTO norva_fin.custodia_cheque_item (id_custodia_cheque_item, id_custodia_cheque,"
           " sequencial_cheque_pre) SELECT " + QByteArray::number(volume.firstItem - 1) + " + i, "
           + QByteArray::number(volume.batchId) + ", " + chequeBase + " + i FROM generate_series(1, " + cheques + ") i;"
           "ANALYZE norva_fin.cheque_pre; ANALYZE norva_fin.custodia_cheque_item";
}

// Writes the batch and its cheques 1..volume.cheques: every third without
// issuer, the others of clients 2 and 3 in turn.
inline void fillCustodyVolume(db::Connection& connection, const CustodyVolume& volume = {})
{
    if (auto* server = dynamic_cast<db::postgres::PgConnection*>(&connection)) {
        server->runNative(custodyVolumeOnServer(volume));
        return;
    }
    connection.startTransaction();
    try {
        connection.execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
                                          "SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO) VALUES (:1, 1, 1, :2, 'VOLUME')"),
                           {db::Value(volume.batchId), db::Value(QDateTime(QDate(2024, 3, 10), QTime(0, 0)))});
        const auto cheque = connection.prepare(QStringLiteral(
            "INSERT INTO NORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_CLIENTE_EMITENTE, "
            "CODIGO_BARRA, NUMERO_CHEQUE, VALOR, DATA, VENCIMENTO) VALUES (:1, 1, :2, :3, :4, :5, :6, :7)"));
        const auto item = connection.prepare(QStringLiteral(
            "INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
            "SEQUENCIAL_CHEQUE_PRE) VALUES (:1, :2, :3)"));
        item->bind(1, db::Value(volume.batchId));
        for (int i = 1; i <= volume.cheques; ++i) {
            const int key = volume.firstChequeKey + i - 1;
            cheque->bind(0, db::Value(key));
            cheque->bind(1, i % 3 == 0 ? db::Value() : db::Value(1 + i % 3));
            cheque->bind(2, db::Value(QString::fromStdString(volumeCmc7Line(i))));
            cheque->bind(3, db::Value(i % 1000000));
            cheque->bind(4, db::Value((i % 100000) * 1.25 + 0.37));
            cheque->bind(5, db::Value(QDateTime(QDate(2024, 1 + i % 12, 1 + i % 28), QTime(0, 0))));
            cheque->bind(6, db::Value(QDateTime(QDate(2025, 1 + i % 12, 1 + i % 28), QTime(0, 0))));
            cheque->next();
            cheque->reset();
            item->bind(0, db::Value(volume.item(i)));
            item->bind(2, db::Value(key));
            item->next();
            item->reset();
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

// The bank's answer naming every item of the batch by its number: a header
// for the account, one cheque line per item, a trailer; 252 bytes a line.
inline QByteArray custodyVolumeReturn(const CustodyVolume& volume = {})
{
    QByteArray line(250, ' ');
    line.replace(47, 4, "1234");
    line.replace(55, 10, "0000012345");
    line.replace(77, 5, "COMPE");
    QByteArray file;
    file.reserve(qsizetype{252} * (volume.cheques + 2));
    file += line + "\r\n";
    line.fill(' ');
    line.replace(0, 10, "0011230001");
    for (int i = 1; i <= volume.cheques; ++i) {
        line.replace(131, 13, QByteArray::number(volume.item(i)).rightJustified(13, '0'));
        file += line + "\r\n";
    }
    file += QByteArray(47, '9') + QByteArray(203, ' ') + "\r\n";
    return file;
}

} // namespace norva::test_support
