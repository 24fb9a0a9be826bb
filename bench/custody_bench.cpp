// The custody files against plain baselines, measured in the same run so
// the ratio is what matters, not the machine:
//   remittance: the writer walking an open query of 100,000 cheques into a
//               file / the same 250-byte records formatted with plain char
//               operations from the same open query and written with
//               buffered stdio (the setup checks both files are equal);
//   return:     importing a file of 10,000 cheque lines against 100,000
//               stored custody items / the same reading, look-ups, sequence
//               draws and inserts with raw prepared SQLite statements in
//               one transaction.
// The process runs with the allocator settings the host uses.

#include "custody/remessa_custodia_cheque_bradesco.h"
#include "custody/retorno_custodia_cheque_bradesco.h"
#include "host/custody_queries.h"
#include "norva/custody_windows.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/prompts.h"
#include "server/database_server.h"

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

constexpr int kCheques = 100000;
constexpr int kLinhasRetorno = 10000;
constexpr int kLote = 500;
constexpr int kPrimeiroItem = 200001;
constexpr int kRetorno = 60;

// The CMC-7 line of bench cheque i: bank 237, agency 1234, C2 5, clearing
// 018, number, type 5, C1 7, account i, C3 3.
std::string Cmc7(int i)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "23712345018%06d57%010d3", i % 1000000, i);
    return buffer;
}

void Exec(sqlite3* raw, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::abort();
    }
}

