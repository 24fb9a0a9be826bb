// Statements from SQL text reach only the database's own tables: files,
// the engine's internals and the transaction are refused, while the data
// layer's own transactions, savepoints and blocks go on working.

#include "engine_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace norva::db::sqlite::test {
namespace {

class StatementGuardTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db().execute(QStringLiteral("CREATE TABLE NORVA.T (ID NUMBER(6), NOME VARCHAR2(20))"));
        db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, NOME) VALUES (1, 'um')"));
    }

    int rowCount() { return static_cast<int>(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM NORVA.T")).toInt64()); }
};

TEST_F(StatementGuardTest, StatementsThatLeaveTheDatabaseAreRefusedNamingWhy)
{
    const QString outside = QDir(folder()).filePath(QStringLiteral("fora.db"));
    const struct {
        QString sql;
        const char* said; // in the refusal
    } cases[] = {
        {QStringLiteral("ATTACH DATABASE '%1' AS FORA").arg(outside), "ATTACH reaches files"},
        {QStringLiteral("VACUUM INTO '%1'").arg(outside), "VACUUM reaches files"},
        {QStringLiteral("VACUUM"), "VACUUM reaches files"},
        {QStringLiteral("PRAGMA writable_schema=ON"), "PRAGMA writable_schema reaches the engine's internals"},
        {QStringLiteral("PRAGMA journal_mode=DELETE"), "PRAGMA journal_mode reaches the engine's internals"},
        {QStringLiteral("SELECT fts3_tokenizer('simple') FROM DUAL"), "fts3_tokenizer reaches the engine's internals"},
        {QStringLiteral("SELECT load_extension('x') FROM DUAL"), "load_extension reaches the engine's internals"},
        {QStringLiteral("COMMIT"), "transaction control (COMMIT)"},
        {QStringLiteral("ROLLBACK"), "transaction control (ROLLBACK)"},
        {QStringLiteral("END"), "transaction control (COMMIT)"},
        {QStringLiteral("SAVEPOINT S1"), "transaction control (SAVEPOINT)"},
        {QStringLiteral("RELEASE S1"), "transaction control (SAVEPOINT)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString error = errorOf([&] { db().execute(c.sql); });
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01031: insufficient privileges"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.said))) << error.toStdString();
    }
    // The dialect takes BEGIN for a block, which this is not: refused too.
    EXPECT_FALSE(errorOf([&] { db().execute(QStringLiteral("BEGIN TRANSACTION")); }).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside)) << "no file was made outside the folder";
    EXPECT_FALSE(db().inTransaction());
}

// The refusals hold inside the data layer's transaction: it stays open and
// whole, and only its owner ends it.
TEST_F(StatementGuardTest, TheTransactionBelongsToTheDataLayer)
{
    db().startTransaction();
    db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, NOME) VALUES (2, 'dois')"));
    EXPECT_FALSE(errorOf([&] { db().execute(QStringLiteral("COMMIT")); }).isEmpty());
    EXPECT_TRUE(db().inTransaction());
    db().setSavepoint(QStringLiteral("NORVA_TESTE"));
    db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, NOME) VALUES (3, 'tres')"));
    db().rollbackToSavepoint(QStringLiteral("NORVA_TESTE"));
    db().execute(QStringLiteral("BEGIN INSERT INTO NORVA.T (ID, NOME) VALUES (4, 'quatro'); END;"));
    EXPECT_EQ(rowCount(), 3);
    db().rollback();
    EXPECT_EQ(rowCount(), 1);
}

} // namespace
} // namespace norva::db::sqlite::test
