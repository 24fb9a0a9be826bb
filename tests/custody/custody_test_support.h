#pragma once

// What the custody tests share: a fresh demo database attached as the
// module's "Data_Base", scripted prompts, a scratch folder, the host's two
// windows built on the host's own statements, and builders of bank files.

#include "host/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/prompts.h"
#include "support/demo_database.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norva::custody_test {

// The remittance window as the host prepares it: the batch with DATA_ENVIO
// set (cached, not recorded) and its cheques open.
class JanelaRemessa : public TF_RemessaCustodiaCheque {
public:
    JanelaRemessa(double lote, const QDateTime& envio, const QString& arquivo,
                  const QString& sqlCheques = host::remittanceChequesSql())
    {
        lote_.setSql(host::custodyBatchSql());
        lote_.setCachedUpdates(true);
        lote_.setUpdateObject(&gravaEnvio_);
        lote_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(lote);
        lote_.open();
        lote_.edit();
        lote_.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(envio);
        lote_.post();

        cheques_.setSql(sqlCheques);
        cheques_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(lote);
        cheques_.open();

        Q_MainTable = &lote_;
        Q_RemessaChequesCustodia = &cheques_;
        sNomeArquivo = arquivo;
    }

    db::Query& cheques() { return cheques_; }

private:
    db::UpdateSql gravaEnvio_;
    db::Query lote_;
    db::Query cheques_;
};

// The return window as the host prepares it: a new return header of an
// account (inserted here, as the host does before the call) and its items
// open with cached updates and the host's insert statement.
class JanelaRetorno : public TF_RetornoCustodiaChequeDetalhe {
public:
    static constexpr int kRetorno = 50;

    JanelaRetorno(db::Connection& connection, int sequencialConta, const QString& arquivo, bool emEdicao = true)
    {
        connection.execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO "
                                          "(ID_CUSTODIA_CHEQUE_RETORNO, SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                          "VALUES (:1, :2, :3, SYSDATE, 'TESTE')"),
                           {db::Value(kRetorno), db::Value(sequencialConta), db::Value(arquivo)});
        host::setUpReturnQueries(cabecalho_, cabecalhoSql_, itens_, itensSql_);
        cabecalho_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kRetorno);
        cabecalho_.open();
        if (emEdicao)
            cabecalho_.edit();
        itens_.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kRetorno);
        itens_.open();

        MainTable = &cabecalho_;
        Q_RetornoCustodia = &itens_;
    }

    db::Query& cabecalho() { return cabecalho_; }
    db::Query& itens() { return itens_; }

private:
    db::UpdateSql cabecalhoSql_;
    db::Query cabecalho_;
    db::UpdateSql itensSql_;
    db::Query itens_;
};

class CustodyTest : public ::testing::Test {
protected:
    CustodyTest() { database.adoptHandle(demo.connection->handle()); }

    QString caminho(const QString& nome) const { return pasta.filePath(nome); }

    void executa(const QString& sql) { demo.connection->execute(sql); }

    // Return items the database holds for the test's return header.
    int itensGravados()
    {
        return demo.count(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM "
                                         "WHERE ID_CUSTODIA_CHEQUE_RETORNO = %1")
                              .arg(JanelaRetorno::kRetorno));
    }

    test_support::DemoDatabase demo;
    db::Database database{QStringLiteral("Data_Base")};
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
    QTemporaryDir pasta;
};

inline QByteArray LeArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QByteArray();
    return arquivo.readAll();
}

inline void GravaArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(arquivo.write(conteudo), conteudo.size());
}

// The records of a file whose every record ends with CR LF.
inline QList<QByteArray> Registros(const QByteArray& arquivo)
{
    QList<QByteArray> registros = arquivo.split('\n');
    if (!registros.isEmpty() && registros.last().isEmpty())
        registros.removeLast();
    for (QByteArray& r : registros) {
        if (r.endsWith('\r'))
            r.chop(1);
    }
    return registros;
}

// Positions first to last (1-based, inclusive) of a record.
inline QByteArray Pos(const QByteArray& registro, int primeira, int ultima)
{
    return registro.mid(primeira - 1, ultima - primeira + 1);
}

// A blank record of the bank's width with text placed at 1-based positions.
class Linha {
public:
    explicit Linha(int largura = 250) : bytes_(largura, ' ') {}
    Linha& em(int posicao, const QByteArray& texto)
    {
        bytes_.replace(posicao - 1, texto.size(), texto);
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The header of a return file: agency at 48-51, account at 56-65, kind at 78-82.
inline QByteArray CabecalhoRetorno(const QByteArray& agencia = "1234", const QByteArray& conta = "0000012345",
                                   const QByteArray& tipo = "COMPE")
{
    return Linha().em(1, "0").em(48, agencia).em(56, conta).em(78, tipo).bytes();
}

inline QByteArray RodapeRetorno()
{
    return Linha().em(1, QByteArray(47, '9')).em(48, "000003").bytes();
}

// A cheque line of a return file from a cheque's 30-character CMC-7 line
// (bank 1-3, agency 4-7, C2 8, clearing 9-11, number 12-17, type 18, C1 19,
// account 20-29, C3 30) and the 13 characters of the item field.
inline QByteArray LinhaCheque(const QByteArray& cmc7, const QByteArray& item)
{
    return Linha()
        .em(1, cmc7.mid(8, 3))
        .em(4, cmc7.mid(0, 3))
        .em(7, cmc7.mid(3, 4))
        .em(11, cmc7.mid(7, 1))
        .em(12, "00" + cmc7.mid(19, 10))
        .em(24, cmc7.mid(18, 1))
        .em(25, cmc7.mid(11, 6))
        .em(31, cmc7.mid(29, 1))
        .em(51, cmc7.mid(17, 1))
        .em(132, item)
        .bytes();
}

// The bank's answer to a remittance file: a return header for the account,
// one cheque line per detail record (its CMC-7 fields moved to the return's
// positions, its item number kept at 132-144) and a trailer.
inline QList<QByteArray> RetornoDaRemessa(const QByteArray& remessa)
{
    QList<QByteArray> linhas{CabecalhoRetorno()};
    for (const QByteArray& r : Registros(remessa)) {
        if (!r.startsWith('1'))
            continue;
        linhas << Linha()
                      .em(1, Pos(r, 2, 4))
                      .em(4, Pos(r, 5, 7))
                      .em(7, Pos(r, 8, 11))
                      .em(11, Pos(r, 25, 25))
                      .em(12, Pos(r, 13, 24))
                      .em(24, Pos(r, 12, 12))
                      .em(25, Pos(r, 26, 31))
                      .em(31, Pos(r, 32, 32))
                      .em(51, Pos(r, 50, 50))
                      .em(132, Pos(r, 132, 144))
                      .bytes();
    }
    linhas << RodapeRetorno();
    return linhas;
}

inline QByteArray Junta(const QList<QByteArray>& linhas, const QByteArray& separador = "\r\n")
{
    QByteArray arquivo;
    for (const QByteArray& l : linhas)
        arquivo += l + separador;
    return arquivo;
}

// The CMC-7 lines of the demo cheques 1, 2 and 3 (items 1001, 1002, 1003).
inline const QByteArray kCmc7Cheque1 = "001345670180001015900001234566";
inline const QByteArray kCmc7Cheque2 = "341078950180002025600000555011";
inline const QByteArray kCmc7Cheque3 = "104120360218503035900009876541";

} // namespace norva::custody_test
