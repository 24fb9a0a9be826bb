// libFuzzer target of the custody return reader: each input is the content
// of a return file, imported into a return window of account 1 (agency 1234,
// account 12345) on one demo database created once. After every input the
// cache is cancelled and the transaction rolled back, so inputs stay
// independent. Beyond the sanitizers, it stops on:
//   - any exception but the silent abort (a database error, a crash);
//   - a refused file that left rows in the cache or the database;
//   - an accepted file whose stored rows differ from the cached ones.

#include "custody/retorno_custodia_cheque_bradesco.h"
#include "host/operations/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "session/database_name.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace norva;

namespace {

constexpr int kReturnId = 50;

[[noreturn]] void fail(const char* reason)
{
    std::fprintf(stderr, "fuzz_return_reader: %s\n", reason);
    std::abort();
}

struct Environment {
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
    db::UpdateSql headerSql;
    db::UpdateSql itemsSql;
    db::Query header{nullptr, session::kDatabaseName};
    db::Query items{nullptr, session::kDatabaseName};
    TF_RetornoCustodiaChequeDetalhe window;
    QString fileName;

    Environment()
    {
        const auto address = server::DatabaseAddress::folder(folder.path());
        server::createDemoDatabase(address, QStringLiteral("senha-fuzz"));
        connection = server::openDatabase(address, QStringLiteral("NORVA"));
        database = std::make_unique<db::Database>(session::kDatabaseName);
        database->adoptHandle(connection->handle());
        fileName = folder.filePath(QStringLiteral("CUSTODIA.RET"));
        connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO (ID_CUSTODIA_CHEQUE_RETORNO, "
                                           "SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                           "VALUES (:1, 1, :2, SYSDATE, 'FUZZ')"),
                            {db::Value(kReturnId), db::Value(fileName)});

        host::setUpReturnQueries(header, headerSql, items, itemsSql);
        header.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kReturnId);
        header.open();
        items.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kReturnId);
        items.open();

        window.MainTable = &header;
        window.Q_RetornoCustodia = &items;
    }

    ~Environment()
    {
        items.close();
        header.close();
        database.reset();
    }

    int storedItems()
    {
        return connection
            ->queryValue(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM "
                                        "WHERE ID_CUSTODIA_CHEQUE_RETORNO = :1"),
                         {db::Value(kReturnId)})
            .toInt();
    }

    void writeInput(const std::uint8_t* data, std::size_t size)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file");
        if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            fail("cannot write the input file");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Environment env;
    env.writeInput(data, size);
    env.prompts.shown.clear();
    env.header.edit();
    env.database->startTransaction();

    bool accepted = false;
    try {
        custody::RetornoCustodiaChequeBradesco(env.window);
        accepted = true;
    } catch (const db::Abort&) {
        // Refused with a message.
    }

    if (accepted) {
        if (!env.prompts.shown.empty())
            fail("an accepted file showed a message");
        if (env.storedItems() != env.items.recordCount())
            fail("stored return items differ from the cached ones");
    } else {
        if (env.prompts.shown.size() != 1)
            fail("a refused file did not show exactly one message");
        if (env.items.updatesPending() || env.items.recordCount() != 0)
            fail("a refused file left rows in the cache");
        if (env.storedItems() != 0)
            fail("a refused file left rows in the database");
    }

    env.items.cancelUpdates();
    env.header.cancel();
    env.database->rollback();
    return 0;
}
