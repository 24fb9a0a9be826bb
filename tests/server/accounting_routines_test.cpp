/*
 * Runs the accounting inconsistency procedures through the PL/SQL blocks the client sends, and
 * reads their effect from the review table and the error texts. The demo data starts with two
 * pending inconsistencies: the save block lists them in the review table, the validation block
 * fails while they are pending, and the clear block empties both places. Registering a new one
 * makes validation fail again.
 */
#include "server_test_support.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

// The blocks the module's error handler sends, joined exactly as it joins them.
const QString saveBlock = QStringLiteral("BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
// The procedure drops the pending entries; the DELETE, written without FROM as Oracle allows,
// empties the review table.
const QString clearBlock = QStringLiteral(
    "BEGIN  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
const QString validateBlock = QStringLiteral("BEGIN NORVA_FIS.PKG_CONTABILIZACAO.VALIDA; END;");
const QString reviewCount = QStringLiteral("SELECT COUNT(*) FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");

TEST_F(DemoDatabaseTest, SaveFillsTheReviewListFromThePendingInconsistencies)
{
    auto connection = open();
    // An empty list at the start proves that the rows read below come from the save block.
    ASSERT_EQ(scalar(*connection, reviewCount).toInt64(), 0);

    connection->execute(saveBlock);

    auto statement = connection->prepare(QStringLiteral(
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
        "FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY DATA, ESPECIE"));
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->column(0).toInt64(), 1);
    EXPECT_EQ(statement->column(1).toDateTime().date(), QDate(2024, 3, 10));
    EXPECT_EQ(statement->column(2).toString(), QStringLiteral("NF-1234-1"));
    EXPECT_EQ(statement->column(3).toString(), QStringLiteral("NFE"));
    EXPECT_EQ(statement->column(4).toString(), QStringLiteral("1234"));
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->column(0).toInt64(), 2);
    EXPECT_GT(statement->column(5).toString().size(), 250) << "one description must exceed the grid's 250 characters";
    // A third row would mean that something beyond the two pending entries was listed.
    EXPECT_FALSE(statement->next());
}

TEST_F(DemoDatabaseTest, SavingTwiceListsEachInconsistencyOnce)
{
    auto connection = open();
    connection->execute(saveBlock);
    connection->execute(saveBlock);
    // Appending blindly would give 4 here: two pending entries, saved twice.
    EXPECT_EQ(scalar(*connection, reviewCount).toInt64(), 2);
}

TEST_F(DemoDatabaseTest, ValidationFailsWithTheAccountingMarkerWhilePending)
{
    auto connection = open();

    const QString error = errorOf([&] { connection->execute(validateBlock); });

    EXPECT_TRUE(error.contains(QStringLiteral("ORA-20100: CTB_ONLINE"))) << error.toStdString();
    // The message carries the number of pending entries, the same two that the save test lists.
    EXPECT_TRUE(error.contains(QStringLiteral("2 inconsistência"))) << error.toStdString();
    // The translation keeps the marker's text: the handler tests the raw text anyway.
    EXPECT_TRUE(translate(*connection, Value(error)).toString().startsWith(QStringLiteral("CTB_ONLINE")));
}

TEST_F(DemoDatabaseTest, ClearingEmptiesThePendingState)
{
    auto connection = open();
    connection->execute(saveBlock);

    connection->execute(clearBlock);

    EXPECT_EQ(scalar(*connection, reviewCount).toInt64(), 0);
    EXPECT_EQ(errorOf([&] { connection->execute(validateBlock); }), QString());
    // An empty review table alone could hide entries still pending. Saving again would bring them
    // back, so a count of 0 proves they are gone.
    connection->execute(saveBlock);
    EXPECT_EQ(scalar(*connection, reviewCount).toInt64(), 0);
}

TEST_F(DemoDatabaseTest, RegisteredInconsistenciesBecomePendingAgain)
{
    auto connection = open();
    // Clearing first removes the two demo entries, so the count of 1 below is the registered one
    // alone.
    connection->execute(clearBlock);

    // The date travels as day/month/year text; 15 cannot be a month, so a swapped reading could
    // not yield 15 March.
    connection->execute(QStringLiteral(
        "BEGIN NORVA_FIS.PKG_CONTABILIZACAO.REGISTRA_INCONSISTENCIA(:empresa, :data, :chave, :especie, :documento, "
        ":descricao); END;"),
        {Value(3), Value(QStringLiteral("15/03/2024")), Value(QStringLiteral("CTE-77")), Value(QStringLiteral("CTE")),
         Value(QStringLiteral("77")), Value(QStringLiteral("Centro de custo inexistente."))});

    EXPECT_TRUE(errorOf([&] { connection->execute(validateBlock); }).contains(QStringLiteral("CTB_ONLINE")));
    connection->execute(saveBlock);
    EXPECT_EQ(scalar(*connection, reviewCount).toInt64(), 1);
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT DATA FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"))
                  .toDateTime()
                  .date(),
              QDate(2024, 3, 15));
}

} // namespace
