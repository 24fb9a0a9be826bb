// The custody files against plain baselines, measured in the same run so
// the ratio is what matters, not the machine:
//   remittance: the writer walking an open query of 100,000 cheques into a
//               file / the same 250-byte records formatted with plain char
//               operations from the same open query and written with
//               buffered stdio (the setup checks both files are equal);
//   return:     importing a file of 10,000 cheque lines against 100,000
//               stored custody items / the same reading, look-ups (the item,
//               that it belongs to the return's account, earlier returns of
//               it), sequence draws and inserts with raw prepared SQLite
//               statements in one transaction (the draw, whose SQL only the
//               engine speaks, is the module's statement prepared once
//               through the engine's connection).
// The process runs with the allocator settings the host uses.

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "host/operations/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/statement_guard.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/update_sql.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "session/database_name.h"

#include "return_file.h"
#include "return_window.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace norva;
using norva::db::Value;

namespace {

// Each cheque i from 1 to this count gets key 100000 + i and custody item kFirstItem + i - 1, so
// cheque 100000 has key 200000 and item 300000. Both remittance benchmarks also use it as their
// items per iteration.
constexpr int kCheques = 100000;
// Both return benchmarks compare the number of lines they recorded with this, so it must agree
// with what returnFileText puts in the file.
constexpr int kReturnLines = 10000;
// fillBatch spells this key out as 500 in two of its SQL texts, so the constant and those texts
// must change together.
constexpr int kBatchId = 500;
constexpr int kFirstItem = 200001;
constexpr int kReturnId = 60;

// The second and third entries must match the function names given to BENCHMARK exactly:
// printRatios looks them up as text and prints nothing for a pair it cannot find. The table has to
// stand before the include of bench_main.h at the end, which uses it.
const char* const kRatios[][3] = {
    {"remittance", "RemittanceModule", "RemittanceBaseline"},
    {"return import", "ReturnModule", "ReturnBaseline"},
};

using bench::cmc7Line;

// Stops the whole program on any SQL error, since timings over a half-filled database would mean
// nothing.
void exec(sqlite3* raw, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::abort();
    }
}

// ---- The database: the demo data plus a batch of 100,000 cheques ---------------

// The baselines run on the embedded engine's own handle, so the session is
// the embedded engine's.
std::unique_ptr<db::sqlite::SqliteConnection> openEmbedded(const server::DatabaseAddress& address)
{
    std::unique_ptr<db::Connection> connection = server::openDatabase(address, QStringLiteral("NORVA"));
    // The cast is checked before ownership moves. Until release() the first pointer still owns the
    // connection, and afterwards the returned one does, so exactly one owner exists at any time.
    auto* embedded = dynamic_cast<db::sqlite::SqliteConnection*>(connection.get());
    if (!embedded)
        std::abort();
    connection.release();
    return std::unique_ptr<db::sqlite::SqliteConnection>(embedded);
}