// ---- The database: the demo data plus a batch of 100,000 cheques ---------------

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::sqlite::SqliteConnection> connection;
    std::unique_ptr<db::Database> database;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
    QString returnFile;

    Fixture()
    {
        server::createDemoDatabase(dir.path(), QStringLiteral("senha-bench"));
        connection = server::openDatabase(dir.path(), QStringLiteral("NORVA"));
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(connection->handle());
        fillBatch();
        returnFile = dir.filePath(QStringLiteral("CUSTODIA.RET"));
        writeReturnFile();
        connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.CUSTODIA_CHEQUE_RETORNO (ID_CUSTODIA_CHEQUE_RETORNO, "
                                           "SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO, DATA, USUARIO) "
                                           "VALUES (:1, 1, :2, SYSDATE, 'BENCH')"),
                            {Value(kRetorno), Value(returnFile)});
    }

    void fillBatch()
    {
        sqlite3* raw = connection->raw();
        Exec(raw, "BEGIN");
        Exec(raw, "INSERT INTO \"NORVA_FIN.CUSTODIA_CHEQUE\" (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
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
            const int sequencial = 100000 + i;
            const std::string codigo = Cmc7(i);
            char data[24];
            char vencimento[24];
            std::snprintf(data, sizeof data, "2024-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            std::snprintf(vencimento, sizeof vencimento, "2025-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_int(cheque, 1, sequencial);
            if (i % 3 == 0)
                sqlite3_bind_null(cheque, 2);
            else
                sqlite3_bind_int(cheque, 2, 1 + i % 3);
            sqlite3_bind_text(cheque, 3, codigo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(cheque, 4, i % 1000000);
            sqlite3_bind_double(cheque, 5, (i % 100000) * 1.25 + 0.37);
            sqlite3_bind_text(cheque, 6, data, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cheque, 7, vencimento, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(cheque) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(cheque);
            sqlite3_bind_int(item, 1, kPrimeiroItem + i - 1);
            sqlite3_bind_int(item, 2, sequencial);
            if (sqlite3_step(item) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(item);
        }
        sqlite3_finalize(cheque);
        sqlite3_finalize(item);
        Exec(raw, "COMMIT");
    }

    // A header of account 1, one line per tenth custody item, a trailer.
    void writeReturnFile()
    {
        std::string file;
        std::string line(250, ' ');
        auto place = [&line](int position, std::string_view text) { line.replace(position - 1, text.size(), text); };
        place(48, "1234");
        place(56, "0000012345");
        place(78, "COMPE");
        file += line + "\r\n";
        for (int k = 1; k <= kLinhasRetorno; ++k) {
            const int i = k * (kCheques / kLinhasRetorno);
            const std::string c = Cmc7(i);
            line.assign(250, ' ');
            place(1, c.substr(8, 3));
            place(4, c.substr(0, 3));
            place(7, c.substr(3, 4));
            place(11, c.substr(7, 1));
            place(12, "00" + c.substr(19, 10));
            place(24, c.substr(18, 1));
            place(25, c.substr(11, 6));
            place(31, c.substr(29, 1));
            place(51, c.substr(17, 1));
            char item[16];
            std::snprintf(item, sizeof item, "%013d", kPrimeiroItem + i - 1);
            place(132, item);
            file += line + "\r\n";
        }
        line.assign(250, ' ');
        place(1, std::string(47, '9'));
        file += line + "\r\n";
        QFile out(returnFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.data(), static_cast<qint64>(file.size())) < 0)
            std::abort();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// ---- Remittance ----------------------------------------------------------------------

// The host's remittance window on the bench batch, its cheques open.
struct Remessa : TF_RemessaCustodiaCheque {
    db::UpdateSql envio;
    db::Query lote;
    db::Query cheques;

    explicit Remessa(const QString& arquivo)
    {
        lote.setSql(host::custodyBatchSql());
        lote.setCachedUpdates(true);
        lote.setUpdateObject(&envio);
        lote.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsInteger(kLote);
        lote.open();
        lote.edit();
        lote.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7)));
        lote.post();
        cheques.setSql(host::remittanceChequesSql());
        cheques.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsInteger(kLote);
        cheques.open();
        Q_MainTable = &lote;
        Q_RemessaChequesCustodia = &cheques;
        sNomeArquivo = arquivo;
    }
};

// Plain formatting: a value's text in a scratch buffer, fields placed with
// memset and memcpy.
std::string_view Texto(const Value& v, char* scratch)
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

std::string_view Sub(std::string_view s, size_t from, size_t count)
{
    return from >= s.size() ? std::string_view() : s.substr(from, count);
}

void PutA(char* r, int position, int width, std::string_view s)
{
    const size_t n = std::min<size_t>(s.size(), static_cast<size_t>(width));
    std::memcpy(r + position - 1, s.data(), n);
    std::memset(r + position - 1 + n, ' ', static_cast<size_t>(width) - n);
}

void PutN(char* r, int position, int width, std::string_view s)
{
    const size_t w = static_cast<size_t>(width);
    if (s.size() >= w) {
        std::memcpy(r + position - 1, s.data(), w);
        return;
    }
    std::memset(r + position - 1, '0', w - s.size());
    std::memcpy(r + position - 1 + w - s.size(), s.data(), s.size());
}

void PutData(char* r, int position, const Value& v, bool time)
{
    char buffer[16];
    const QDateTime& d = v.dateTime();
    if (time)
        std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", d.time().hour(), d.time().minute(), d.time().second());
    else
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", d.date().year(), d.date().month(), d.date().day());
    std::memcpy(r + position - 1, buffer, time ? 6 : 8);
}

void Baseline(Remessa& w, const char* path)
{
    db::Query& q = w.cheques;
    const Value dataEnvio = w.lote.fieldByName(QStringLiteral("DATA_ENVIO")).value();
    auto f = [&q](const char* name) -> db::Field& { return q.fieldByName(QString::fromLatin1(name)); };
    db::Field& codigoBarra = f("CODIGO_BARRA");
    db::Field& valor = f("VALOR_CHEQUE");
    db::Field& data = f("DATA");
    db::Field& vencimento = f("VENCIMENTO");
    db::Field& emitente = f("CODIGO_CLIENTE_EMITENTE");
    db::Field& cgc = f("CGC");
    db::Field& tipoPessoa = f("TIPO_PESSOA");
    db::Field& lote = f("ID_CUSTODIA_CHEQUE");
    db::Field& item = f("ID_CUSTODIA_CHEQUE_ITEM");
    db::Field& linha = f("SEQUENCIAL_LINHA");

    std::FILE* out = std::fopen(path, "wb");
    char r[252];
    r[250] = '\r';
    r[251] = '\n';
    char s1[64];
    char s2[64];
    q.first();
    std::memset(r, ' ', 250);
    r[0] = '0';
    PutData(r, 2, dataEnvio, false);
    std::memcpy(r + 9, "CUSTODIA00000", 13);
    PutN(r, 23, 6, Texto(f("CODIGO_EMPRESA_CUSTODIA").value(), s1));
    PutData(r, 29, dataEnvio, true);
    std::memcpy(r + 34, "237", 3);
    PutN(r, 38, 5, Texto(f("CODIGO_AGENCIA").value(), s1));
    PutN(r, 43, 13, Texto(f("NUMERO_CONTA").value(), s1));
    PutA(r, 56, 1, Texto(f("DIGITO").value(), s1));
    PutN(r, 58, 5, Texto(f("CODIGO_FILIAL_CUSTODIA").value(), s1));
    std::memcpy(r + 180, "0000000001", 10);
    std::fwrite(r, 1, sizeof r, out);
    for (; !q.eof(); q.next()) {
        std::memset(r, ' ', 250);
        r[0] = '1';
        const std::string_view barra = Texto(codigoBarra.value(), s1);
        PutA(r, 2, 3, Sub(barra, 8, 3));
        PutA(r, 5, 3, Sub(barra, 0, 3));
        PutA(r, 8, 4, Sub(barra, 3, 4));
        PutA(r, 12, 1, Sub(barra, 18, 1));
        PutN(r, 13, 12, Sub(barra, 19, 10));
        PutA(r, 25, 1, Sub(barra, 7, 1));
        PutA(r, 26, 6, Sub(barra, 11, 6));
        PutA(r, 32, 1, Sub(barra, 29, 1));
        PutN(r, 33, 17, Texto(valor.value(), s2));
        r[49] = barra.size() >= 18 ? barra[17] : ' ';
        PutData(r, 51, data.value(), false);
        PutData(r, 59, vencimento.value(), false);
        const std::string_view numero = Texto(cgc.value(), s2);
        if (emitente.isNull()) {
            PutN(r, 67, 16, {});
        } else if (tipoPessoa.value().isText() && tipoPessoa.value().text() == u"J") {
            PutN(r, 67, 9, Sub(numero, 0, 8));
            PutN(r, 76, 5, Sub(numero, 8, 4));
            PutN(r, 81, 2, Sub(numero, 12, 2));
        } else {
            PutN(r, 67, 9, Sub(numero, 0, 9));
            PutN(r, 76, 5, {});
            PutN(r, 81, 2, Sub(numero, 9, 2));
        }
        PutN(r, 83, 23, {});
        const std::string_view idLote = Texto(lote.value(), s2);
        PutN(r, 106, 7, idLote);
        PutN(r, 113, 3, {});
        std::memcpy(r + 115, emitente.isNull() ? "0006" : "0004", 4);
        PutN(r, 120, 12, idLote);
        PutN(r, 132, 13, Texto(item.value(), s2));
        PutN(r, 181, 10, Texto(linha.value(), s2));
        std::fwrite(r, 1, sizeof r, out);
    }
    std::memset(r, ' ', 250);
    r[0] = '9';
    PutData(r, 2, dataEnvio, false);
    std::memcpy(r + 9, "CUSTODIA", 8);
    PutN(r, 18, 9, Texto(f("QTDE_REGISTROS").value(), s1));
    PutN(r, 27, 17, Texto(f("VALOR_TOTAL").value(), s1));
    PutN(r, 181, 10, Texto(f("TOTAL_LINHAS").value(), s1));
    std::fwrite(r, 1, sizeof r, out);
    std::fclose(out);
}

Remessa& remessa()
{
    static Remessa w(fixture().dir.filePath(QStringLiteral("CUSTODIA.REM")));
    return w;
}

void RemessaModulo(benchmark::State& state)
{
    Remessa& w = remessa();
    for (auto _ : state)
        custody::RemessaCustodiaChequeBradesco(w);
    state.SetItemsProcessed(state.iterations() * kCheques);
}
BENCHMARK(RemessaModulo)->Unit(benchmark::kMillisecond);

void RemessaBaseline(benchmark::State& state)
{
    Remessa& w = remessa();
    const QByteArray path = fixture().dir.filePath(QStringLiteral("BASELINE.REM")).toLocal8Bit();
    // The baseline writes the very records the writer writes.
    custody::RemessaCustodiaChequeBradesco(w);
    Baseline(w, path.constData());
    QFile modulo(w.sNomeArquivo);
    QFile baseline(QString::fromLocal8Bit(path));
    if (!modulo.open(QIODevice::ReadOnly) || !baseline.open(QIODevice::ReadOnly) ||
        modulo.readAll() != baseline.readAll()) {
        state.SkipWithError("the baseline's records differ from the writer's");
        return;
    }
    for (auto _ : state)
        Baseline(w, path.constData());
    state.SetItemsProcessed(state.iterations() * kCheques);
}
BENCHMARK(RemessaBaseline)->Unit(benchmark::kMillisecond);

// ---- Return --------------------------------------------------------------------------

// The host's return window on the bench return, in its transaction.
struct Retorno : TF_RetornoCustodiaChequeDetalhe {
    db::UpdateSql cabecalhoSql;
    db::UpdateSql itensSql;
    db::Query cabecalho;
    db::Query itens;

    Retorno()
    {
        host::setUpReturnQueries(cabecalho, cabecalhoSql, itens, itensSql);
        cabecalho.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kRetorno);
        cabecalho.open();
        cabecalho.edit();
        itens.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsInteger(kRetorno);
        itens.open();
        MainTable = &cabecalho;
        Q_RetornoCustodia = &itens;
    }
};

