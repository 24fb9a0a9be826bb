// The return import on the server engine against raw libpq, measured in
// the same run in wall-clock time:
//   return: importing a file of 10,000 cheque lines against 100,000 stored
//           custody items through the module / the same look-ups (the item
//           in a batch of the return's account, earlier returns of it), the
//           sequence draw per line and one insert per line, as statements
//           prepared once with PQprepare and run in one transaction.
// Needs a server: NORVA_TEST_SERVER names a cluster where the benchmark may
// make its database (scripts/bench-server.sh starts a private one).

#include "custody/retorno_custodia_cheque_bradesco.h"
#include "platform/db/database.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "session/database_name.h"

#include "tests/support/custody_volume.h"

#include "return_file.h"
#include "return_window.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace norva;
using norva::db::postgres::PgConnection;

namespace {

// The stored batch: 100,000 cheques and their custody items.
const test_support::CustodyVolume kVolume;
constexpr int kReturnLines = 10000;
constexpr int kReturnId = 60;

const char* const kRatios[][3] = {
    {"return import on the server", "ReturnModule", "ReturnBaseline"},
};

// The bench database on the cluster, made afresh for the run: the demo
// data, a batch of 100,000 cheques and a return header to import into.
struct Fixture {
    QTemporaryDir dir;
    QString uri;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
    QString returnFile;

    Fixture()
    {
        const QString cluster = QString::fromLocal8Bit(qgetenv("NORVA_TEST_SERVER"));
        if (cluster.isEmpty()) {
            std::fprintf(stderr, "NORVA_TEST_SERVER is not set: run scripts/bench-server.sh\n");
            std::exit(2);
        }
        PgConnection::open(cluster)->runNative("DROP DATABASE IF EXISTS norva_bench_custody WITH (FORCE);");
        PgConnection::open(cluster)->runNative(
            "CREATE DATABASE norva_bench_custody TEMPLATE template0 ENCODING 'UTF8'");
        QUrl url(cluster);
        url.setPath(QStringLiteral("/norva_bench_custody"));
        uri = url.toString();
        const auto address = server::DatabaseAddress::server(uri);
        server::createDemoDatabase(address, QStringLiteral("senha-bench"));
        fill();
        connection = server::openDatabase(address, QStringLiteral("NORVA"));
        database = std::make_unique<db::Database>(session::kDatabaseName);
        database->adoptHandle(connection->handle());
        returnFile = dir.filePath(QStringLiteral("CUSTODIA.RET"));
        const std::string file = bench::returnFileText(kVolume.cheques, kReturnLines, kVolume.firstItem);
        QFile out(returnFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.data(), static_cast<qint64>(file.size())) < 0)
            std::abort();
        out.close();
        connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO (ID_CUSTODIA_CHEQUE_RETORNO, "
                                           "SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                           "VALUES (:1, 1, :2, SYSDATE, 'BENCH')"),
                            {db::Value(kReturnId), db::Value(returnFile)});
    }