// Members are destroyed in reverse order, so the declaration order matters: the database goes
// before the connection whose handle it adopted, and the temporary directory is removed last,
// after the connection to the files in it has gone. promptsScope is built from prompts and so must
// follow it.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::sqlite::SqliteConnection> connection;
    std::unique_ptr<db::Database> database;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
    QString returnFile;

    // The order is fixed: the demo database must exist before it is opened, and the batch must be
    // stored before the return that refers to its items. The return header is inserted here,
    // outside the transactions the return benchmarks roll back, so it is still there for every
    // iteration.
    Fixture()
    {
        const auto address = server::DatabaseAddress::folder(dir.path());
        server::createDemoDatabase(address, QStringLiteral("senha-bench"));
        connection = openEmbedded(address);
        database = std::make_unique<db::Database>(session::kDatabaseName);
        // The queries find their database by name, so this handle is what puts them on the same
        // connection as the raw statements and as the transactions the return benchmarks open.
        database->adoptHandle(connection->handle());
        fillBatch();
        returnFile = dir.filePath(QStringLiteral("CUSTODIA.RET"));
        writeReturnFile();
        connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO (ID_CUSTODIA_CHEQUE_RETORNO, "
                                           "SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                           "VALUES (:1, 1, :2, SYSDATE, 'BENCH')"),
                            {Value(kReturnId), Value(returnFile)});
    }

    void fillBatch()
    {
        sqlite3* raw = connection->raw();
        // Filling through the raw API is the engine's own work, past the
        // statement guard that holds SQL text to the database's tables.
        const db::sqlite::EngineStatements engine;
        // One transaction around all the inserts spares SQLite a commit to disk for each of the
        // 200,000 rows.
        exec(raw, "BEGIN");
        // On the raw handle schema and table form one quoted name with a dot in it; the statements
        // that go through the connection's execute write them unquoted.
        exec(raw, "INSERT INTO \"NORVA_FIN.CUSTODIA_CHEQUE\" (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
                  "SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO) VALUES (500, 1, 1, '2024-03-10 00:00:00', 'BENCH')");
        sqlite3_stmt* cheque = nullptr;
        sqlite3_stmt* item = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO \"NORVA_FIN.CHEQUE_PRE\" (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, "
                           "CODIGO_CLIENTE_EMITENTE, CODIGO_BARRA, NUMERO_CHEQUE, VALOR, DATA, VENCIMENTO) "
                           "VALUES (?1, 1, ?2, ?3, ?4, ?5, ?6, ?7)",
                           -1, &cheque, nullptr);
        sqlite3_prepare_v2(raw,
                           "INSERT INTO \"NORVA_FIN.CUSTODIA_CHEQUE_ITEM\" (ID_CUSTODIA_CHEQUE_ITEM, "
                           "ID_CUSTODIA_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (?1, 500, ?2)",
                           -1, &item, nullptr);
        for (int i = 1; i <= kCheques; ++i) {
            const int chequeKey = 100000 + i;
            const std::string barcode = cmc7Line(i);
            char date[24];
            char dueDate[24];
            // The day never passes 28, so every month accepts it. For i = 100000 the month is 1 +
            // 4 and the day 1 + 12, which gives 2024-05-13; the due date is the same day a year
            // later.
            std::snprintf(date, sizeof date, "2024-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            std::snprintf(dueDate, sizeof dueDate, "2025-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_int(cheque, 1, chequeKey);
            // Every third cheque has no issuer and the others alternate between clients 2 and 3 (i
            // = 1 gives 2, i = 2 gives 3). The remittance therefore meets both the records with an
            // issuer and those without.
            if (i % 3 == 0)
                sqlite3_bind_null(cheque, 2);
            else
                sqlite3_bind_int(cheque, 2, 1 + i % 3);
            // SQLite keeps its own copy of the text, because a binding outlives sqlite3_reset
            // while these strings end with the loop's pass.
            sqlite3_bind_text(cheque, 3, barcode.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(cheque, 4, i % 1000000);
            // The amounts have at most two decimals, since multiples of 1.25 end in .00, .25, .50
            // or .75: i = 1 gives 1.62, i = 99999 gives 124999.12, and i = 100000 wraps round to
            // 0.37.
            sqlite3_bind_double(cheque, 5, (i % 100000) * 1.25 + 0.37);
            sqlite3_bind_text(cheque, 6, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cheque, 7, dueDate, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(cheque) != SQLITE_DONE)
                std::abort();
            // A statement must be reset before it can take new bindings and run for the next row.
            sqlite3_reset(cheque);
            sqlite3_bind_int(item, 1, kFirstItem + i - 1);
            sqlite3_bind_int(item, 2, chequeKey);
            if (sqlite3_step(item) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(item);
        }
        sqlite3_finalize(cheque);
        sqlite3_finalize(item);
        exec(raw, "COMMIT");
    }

    // A header of account 1, one line per tenth custody item, a trailer.
    void writeReturnFile()
    {
        const std::string file = bench::returnFileText(kCheques, kReturnLines, kFirstItem);
        QFile out(returnFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.data(), static_cast<qint64>(file.size())) < 0)
            std::abort();
    }
};

