// The data layer on the server engine against raw libpq running the same
// statements, measured in the same run in wall-clock time (the server's
// work is not the client's CPU time):
//   walk:   open and walk 100,000 rows (with a date column) through Query /
//           one PQexec of the same statement, reading the same four
//           columns from its text result;
//   lookup: 10,000 single-row parameterised lookups through one Query
//           re-opened with new values / one statement prepared with PQprepare
//           and run with PQexecPrepared for every value.
// Needs a server: NORVA_TEST_SERVER names a database the benchmark may fill
// (scripts/bench-server.sh starts a private cluster and runs it there).

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/query.h"

#include "query_work.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace norva::db;
using norva::db::postgres::PgConnection;

namespace {

constexpr int kRows = 100000;
constexpr int kLookups = 10000;

const char* const kRatios[][3] = {
    {"walk", "QueryWalk", "RawWalk"},
    {"lookup", "LookupsThroughQuery", "RawLookups"},
};

struct Fixture {
    std::unique_ptr<PgConnection> connection;
    std::unique_ptr<Database> database;

    Fixture()
    {
        const QByteArray uri = qgetenv("NORVA_TEST_SERVER");
        if (uri.isEmpty()) {
            std::fprintf(stderr, "NORVA_TEST_SERVER is not set: run scripts/bench-server.sh\n");
            std::exit(2);
        }
        connection = PgConnection::open(QString::fromUtf8(uri));
        connection->runNative("DROP SCHEMA IF EXISTS norva_fin CASCADE; CREATE SCHEMA norva_fin;"
                              "CREATE TABLE norva_fin.bench (id numeric(10) PRIMARY KEY, nome varchar(60),"
                              " valor numeric(15,2), data timestamp(0));"
                              "INSERT INTO norva_fin.bench SELECT i, 'CLIENTE NUMERO ' || i, i * 1.25,"
                              " timestamp '2024-03-10 09:05:07' + (i % 18) * interval '1 day'"
                              " FROM generate_series(1, 100000) i;"
                              "ANALYZE norva_fin.bench");
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(connection->handle());
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void QueryWalk(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(norva::bench::walkThroughQuery());
}
BENCHMARK(QueryWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline reads the four columns as libpq hands them over: the
// integer and the double read from their text, the name as a QString (what
// any Qt caller needs) and the date's text. Query does more: it turns the
// date into a QDateTime and keeps every row for moving back and forth.
void RawWalk(benchmark::State& state)
{
    PGconn* raw = fixture().connection->raw();
    for (auto _ : state) {
        PGresult* result = PQexec(raw, "SELECT id, nome, valor, data FROM norva_fin.bench");
        std::int64_t sum = 0;
        const int rows = PQntuples(result);
        for (int row = 0; row < rows; ++row) {
            sum += std::strtoll(PQgetvalue(result, row, 0), nullptr, 10);
            sum += QString::fromUtf8(PQgetvalue(result, row, 1), PQgetlength(result, row, 1)).size();
            sum += static_cast<std::int64_t>(std::strtod(PQgetvalue(result, row, 2), nullptr));
            sum += PQgetlength(result, row, 3);
        }
        PQclear(result);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void LookupsThroughQuery(benchmark::State& state)
{
    fixture();
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(norva::bench::kLookupSql);
    for (auto _ : state)
        benchmark::DoNotOptimize(norva::bench::lookupsThroughQuery(q, kLookups, kRows));
}
BENCHMARK(LookupsThroughQuery)->Unit(benchmark::kMillisecond)->UseRealTime();

void RawLookups(benchmark::State& state)
{
    PGconn* raw = fixture().connection->raw();
    const Oid types[] = {20}; // int8, as the data layer binds an integer
    PQclear(PQprepare(raw, "bench_lookup", "SELECT nome FROM norva_fin.bench WHERE id = $1", 1, types));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 1; i <= kLookups; ++i) {
            const std::string id = std::to_string(i * 7 % kRows + 1);
            const char* values[] = {id.c_str()};
            PGresult* result = PQexecPrepared(raw, "bench_lookup", 1, values, nullptr, nullptr, 0);
            if (PQntuples(result) == 1)
                sum += QString::fromUtf8(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0)).size();
            PQclear(result);
        }
        benchmark::DoNotOptimize(sum);
    }
    PQclear(PQexec(raw, "DEALLOCATE bench_lookup"));
}
BENCHMARK(RawLookups)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#include "bench_main.h"