    // The same cheques as the embedded engine's bench, made by the server.
    void fill() const
    {
        const auto session = PgConnection::open(uri);
        session->runNative(test_support::custodyVolumeOnServer(kVolume));
        session->runNative("ALTER TABLE norva_fin.custodia_cheque_retorno_item SET (autovacuum_enabled = false)");
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Each run rolls its 10,000 return items back, leaving them as dead rows
// that the next run's look-ups would wade through until autovacuum came by
// at a moment of its own. Both benchmarks clear them before every run,
// outside the timing, so each run starts from the same table with fresh
// statistics (which also makes statements prepared earlier plan again);
// autovacuum is off for that table so that it never runs in the middle.
void clearDeadRows(benchmark::State& state)
{
    state.PauseTiming();
    PgConnection::open(fixture().uri)->runNative("VACUUM ANALYZE norva_fin.custodia_cheque_retorno_item");
    state.ResumeTiming();
}

void ReturnModule(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        clearDeadRows(state);
        f.connection->startTransaction();
        {
            bench::ReturnWindow w(kReturnId);
            custody::RetornoCustodiaChequeBradesco(w);
            if (w.items.recordCount() != kReturnLines)
                state.SkipWithError("the import did not record every line");
            w.items.cancelUpdates();
        }
        f.connection->rollback();
    }
    state.SetItemsProcessed(state.iterations() * kReturnLines);
}
BENCHMARK(ReturnModule)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Result {
    PGresult* r;
    explicit Result(PGresult* result) : r(result) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool ok() const { return PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK; }
};

void prepare(PGconn* c, const char* name, const char* sql)
{
    if (!Result(PQprepare(c, name, sql, 0, nullptr)).ok())
        std::abort();
}

Result run(PGconn* c, const char* name, std::initializer_list<const char*> values)
{
    const std::vector<const char*> v(values);
    return Result(PQexecPrepared(c, name, static_cast<int>(v.size()), v.data(), nullptr, nullptr, 0));
}

// The same work on raw statements: header check, per line the trailer test,
// the look-up of the item in a batch of the return's account, the count of
// earlier returns and a sequence draw; then one insert per line.
int rawImport(PGconn* c, const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (bench::trim(bench::fieldAt(line, 78, 5)) != "COMPE")
        return -1;
    const Result account(PQexec(c, "SELECT a.codigo_agencia, cc.numero_conta FROM norva_fin.conta_corrente cc"
                                   " JOIN norva_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia"
                                   " WHERE cc.sequencial_conta_corrente = 1"));
    if (!account.ok() || PQntuples(account.r) != 1)
        return -1;
    const std::string agency = PQgetvalue(account.r, 0, 0);
    const std::string number = PQgetvalue(account.r, 0, 1);
    struct Row {
        std::string id;
        std::string item;
    };
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string_view start = bench::trim(bench::fieldAt(line, 1, 47));
        if (std::all_of(start.begin(), start.end(), [](char ch) { return ch == '9'; }))
            continue;
        std::string_view digits = bench::trim(bench::fieldAt(line, 132, 13));
        while (!digits.empty() && digits.front() == '0')
            digits.remove_prefix(1);
        const std::string itemNumber(digits);
        const Result item = run(c, "item", {itemNumber.c_str(), agency.c_str(), number.c_str(), "1", "1"});
        if (!item.ok() || PQntuples(item.r) != 1)
            return -1;
        const std::string found = PQgetvalue(item.r, 0, 0);
        const Result earlier = run(c, "earlier", {found.c_str()});
        if (!earlier.ok() || std::string(PQgetvalue(earlier.r, 0, 0)) != "0")
            return -1;
        const Result drawn = run(c, "draw", {});
        if (!drawn.ok())
            return -1;
        rows.push_back({PQgetvalue(drawn.r, 0, 0), found});
    }
    const std::string returnId = std::to_string(kReturnId);
    for (const Row& row : rows) {
        if (!run(c, "insert", {row.id.c_str(), returnId.c_str(), row.item.c_str()}).ok())
            return -1;
    }
    return static_cast<int>(rows.size());
}

void ReturnBaseline(benchmark::State& state)
{
    Fixture& f = fixture();
    PGconn* c = PQconnectdb(f.uri.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK)
        std::abort();
    prepare(c, "item",
            "SELECT i.id_custodia_cheque_item FROM norva_fin.custodia_cheque_item i"
            " JOIN norva_fin.custodia_cheque ch ON ch.id_custodia_cheque = i.id_custodia_cheque"
            " JOIN norva_fin.conta_corrente cc ON cc.sequencial_conta_corrente = ch.sequencial_conta_corrente"
            " JOIN norva_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia"
            " WHERE i.id_custodia_cheque_item = $1 AND a.codigo_agencia = $2 AND cc.numero_conta = $3"
            " AND a.codigo_banco = 237 AND cc.codigo_empresa = $4 AND cc.sequencial_conta_corrente = $5");
    prepare(c, "earlier",
            "SELECT count(*) FROM norva_fin.custodia_cheque_retorno_item WHERE id_custodia_cheque_item = $1");
    prepare(c, "draw", "SELECT nextval('norva_fin.sq_custodia_retorno_item')");
    prepare(c, "insert",
            "INSERT INTO norva_fin.custodia_cheque_retorno_item (id_custodia_retorno_item,"
            " id_custodia_cheque_retorno, id_custodia_cheque_item) VALUES ($1, $2, $3)");
    for (auto _ : state) {
        clearDeadRows(state);
        PQclear(PQexec(c, "BEGIN"));
        if (rawImport(c, f.returnFile) != kReturnLines)
            state.SkipWithError("the raw import did not record every line");
        PQclear(PQexec(c, "ROLLBACK"));
    }
    PQfinish(c);
    state.SetItemsProcessed(state.iterations() * kReturnLines);
}
BENCHMARK(ReturnBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#include "bench_main.h"