// Built on the first call and shared by all four benchmarks. Each calls it, directly or through
// remittanceWindow, ahead of its timed loop, so the filling is not measured.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// ---- Remittance ----------------------------------------------------------------------

// The host's remittance window on the bench batch, its cheques open.
struct RemittanceWindow : TF_RemessaCustodiaCheque {
    // Declared ahead of batch, which keeps a pointer to it, so that it is destroyed after batch.
    db::UpdateSql sendingUpdate;
    db::Query batch{nullptr, session::kDatabaseName};
    db::Query cheques{nullptr, session::kDatabaseName};

    explicit RemittanceWindow(const QString& fileName)
    {
        batch.setSql(host::custodyBatchSql());
        // With cached updates the post below keeps the sending date in the query's own cache
        // instead of writing it to the stored batch.
        batch.setCachedUpdates(true);
        batch.setUpdateObject(&sendingUpdate);
        batch.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsInteger(kBatchId);
        batch.open();
        batch.edit();
        // A fixed moment keeps the files the same from run to run. putDate writes it as 20240314
        // and 090507.
        batch.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)));
        batch.post();
        cheques.setSql(host::remittanceChequesSql());
        cheques.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsInteger(kBatchId);
        cheques.open();
        // The base's pointers refer to this object's own members, so the window must stay where it
        // was built; a copy would still point into the first one.
        Q_MainTable = &batch;
        Q_RemessaChequesCustodia = &cheques;
        sNomeArquivo = fileName;
    }
};

// Plain formatting: a value's text in a scratch buffer, fields placed with
// memset and memcpy.
std::string_view textOf(const Value& v, char* scratch)
{
    switch (v.kind()) {
    case Value::Kind::Integer:
        return {scratch, static_cast<size_t>(std::to_chars(scratch, scratch + 32, v.integer()).ptr - scratch)};
    case Value::Kind::Float:
        return {scratch, static_cast<size_t>(std::snprintf(scratch, 32, "%.15g", v.floating()))};
    case Value::Kind::Text: {
        const QString& t = v.text();
        const qsizetype n = std::min<qsizetype>(t.size(), 63);
        for (qsizetype i = 0; i < n; ++i)
            scratch[i] = t[i].unicode() < 256 ? static_cast<char>(t[i].unicode()) : '?';
        return {scratch, static_cast<size_t>(n)};
    }
    default:
        return {};
    }
}

std::string_view sub(std::string_view s, size_t from, size_t count)
{
    // substr throws when it starts past the end, so a text too short for a field yields an empty
    // one instead.
    return from >= s.size() ? std::string_view() : s.substr(from, count);
}

// Positions count from 1, as in a record layout, hence the - 1. Text goes to the left, is cut on
// the right when too long and is filled with spaces: "12" at position 5, width 3, sets r[4] to
// r[6] to "12 ".
void putAlpha(char* r, int position, int width, std::string_view s)
{
    const size_t n = std::min<size_t>(s.size(), static_cast<size_t>(width));
    std::memcpy(r + position - 1, s.data(), n);
    std::memset(r + position - 1 + n, ' ', static_cast<size_t>(width) - n);
}

void putNumeric(char* r, int position, int width, std::string_view s)
{
    const size_t w = static_cast<size_t>(width);
    // Text that is too long keeps its leading characters, not its last ones: in width 5, "1234567"
    // becomes "12345", while "237" becomes "00237". An empty text fills the field with zeros.
    if (s.size() >= w) {
        std::memcpy(r + position - 1, s.data(), w);
        return;
    }
    std::memset(r + position - 1, '0', w - s.size());
    std::memcpy(r + position - 1 + w - s.size(), s.data(), s.size());
}

