// Data layer against its baselines, measured in the same run so the ratio
// is what matters, not the machine:
//   walk:     open and walk 100,000 rows (with a date column) through
//             Query / step the same statement with the raw SQLite API;
//   lookup:   10,000 single-row parameterised lookups through one Query
//             re-opened with new values / a raw prepared SQLite statement;
//   sequence: draw 100,000 numbers through a temporary Query per draw, as
//             ProximoSequencial does / one statement of the same text
//             prepared once through the engine's connection and run again
//             for every draw;
//   sum:      SUM over 1,000,000 NUMBER(12,2) values, exact to the cent,
//             through the engine / SQLite's own binary SUM of the same column;
//   sum_arithmetic: SUM(VALOR * 2 - 0.01) over the same values, every
//             product and difference a decimal / SQLite computing the same
//             expression in binary (and, as sum_arithmetic_vs_sum, against
//             SQLite's plain SUM of the column);
//   memory:   open 1,000,000 rows and report what the open holds (the
//             record store's bytes, and the growth of the process's
//             resident memory) against the size of the data (8 bytes per
//             number, the bytes of each text, 19 per date as stored).
// The process runs with the allocator settings the host uses.

#include "platform/db/database.h"
#include "platform/db/query.h"

#include "query_work.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/sqlite/statement_guard.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

using namespace norva::db;
using norva::db::sqlite::SqliteConnection;

