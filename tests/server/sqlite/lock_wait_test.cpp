// Another session holding the write lock: a session that only reads (also
// running the blocks a session start runs) never waits for it; one that
// must write waits, then says in Portuguese why it could not.

#include "../server_test_support.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

class LockWaitTest : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        writer = open();
        writer->startTransaction();
        writer->execute(QStringLiteral("UPDATE NORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Em gravação'"));
    }

    void TearDown() override { writer->rollback(); }

    std::unique_ptr<norva::db::Connection> writer;
};

TEST_F(LockWaitTest, AReadTransactionRunsBlocksAndQueriesWithoutTheLock)
{
    auto reader = open();
    reader->setLockWait(200); // a wait would fail
    reader->startReadTransaction();
    reader->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:1); END;"), {Value(2)});
    reader->execute(QStringLiteral("insert into norva.norva_session (name, c_value) values ('*BDE*A', 'x')"));
    // The last commit, not the writer's open work.
    EXPECT_NE(scalar(*reader, QStringLiteral("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"))
                  .toString(),
              QStringLiteral("Em gravação"));
    reader->commit();
    EXPECT_EQ(reader->sessionValue(QString::fromLatin1(session_key::company)).toInt64(), 2);
}

TEST_F(LockWaitTest, AWriteThatCannotGetTheLockSaysSoInPortuguese)
{
    auto other = open();
    other->setLockWait(200);
    const QString error = errorOf([&] { other->startTransaction(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("O banco de dados está em uso por outro processo"))) << error.toStdString();
    EXPECT_FALSE(other->inTransaction());
}

TEST_F(LockWaitTest, ReadTransactionsAreRefusedInsideAnother)
{
    auto reader = open();
    reader->startReadTransaction();
    EXPECT_FALSE(errorOf([&] { reader->startReadTransaction(); }).isEmpty());
    reader->rollback();
}

} // namespace