void putDate(char* r, int position, const Value& v, bool time)
{
    char buffer[16];
    const QDateTime& d = v.dateTime();
    if (time)
        std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", d.time().hour(), d.time().minute(), d.time().second());
    else
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", d.date().year(), d.date().month(), d.date().day());
    // Only the digits are copied, six for a time and eight for a date; the terminating null of
    // snprintf stays out of the record.
    std::memcpy(r + position - 1, buffer, time ? 6 : 8);
}

// Writes a header, one record per cheque and a trailer, all built in the one buffer r. It must
// match the module's output byte for byte, or RemittanceBaseline refuses to run, so a change of
// layout in the module has to be made here too.
void writeBaseline(RemittanceWindow& w, const char* path)
{
    db::Query& q = w.cheques;
    const Value sentAt = w.batch.fieldByName(QStringLiteral("DATA_ENVIO")).value();
    auto f = [&q](const char* name) -> db::Field& { return q.fieldByName(QString::fromLatin1(name)); };
    // The fields are looked up by name once, ahead of the loop; each reference then gives the
    // value of whichever row the query stands on.
    db::Field& barcodeField = f("CODIGO_BARRA");
    db::Field& chequeValue = f("VALOR_CHEQUE");
    db::Field& date = f("DATA");
    db::Field& dueDate = f("VENCIMENTO");
    db::Field& issuer = f("CODIGO_CLIENTE_EMITENTE");
    db::Field& taxId = f("CGC");
    db::Field& personType = f("TIPO_PESSOA");
    db::Field& batchKey = f("ID_CUSTODIA_CHEQUE");
    db::Field& item = f("ID_CUSTODIA_CHEQUE_ITEM");
    db::Field& lineNumber = f("SEQUENCIAL_LINHA");

    std::FILE* out = std::fopen(path, "wb");
    char r[252];
    // The line end is set once. Every record's memset clears just the first 250 bytes, so these
    // two remain for each fwrite of the full 252.
    r[250] = '\r';
    r[251] = '\n';
    char s1[64];
    char s2[64];
    // The query stays open between runs and the previous walk left it at its end, so it has to be
    // rewound.
    q.first();
    std::memset(r, ' ', 250);
    r[0] = '0';
    putDate(r, 2, sentAt, false);
    std::memcpy(r + 9, "CUSTODIA00000", 13);
    putNumeric(r, 23, 6, textOf(f("CODIGO_EMPRESA_CUSTODIA").value(), s1));
    putDate(r, 29, sentAt, true);
    std::memcpy(r + 34, "237", 3);
    putNumeric(r, 38, 5, textOf(f("CODIGO_AGENCIA").value(), s1));
    putNumeric(r, 43, 13, textOf(f("NUMERO_CONTA").value(), s1));
    putAlpha(r, 56, 1, textOf(f("DIGITO").value(), s1));
    putNumeric(r, 58, 5, textOf(f("CODIGO_FILIAL_CUSTODIA").value(), s1));
    std::memcpy(r + 180, "0000000001", 10);
    std::fwrite(r, 1, sizeof r, out);
    for (; !q.eof(); q.next()) {
        std::memset(r, ' ', 250);
        r[0] = '1';
        // This view lives in s1 for the whole record, so every other text in the loop must go
        // through s2.
        const std::string_view barcode = textOf(barcodeField.value(), s1);
        // The barcode's characters 0 to 29 are each used once, in another order. The ten from
        // index 19 go into a field of twelve and so get two leading zeros.
        putAlpha(r, 2, 3, sub(barcode, 8, 3));
        putAlpha(r, 5, 3, sub(barcode, 0, 3));
        putAlpha(r, 8, 4, sub(barcode, 3, 4));
        putAlpha(r, 12, 1, sub(barcode, 18, 1));
        putNumeric(r, 13, 12, sub(barcode, 19, 10));
        putAlpha(r, 25, 1, sub(barcode, 7, 1));
        putAlpha(r, 26, 6, sub(barcode, 11, 6));
        putAlpha(r, 32, 1, sub(barcode, 29, 1));
        putNumeric(r, 33, 17, textOf(chequeValue.value(), s2));
        r[49] = barcode.size() >= 18 ? barcode[17] : ' ';
        putDate(r, 51, date.value(), false);
        putDate(r, 59, dueDate.value(), false);
        // Held in s2, so it must be used up before batchId overwrites that buffer below.
        const std::string_view taxNumber = textOf(taxId.value(), s2);
        if (issuer.isNull()) {
            putNumeric(r, 67, 16, {});
        } else if (personType.value().isText() && personType.value().text() == u"J") {
            // Groups of 8, 4 and 2 digits go into fields of 9, 5 and 2: 11222333000144 becomes
            // 011222333, 00001 and 44. The other branch splits 9 and 2 with zeros between:
            // 12345678901 becomes 123456789, 00000 and 01.
            putNumeric(r, 67, 9, sub(taxNumber, 0, 8));
            putNumeric(r, 76, 5, sub(taxNumber, 8, 4));
            putNumeric(r, 81, 2, sub(taxNumber, 12, 2));
        } else {
            putNumeric(r, 67, 9, sub(taxNumber, 0, 9));
            putNumeric(r, 76, 5, {});
            putNumeric(r, 81, 2, sub(taxNumber, 9, 2));
        }
        putNumeric(r, 83, 23, {});
        // Used for two fields, at 106 and 120, before the item number takes over s2.
        const std::string_view batchId = textOf(batchKey.value(), s2);
        putNumeric(r, 106, 7, batchId);
        putNumeric(r, 113, 3, {});
        std::memcpy(r + 115, issuer.isNull() ? "0006" : "0004", 4);
        putNumeric(r, 120, 12, batchId);
        putNumeric(r, 132, 13, textOf(item.value(), s2));
        putNumeric(r, 181, 10, textOf(lineNumber.value(), s2));
        std::fwrite(r, 1, sizeof r, out);
    }
    std::memset(r, ' ', 250);
    r[0] = '9';
    putDate(r, 2, sentAt, false);
    std::memcpy(r + 9, "CUSTODIA", 8);
    // The totals are columns of the cheques query itself, read here after the loop has moved it to
    // its end.
    putNumeric(r, 18, 9, textOf(f("QTDE_REGISTROS").value(), s1));
    putNumeric(r, 27, 17, textOf(f("VALOR_TOTAL").value(), s1));
    putNumeric(r, 181, 10, textOf(f("TOTAL_LINHAS").value(), s1));
    std::fwrite(r, 1, sizeof r, out);
    std::fclose(out);
}

