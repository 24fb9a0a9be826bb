// libFuzzer target of the custody return reader: each input is the content
// of a return file, imported into a return window of account 1 (agency 1234,
// account 12345) on one demo database created once. After every input the
// cache is cancelled and the transaction rolled back, so inputs stay
// independent. Beyond the sanitizers, it stops on:
//   - any exception but the silent abort (a database error, a crash);
//   - a refused file that left rows in the cache or the database;
//   - an accepted file whose stored rows differ from the cached ones.

#include "custody/retorno_custodia_cheque_bradesco.h"
#include "host/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/prompts.h"
#include "server/database_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace norva;

namespace {

constexpr int kRetorno = 50;

[[noreturn]] void Falha(const char* motivo)
{
    std::fprintf(stderr, "fuzz_return_reader: %s\n", motivo);
    std::abort();
}

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<db::sqlite::SqliteConnection> conexao;
    std::unique_ptr<db::Database> banco;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope escopo{prompts};
    db::UpdateSql cabecalhoSql;
    db::UpdateSql itensSql;
    db::Query cabecalho;
    db::Query itens;
    TF_RetornoCustodiaChequeDetalhe janela;
    QString arquivo;

    Ambiente()
    {
        server::createDemoDatabase(pasta.path(), QStringLiteral("senha-fuzz"));
        conexao = server::openDatabase(pasta.path(), QStringLiteral("NORVA"));
        banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        banco->adoptHandle(conexao->handle());
        arquivo = pasta.filePath(QStringLiteral("CUSTODIA.RET"));
        conexao->execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO (ID_CUSTODIA_CHEQUE_RETORNO, "
                                        "SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                        "VALUES (:1, 1, :2, SYSDATE, 'FUZZ')"),
                         {db::Value(kRetorno), db::Value(arquivo)});

        host::setUpReturnQueries(cabecalho, cabecalhoSql, itens, itensSql);
        cabecalho.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kRetorno);
        cabecalho.open();
        itens.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kRetorno);
        itens.open();

        janela.MainTable = &cabecalho;
        janela.Q_RetornoCustodia = &itens;
    }

    ~Ambiente()
    {
        itens.close();
        cabecalho.close();
        banco.reset();
    }

    int itensGravados()
    {
        return conexao
            ->queryValue(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM "
                                        "WHERE ID_CUSTODIA_CHEQUE_RETORNO = :1"),
                         {db::Value(kRetorno)})
            .toInt();
    }

    void grava(const std::uint8_t* data, std::size_t size)
    {
        QFile file(arquivo);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Falha("cannot write the input file");
        if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            Falha("cannot write the input file");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Ambiente a;
    a.grava(data, size);
    a.prompts.shown.clear();
    a.cabecalho.edit();
    a.conexao->startTransaction();

    bool aceito = false;
    try {
        custody::RetornoCustodiaChequeBradesco(a.janela);
        aceito = true;
    } catch (const db::Abort&) {
        // Refused with a message.
    }

    if (aceito) {
        if (!a.prompts.shown.empty())
            Falha("an accepted file showed a message");
        if (a.itensGravados() != a.itens.recordCount())
            Falha("stored return items differ from the cached ones");
    } else {
        if (a.prompts.shown.size() != 1)
            Falha("a refused file did not show exactly one message");
        if (a.itens.updatesPending() || a.itens.recordCount() != 0)
            Falha("a refused file left rows in the cache");
        if (a.itensGravados() != 0)
            Falha("a refused file left rows in the database");
    }

    a.itens.cancelUpdates();
    a.cabecalho.cancel();
    a.conexao->rollback();
    return 0;
}