void RetornoModulo(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.connection->startTransaction();
        {
            Retorno w;
            state.ResumeTiming();
            custody::RetornoCustodiaChequeBradesco(w);
            state.PauseTiming();
            if (w.itens.recordCount() != kLinhasRetorno)
                state.SkipWithError("the import did not record every line");
            w.itens.cancelUpdates();
        }
        f.connection->rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhasRetorno);
}
BENCHMARK(RetornoModulo)->Unit(benchmark::kMillisecond);

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* raw, const char* sql) { sqlite3_prepare_v2(raw, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
};

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view Field(const std::string& line, size_t position, size_t width)
{
    return position - 1 >= line.size() ? std::string_view() : std::string_view(line).substr(position - 1, width);
}

// The same work on raw statements: header check, per line the trailer test,
// the item look-up, the count of earlier returns and a sequence draw; then
// one insert per line.
int RawImport(Fixture& f)
{
    sqlite3* raw = f.connection->raw();
    std::ifstream in(f.returnFile.toStdString(), std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (Trim(Field(line, 78, 5)) != "COMPE" || Trim(Field(line, 48, 4)) != "1234" ||
        Trim(Field(line, 56, 10)) != "0000012345")
        return -1;
    Stmt item(raw, "SELECT ID_CUSTODIA_CHEQUE_ITEM FROM \"NORVA_FIN.CUSTODIA_CHEQUE_ITEM\" "
                   "WHERE ID_CUSTODIA_CHEQUE_ITEM = ?1");
    Stmt count(raw, "SELECT COUNT(*) FROM \"NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\" WHERE ID_CUSTODIA_CHEQUE_ITEM = ?1");
    Stmt insert(raw, "INSERT INTO \"NORVA_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\" (ID_CUSTODIA_RETORNO_ITEM, "
                     "ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM) VALUES (?1, ?2, ?3)");
    struct Row {
        std::int64_t id;
        std::int64_t item;
    };
    std::vector<Row> rows;
    const QString sequence = QStringLiteral("NORVA_FIN.SQ_CUSTODIA_RETORNO_ITEM");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string_view start = Trim(Field(line, 1, 47));
        if (std::all_of(start.begin(), start.end(), [](char c) { return c == '9'; }))
            continue;
        std::string_view number = Trim(Field(line, 132, 13));
        while (!number.empty() && number.front() == '0')
            number.remove_prefix(1);
        sqlite3_bind_text(item.s, 1, number.data(), static_cast<int>(number.size()), SQLITE_STATIC);
        if (sqlite3_step(item.s) != SQLITE_ROW)
            return -1;
        const std::int64_t found = sqlite3_column_int64(item.s, 0);
        sqlite3_reset(item.s);
        sqlite3_bind_int64(count.s, 1, found);
        sqlite3_step(count.s);
        const int earlier = sqlite3_column_int(count.s, 0);
        sqlite3_reset(count.s);
        if (earlier != 0)
            return -1;
        rows.push_back({f.connection->nextValue(sequence), found});
    }
    for (const Row& row : rows) {
        sqlite3_bind_int64(insert.s, 1, row.id);
        sqlite3_bind_int(insert.s, 2, kRetorno);
        sqlite3_bind_int64(insert.s, 3, row.item);
        if (sqlite3_step(insert.s) != SQLITE_DONE)
            return -1;
        sqlite3_reset(insert.s);
    }
    return static_cast<int>(rows.size());
}

void RetornoBaseline(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.connection->startTransaction();
        state.ResumeTiming();
        const int rows = RawImport(f);
        state.PauseTiming();
        if (rows != kLinhasRetorno)
            state.SkipWithError("the raw import did not record every line");
        f.connection->rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhasRetorno);
}
BENCHMARK(RetornoBaseline)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench_main.h"