RemittanceWindow& remittanceWindow()
{
    // Building the window calls fixture() first, so the fixture is complete before it and
    // destroyed after it. Both remittance benchmarks share this one open query, which keeps the
    // cost of opening it out of their times.
    static RemittanceWindow w(fixture().dir.filePath(QStringLiteral("CUSTODIA.REM")));
    return w;
}

void RemittanceModule(benchmark::State& state)
{
    RemittanceWindow& w = remittanceWindow();
    for (auto _ : state)
        custody::RemessaCustodiaChequeBradesco(w);
    state.SetItemsProcessed(state.iterations() * kCheques);
}
BENCHMARK(RemittanceModule)->Unit(benchmark::kMillisecond);

void RemittanceBaseline(benchmark::State& state)
{
    RemittanceWindow& w = remittanceWindow();
    const QByteArray path = fixture().dir.filePath(QStringLiteral("BASELINE.REM")).toLocal8Bit();
    // The baseline writes the very records the writer writes.
    custody::RemessaCustodiaChequeBradesco(w);
    // The module's file is written just above, so the comparison also works when this benchmark is
    // run alone. All of it happens before the timed loop.
    writeBaseline(w, path.constData());
    QFile moduleFile(w.sNomeArquivo);
    QFile baseline(QString::fromLocal8Bit(path));
    if (!moduleFile.open(QIODevice::ReadOnly) || !baseline.open(QIODevice::ReadOnly) ||
        moduleFile.readAll() != baseline.readAll()) {
        // A run marked as failed is left out by RatioReporter, so no ratio is printed for a
        // baseline that does other work.
        state.SkipWithError("the baseline's records differ from the writer's");
        return;
    }
    for (auto _ : state)
        writeBaseline(w, path.constData());
    state.SetItemsProcessed(state.iterations() * kCheques);
}
BENCHMARK(RemittanceBaseline)->Unit(benchmark::kMillisecond);

