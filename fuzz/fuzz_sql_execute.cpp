// libFuzzer target of the engine: each input is one Oracle-dialect statement,
// translated and run on a connection of a temporary database (the engine's
// SQL functions registered, three small tables), up to 1,000 rows read and
// every column decoded. Whatever the text, the statement runs or fails with
// a DatabaseError; nothing else may happen. After each input the transaction
// is rolled back, so inputs stay independent.
//
// Fences so an input tests the engine rather than the machine: SQLite's own
// work per input is bounded (a progress handler interrupts it), texts and
// blobs are capped at 1 MB, and an authorizer refuses what would reach
// outside the data file or end the transaction (ATTACH, BEGIN/COMMIT,
// PRAGMA, VACUUM).

#include "platform/db/errors.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace norva::db;
using namespace norva::db::sqlite;

namespace {

constexpr int kProgressSteps = 1000;    // VM instructions between checks
constexpr int kMaxProgressChecks = 5000; // about 5 million instructions
constexpr int kMaxRows = 1000;

int progressChecks = 0;
// True while the harness itself opens or ends the transaction.
bool harnessTransaction = false;

int onProgress(void*)
{
    return ++progressChecks > kMaxProgressChecks ? 1 : 0;
}

int authorize(void*, int action, const char* first, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    case SQLITE_TRANSACTION:
        return harnessTransaction ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        // The engine reads a table's columns through pragma_table_info.
        return first && std::strcmp(first, "table_info") == 0 ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        return first && sqlite3_stricmp(first, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

struct Environment {
    QTemporaryDir folder;
    std::unique_ptr<SqliteConnection> connection;

    Environment()
    {
        connection = SqliteConnection::open(folder.path(), QStringLiteral("FUZZ"),
                                            {QStringLiteral("NORVA"), QStringLiteral("NORVA_FIN")});
        const char* const schema[] = {
            "CREATE TABLE NORVA.T (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2), NOME VARCHAR2(40), DT DATE)",
            "INSERT INTO NORVA.T VALUES (1, 10, 'um', DATE '2018-11-04')",
            "INSERT INTO NORVA.T VALUES (2, 2.5, 'dois', TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))",
            "INSERT INTO NORVA.T VALUES (3, NULL, NULL, NULL)",
            "CREATE TABLE NORVA.PAI (ID NUMBER(10), NOME VARCHAR2(40))",
            "INSERT INTO NORVA.PAI VALUES (1, 'a')",
            "INSERT INTO NORVA.PAI VALUES (2, 'b')",
            "CREATE TABLE NORVA_FIN.FILHO (ID NUMBER(10), PAI_ID NUMBER(10), DT DATE)",
            "INSERT INTO NORVA_FIN.FILHO VALUES (10, 1, SYSDATE)",
            "CREATE SEQUENCE NORVA.SQ_T",
        };
        for (const char* sql : schema)
            connection->execute(QString::fromLatin1(sql));
        sqlite3* db = connection->raw();
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000000);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_progress_handler(db, kProgressSteps, onProgress, nullptr);
        sqlite3_set_authorizer(db, authorize, nullptr);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Environment env;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // VACUUM INTO writes a file where the text says.
    if (sql.contains(QStringLiteral("VACUUM"), Qt::CaseInsensitive))
        return 0;
    progressChecks = 0;
    harnessTransaction = true;
    env.connection->startTransaction();
    harnessTransaction = false;
    try {
        const std::unique_ptr<Statement> statement = env.connection->prepare(sql);
        for (int rows = 0; rows < kMaxRows && statement->next(); ++rows) {
            for (int c = 0; c < statement->columnCount(); ++c) {
                (void)statement->columnName(c);
                (void)statement->column(c).toString();
            }
        }
    } catch (const DatabaseError&) {
    }
    harnessTransaction = true;
    progressChecks = 0;
    if (env.connection->inTransaction())
        env.connection->rollback();
    harnessTransaction = false;
    return 0;
}