namespace {

constexpr int kRows = 100000;
constexpr int kDraws = 100000;
constexpr int kLookups = 10000;
constexpr int kMillion = 1000000;

const char* const kRatios[][3] = {
    {"walk", "QueryWalk", "RawWalk"},
    {"lookup", "LookupsThroughQuery", "RawLookups"},
    {"sequence", "SequenceDrawsThroughQuery", "SequenceDrawsThroughEngine"},
    {"sum", "DecimalSum", "RawSum"},
    {"sum_arithmetic", "DecimalSumOfArithmetic", "RawSumOfArithmetic"},
    {"sum_arithmetic_vs_sum", "DecimalSumOfArithmetic", "RawSum"},
};

std::string nameOf(int i)
{
    return "CLIENTE NUMERO " + std::to_string(i);
}

std::string dateOf(int i)
{
    return "2024-03-" + std::to_string(10 + i % 18) + " 09:05:07";
}

// Fills a table of the bench's shape with `rows` rows through the raw API.
void fillTable(sqlite3* raw, const char* table, int rows)
{
    // The engine's own work, past the statement guard that holds SQL text to
    // the database's tables (and refuses transaction control).
    const sqlite::EngineStatements engine;
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    const std::string sql = std::string("INSERT INTO \"") + table + "\" VALUES (?1, ?2, ?3, ?4)";
    sqlite3_prepare_v2(raw, sql.c_str(), -1, &insert, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const std::string name = nameOf(i);
        const std::string date = dateOf(i);
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, i * 1.25);
        sqlite3_bind_text(insert, 4, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
}

// One database for every benchmark: a 100,000-row table and a sequence.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<SqliteConnection> connection;
    std::unique_ptr<Database> database;

    Fixture()
    {
        connection = SqliteConnection::open(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
        connection->execute(QStringLiteral(
            "CREATE TABLE NORVA_FIN.BENCH (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), "
            "VALOR NUMBER(15,2), DATA DATE)"));
        connection->createSequence(QStringLiteral("NORVA_FIN.SQ_BENCH"));
        fillTable(connection->raw(), "NORVA_FIN.BENCH", kRows);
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
BENCHMARK(QueryWalk)->Unit(benchmark::kMillisecond);

// The baseline reads the same four columns as the raw API hands them over:
// an integer, a text (as a QString, what any Qt caller needs), a double and
// the date's text. Query does more: it turns the date into a QDateTime.
void RawWalk(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* raw = f.connection->raw();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, "SELECT ID, NOME, VALOR, DATA FROM \"NORVA_FIN.BENCH\"", -1, &stmt, nullptr);
        std::int64_t sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += sqlite3_column_int64(stmt, 0);
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            sum += QString::fromUtf8(name, sqlite3_column_bytes(stmt, 1)).size();
            sum += static_cast<std::int64_t>(sqlite3_column_double(stmt, 2));
            const auto* date = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
            sum += QString::fromLatin1(date, sqlite3_column_bytes(stmt, 3)).size();
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);

void SequenceDrawsThroughQuery(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        double last = 0;
        for (int i = 0; i < kDraws; ++i) {
            Query q(nullptr, QStringLiteral("Data_Base"));
            q.setSql(QStringLiteral("SELECT NORVA_FIN.SQ_BENCH.NEXTVAL SEQUENCIAL FROM DUAL"));
            q.open();
            last = q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
        }
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(SequenceDrawsThroughQuery)->Unit(benchmark::kMillisecond);

// The same statement, translated and prepared once through the engine's
// connection and run again for every draw: the least any draw through the
// data layer can cost.
void SequenceDrawsThroughEngine(benchmark::State& state)
{
    Fixture& f = fixture();
    const auto statement =
        f.connection->prepare(QStringLiteral("SELECT NORVA_FIN.SQ_BENCH.NEXTVAL SEQUENCIAL FROM DUAL"));
    for (auto _ : state) {
        double last = 0;
        for (int i = 0; i < kDraws; ++i) {
            statement->reset();
            statement->next();
            last = statement->column(0).toDouble();
        }
        statement->reset();
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(SequenceDrawsThroughEngine)->Unit(benchmark::kMillisecond);

void LookupsThroughQuery(benchmark::State& state)
{
    fixture();
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(norva::bench::kLookupSql);
    for (auto _ : state)
        benchmark::DoNotOptimize(norva::bench::lookupsThroughQuery(q, kLookups, kRows));
}
BENCHMARK(LookupsThroughQuery)->Unit(benchmark::kMillisecond);

void RawLookups(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* raw = f.connection->raw();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT NOME FROM \"NORVA_FIN.BENCH\" WHERE ID = ?1", -1, &stmt, nullptr);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 1; i <= kLookups; ++i) {
            sqlite3_bind_int(stmt, 1, i * 7 % kRows + 1);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                sum += QString::fromUtf8(name, sqlite3_column_bytes(stmt, 0)).size();
            }
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(RawLookups)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Sums of money

// The cents of row i: up to 9,999,999.99, some negative.
long long centsOf(int i)
{
    return static_cast<long long>(i) * 7919 % 1000000000LL - 100000000LL;
}

// A table of a million NUMBER(12,2) values, filled once.
sqlite3* moneyTable()
{
    Fixture& f = fixture();
    static const bool filled = [&f] {
        f.connection->execute(
            QStringLiteral("CREATE TABLE NORVA_FIN.BENCH_SOMA (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2))"));
        sqlite3* raw = f.connection->raw();
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO \"NORVA_FIN.BENCH_SOMA\" VALUES (?1, ?2)", -1, &insert, nullptr);
        for (int i = 1; i <= kMillion; ++i) {
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_double(insert, 2, static_cast<double>(centsOf(i)) / 100.0);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return f.connection->raw();
}

// The exact total of `multiplier` × VALOR - 0.01 over the table, in cents.
long long expectedCents(int multiplier, int minusCents)
{
    long long total = 0;
    for (int i = 1; i <= kMillion; ++i)
        total += centsOf(i) * multiplier - minusCents;
    return total;
}

// Runs `sql` through the engine and checks its one value against the cents.
void decimalSum(benchmark::State& state, const char* sql, long long cents)
{
    moneyTable();
    Fixture& f = fixture();
    const Value expected = Value::number(Decimal::fromScaled(cents, 2));
    for (auto _ : state) {
        const Value total = f.connection->queryValue(QString::fromLatin1(sql));
        if (total != expected) {
            state.SkipWithError("the decimal sum is not exact");
            return;
        }
    }
}

void DecimalSum(benchmark::State& state)
{
    static const long long cents = expectedCents(1, 0);
    decimalSum(state, "SELECT SUM(VALOR) FROM NORVA_FIN.BENCH_SOMA", cents);
}
BENCHMARK(DecimalSum)->Unit(benchmark::kMillisecond);

void DecimalSumOfArithmetic(benchmark::State& state)
{
    static const long long cents = expectedCents(2, 1);
    decimalSum(state, "SELECT SUM(VALOR * 2 - 0.01) FROM NORVA_FIN.BENCH_SOMA", cents);
}
BENCHMARK(DecimalSumOfArithmetic)->Unit(benchmark::kMillisecond);

// A plain SQLite connection on the same file: SQLite's own SUM, not the
// engine's, which the engine's connection registers over it.
sqlite3* plainConnection()
{
    moneyTable();
    static sqlite3* plain = [] {
        sqlite3* db = nullptr;
        const QByteArray file = (fixture().dir.path() + QStringLiteral("/norva.db")).toUtf8();
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        return db;
    }();
    return plain;
}

void rawSum(benchmark::State& state, const char* sql)
{
    sqlite3* raw = plainConnection();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr);
        sqlite3_step(stmt);
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
        sqlite3_finalize(stmt);
    }
}

void RawSum(benchmark::State& state)
{
    rawSum(state, "SELECT SUM(VALOR) FROM \"NORVA_FIN.BENCH_SOMA\"");
}
BENCHMARK(RawSum)->Unit(benchmark::kMillisecond);

void RawSumOfArithmetic(benchmark::State& state)
{
    rawSum(state, "SELECT SUM(VALOR * 2 - 0.01) FROM \"NORVA_FIN.BENCH_SOMA\"");
}
BENCHMARK(RawSumOfArithmetic)->Unit(benchmark::kMillisecond);

// Resident memory of the process, in bytes.
double residentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

void MillionRowOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    static const bool filled = [&f] {
        f.connection->execute(QStringLiteral(
            "CREATE TABLE NORVA_FIN.BENCH_MILHAO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), "
            "VALOR NUMBER(15,2), DATA DATE)"));
        fillTable(f.connection->raw(), "NORVA_FIN.BENCH_MILHAO", kMillion);
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    double data = 0;
    for (int i = 1; i <= kMillion; ++i)
        data += 8 + static_cast<double>(nameOf(i).size()) + 8 + static_cast<double>(dateOf(i).size());
    double held = 0;
    double resident = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        Query q(nullptr, QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM NORVA_FIN.BENCH_MILHAO"));
        q.open();
        held = static_cast<double>(q.records().memoryUsed());
        resident = residentBytes() - before;
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["data_MB"] = data / 1e6;
    state.counters["held_MB"] = held / 1e6;
    state.counters["held_per_data"] = held / data;
    state.counters["rss_growth_MB"] = resident / 1e6;
}
BENCHMARK(MillionRowOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

#include "bench_main.h"