// ---- Return --------------------------------------------------------------------------

void ReturnModule(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration runs in a transaction that is rolled back, because an item that already
        // has a return would no longer be imported as new; rawImport gives up on one.
        f.connection->startTransaction();
        {
            // The inner block ends the window before the rollback, and with the clock stopped, so
            // neither building nor destroying it is counted.
            bench::ReturnWindow w(kReturnId);
            state.ResumeTiming();
            custody::RetornoCustodiaChequeBradesco(w);
            state.PauseTiming();
            if (w.items.recordCount() != kReturnLines)
                state.SkipWithError("the import did not record every line");
            // Drops what the window's items still hold as pending before the rows beneath them are
            // rolled back.
            w.items.cancelUpdates();
        }
        f.connection->rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReturnLines);
}
BENCHMARK(ReturnModule)->Unit(benchmark::kMillisecond);

// Finalizes on every way out of rawImport, including the early returns, so no statement is left
// open when the caller rolls back. It must not be copied, as both copies would finalize the same
// statement.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* raw, const char* sql) { sqlite3_prepare_v2(raw, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
};

using bench::fieldAt;
using bench::trim;

// The same work on raw statements: header check, per line the trailer test,
// the look-up of the item in a batch of the return's account, the count of
// earlier returns and a sequence draw; then one insert per line.
int rawImport(Fixture& f)
{
    sqlite3* raw = f.connection->raw();
    std::ifstream in(f.returnFile.toStdString(), std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (trim(fieldAt(line, 78, 5)) != "COMPE" || trim(fieldAt(line, 48, 4)) != "1234" ||
        trim(fieldAt(line, 56, 10)) != "0000012345")
        return -1;
    // The item of that number in a batch of the return's account: Bradesco's,
    // of the session's company, the very account of the return.
    Stmt item(raw, "SELECT I.ID_CUSTODIA_CHEQUE_ITEM FROM \"NORVA_FIN.CUSTODIA_CHEQUE_ITEM\" I "
                   "JOIN \"NORVA_FIN.CUSTODIA_CHEQUE\" C ON C.ID_CUSTODIA_CHEQUE = I.ID_CUSTODIA_CHEQUE "
                   "JOIN \"NORVA_FIN.CONTA_CORRENTE\" CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE "
                   "JOIN \"NORVA_FIN.AGENCIA\" A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
                   "WHERE I.ID_CUSTODIA_CHEQUE_ITEM = ?1 AND A.CODIGO_AGENCIA = ?2 AND CC.NUMERO_CONTA = ?3 "
                   "AND A.CODIGO_BANCO = 237 AND CC.CODIGO_EMPRESA = ?4 AND CC.SEQUENCIAL_CONTA_CORRENTE = ?5");
    Stmt count(raw, "SELECT COUNT(*) FROM \"NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\" WHERE ID_CUSTODIA_CHEQUE_ITEM = ?1");
    // The return's account, as the module reads it from the return's header.
    Stmt account(raw, "SELECT A.CODIGO_AGENCIA, CC.NUMERO_CONTA FROM \"NORVA_FIN.CONTA_CORRENTE\" CC "
                      "JOIN \"NORVA_FIN.AGENCIA\" A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA "
                      "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = 1");
    if (sqlite3_step(account.s) != SQLITE_ROW)
        return -1;
    // The agency and account number pass from one statement to the other as SQLite values, keeping
    // their stored types. The account statement must still stand on its row here, so it is not
    // reset first.
    sqlite3_bind_value(item.s, 2, sqlite3_column_value(account.s, 0));
    sqlite3_bind_value(item.s, 3, sqlite3_column_value(account.s, 1));
    sqlite3_bind_int(item.s, 4, 1);
    sqlite3_bind_int(item.s, 5, 1);
    Stmt insert(raw, "INSERT INTO \"NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\" (ID_CUSTODIA_RETORNO_ITEM, "
                     "ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM) VALUES (?1, ?2, ?3)");
    struct Row {
        std::int64_t id;
        std::int64_t item;
    };
    // Rows are collected and inserted only after the whole file is read, so the count of earlier
    // returns sees what was stored before this import and not lines of the same file.
    std::vector<Row> rows;
    const auto draw =
        f.connection->prepare(QStringLiteral("SELECT NORVA_FIN.SQ_CUSTODIA_RETORNO_ITEM.NEXTVAL SEQUENCIAL FROM DUAL"));
    while (std::getline(in, line)) {
        // getline removes the line feed only, so in a file opened as binary the carriage return is
        // still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string_view start = trim(fieldAt(line, 1, 47));
        // A line whose first 47 characters are all nines is the trailer. all_of is also true for
        // an empty range, so a blank line is skipped as well.
        if (std::all_of(start.begin(), start.end(), [](char c) { return c == '9'; }))
            continue;
        std::string_view number = trim(fieldAt(line, 132, 13));
        // The field is padded with zeros on the left: 0000000200001 is looked up as 200001.
        while (!number.empty() && number.front() == '0')
            number.remove_prefix(1);
        // No copy is made: the view points into line, which does not change until the next
        // getline, and by then the look-up is done.
        sqlite3_bind_text(item.s, 1, number.data(), static_cast<int>(number.size()), SQLITE_STATIC);
        if (sqlite3_step(item.s) != SQLITE_ROW)
            return -1;
        // The column has to be read before the reset, which ends the row.
        const std::int64_t found = sqlite3_column_int64(item.s, 0);
        sqlite3_reset(item.s);
        sqlite3_bind_int64(count.s, 1, found);
        sqlite3_step(count.s);
        const int earlier = sqlite3_column_int(count.s, 0);
        sqlite3_reset(count.s);
        if (earlier != 0)
            return -1;
        // The reset lets the one prepared statement run again, so each line draws a new number.
        draw->reset();
        if (!draw->next())
            return -1;
        rows.push_back({draw->column(0).toInt64(), found});
    }
    // Ends the last draw, so that its statement is not left halfway through a row while the
    // inserts run.
    draw->reset();
    for (const Row& row : rows) {
        sqlite3_bind_int64(insert.s, 1, row.id);
        sqlite3_bind_int(insert.s, 2, kReturnId);
        sqlite3_bind_int64(insert.s, 3, row.item);
        if (sqlite3_step(insert.s) != SQLITE_DONE)
            return -1;
        sqlite3_reset(insert.s);
    }
    return static_cast<int>(rows.size());
}

void ReturnBaseline(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.connection->startTransaction();
        // Starting the transaction and, further down, the check and the rollback stay off the
        // clock, as in ReturnModule, so that the two times cover the same span of work.
        state.ResumeTiming();
        const int rows = rawImport(f);
        state.PauseTiming();
        if (rows != kReturnLines)
            state.SkipWithError("the raw import did not record every line");
        f.connection->rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReturnLines);
}
BENCHMARK(ReturnBaseline)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench_main.h"
