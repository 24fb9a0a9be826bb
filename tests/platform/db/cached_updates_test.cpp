// Applying cached updates with another session on the same database folder:
// a modify or delete whose row another user changed or deleted meanwhile
// fails instead of being lost, and an apply is all or nothing; and the
// refresh of one cached record from the database.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace norva::db;

namespace {

const QString kLostUpdate = QStringLiteral("O registro foi alterado ou excluído por outro usuário.");

// Two sessions on one folder: "Data_Base" (this user's, through a cached
// query) and `other` (another user's, by plain statements).
class CachedUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mine = open();
        other = open();
        mine->execute(QStringLiteral("CREATE TABLE NORVA_FIN.CONTA (ID NUMBER(10) PRIMARY KEY, "
                                     "NOME VARCHAR2(40) NOT NULL, GRUPO NUMBER(4))"));
        for (int id = 1; id <= 3; ++id) {
            mine->execute(QStringLiteral("INSERT INTO NORVA_FIN.CONTA VALUES (:1, :2, 7)"),
                          {Value(id), Value(QStringLiteral("CONTA %1").arg(id))});
        }
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(mine->handle());
        query = std::make_unique<Query>(nullptr, QStringLiteral("Data_Base"));
        query->setSql(QStringLiteral("SELECT * FROM NORVA_FIN.CONTA ORDER BY ID"));
        query->setCachedUpdates(true);
        update.setInsertSql(QStringLiteral("INSERT INTO NORVA_FIN.CONTA (ID, NOME, GRUPO) VALUES (:ID, :NOME, :GRUPO)"));
        update.setModifySql(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = :NOME WHERE ID = :OLD_ID AND NOME = :OLD_NOME"));
        update.setDeleteSql(QStringLiteral("DELETE NORVA_FIN.CONTA WHERE ID = :OLD_ID"));
        query->setUpdateObject(&update);
        query->open();
    }

    void TearDown() override
    {
        query.reset();
        database.reset();
    }

    std::unique_ptr<norva::db::Connection> open()
    {
        return norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
    }

    // What the other session reads: NAME per ID, in ID order.
    QStringList storedRows()
    {
        auto statement = other->prepare(QStringLiteral("SELECT ID || '=' || NOME FROM NORVA_FIN.CONTA ORDER BY ID"));
        QStringList rows;
        while (statement->next())
            rows << statement->column(0).toString();
        return rows;
    }

    void rename(int row, const QString& name)
    {
        query->setRecNo(row);
        query->edit();
        query->fieldByName(QStringLiteral("NOME")).setAsString(name);
        query->post();
    }

    void append(int id, const QString& name)
    {
        query->append();
        query->fieldByName(QStringLiteral("ID")).setAsInteger(id);
        query->fieldByName(QStringLiteral("NOME")).setAsString(name);
        query->post();
    }

    QString applyError()
    {
        try {
            query->applyUpdates();
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<norva::db::Connection> mine;
    std::unique_ptr<norva::db::Connection> other;
    std::unique_ptr<Database> database;
    std::unique_ptr<Query> query;
    UpdateSql update;
};

// What the other user does between this user's read and apply, and what
// this user has pending then.
struct LostUpdateCase {
    const char* name;
    const char* otherUser; // run by the other session
    bool deleteRow;        // this user deletes row 2 instead of renaming it
};

class LostUpdate : public CachedUpdatesTest, public ::testing::WithParamInterface<LostUpdateCase> {};

TEST_P(LostUpdate, FailsAndWritesNothing)
{
    const LostUpdateCase& c = GetParam();
    rename(0, QStringLiteral("MINHA 1"));
    if (c.deleteRow) {
        query->setRecNo(1);
        query->remove();
    } else {
        rename(1, QStringLiteral("MINHA 2"));
    }
    other->execute(QString::fromUtf8(c.otherUser));
    const QStringList before = storedRows();

    const QString error = applyError();
    EXPECT_TRUE(error.contains(kLostUpdate)) << error.toStdString();
    EXPECT_EQ(storedRows(), before) << "the first rename must not stay written";
    EXPECT_TRUE(query->updatesPending());
    EXPECT_FALSE(mine->inTransaction());

    // The change that failed is still in the cache; cancelling it lets the
    // rest go through.
    query->cancelUpdates();
    rename(0, QStringLiteral("MINHA 1"));
    query->applyUpdates();
    query->commitUpdates();
    EXPECT_TRUE(storedRows().contains(QStringLiteral("1=MINHA 1")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostUpdate,
    ::testing::Values(
        LostUpdateCase{"renamedByOther", "UPDATE NORVA_FIN.CONTA SET NOME = 'DELE' WHERE ID = 2", false},
        LostUpdateCase{"deletedByOther", "DELETE NORVA_FIN.CONTA WHERE ID = 2", false},
        LostUpdateCase{"deleteOfRowDeletedByOther", "DELETE NORVA_FIN.CONTA WHERE ID = 2", true},
        LostUpdateCase{"keyChangedByOther", "UPDATE NORVA_FIN.CONTA SET ID = 20 WHERE ID = 2", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CachedUpdatesTest, AModifyHittingMoreThanOneRowFails)
{
    update.setModifySql(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = :NOME WHERE GRUPO = :OLD_GRUPO"));
    rename(0, QStringLiteral("TODAS"));
    EXPECT_TRUE(applyError().contains(kLostUpdate));
    EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=CONTA 2", "3=CONTA 3"}));
}

// An apply inside the caller's transaction joins it: its writes are the
// caller's to commit or roll back, and a rollback leaves them pending.
TEST_F(CachedUpdatesTest, AnApplyInsideTheCallersTransactionLeavesTheCommitToTheCaller)
{
    database->startTransaction();
    append(10, QStringLiteral("DEZ"));
    query->applyUpdates();
    EXPECT_TRUE(database->inTransaction());
    EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=CONTA 2", "3=CONTA 3"})) << "not committed yet";
    database->rollback();
    EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=CONTA 2", "3=CONTA 3"}));
    EXPECT_TRUE(query->updatesPending());

    database->startTransaction();
    query->applyUpdates();
    database->commit();
    query->commitUpdates();
    EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=CONTA 2", "3=CONTA 3", "10=DEZ"}));
}

// A failure half way (a duplicate key on the third change) leaves nothing
// of the apply written, inside the caller's transaction or without one, and
// every change pending: once the cause is fixed the retry goes through.
TEST_F(CachedUpdatesTest, AHalfFailedApplyLeavesNothingAndCanBeRetried)
{
    for (bool callerTransaction : {false, true}) {
        SCOPED_TRACE(callerTransaction ? "inside the caller's transaction" : "without a transaction");
        query->cancelUpdates();
        append(10, QStringLiteral("DEZ"));
        rename(0, QStringLiteral("UM"));
        append(2, QStringLiteral("DUPLICADA"));
        if (callerTransaction) {
            database->startTransaction();
            mine->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA SET GRUPO = 8 WHERE ID = 3"));
        }
        EXPECT_FALSE(applyError().isEmpty());
        EXPECT_TRUE(query->updatesPending());
        EXPECT_EQ(database->inTransaction(), callerTransaction);
        if (callerTransaction) {
            EXPECT_EQ(mine->queryValue(QStringLiteral("SELECT GRUPO FROM NORVA_FIN.CONTA WHERE ID = 3")).toInt(), 8)
                << "the caller's own work stays";
            EXPECT_EQ(mine->queryValue(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.CONTA")).toInt(), 3);
            database->rollback();
        }
        EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=CONTA 2", "3=CONTA 3"}));

        // Fix the cause: the duplicate becomes key 11; the retry writes all.
        query->last();
        query->edit();
        query->fieldByName(QStringLiteral("ID")).setAsInteger(11);
        query->post();
        query->applyUpdates();
        query->commitUpdates();
        EXPECT_FALSE(query->updatesPending());
        EXPECT_EQ(storedRows(), (QStringList{"1=UM", "2=CONTA 2", "3=CONTA 3", "10=DEZ", "11=DUPLICADA"}));
        other->execute(QStringLiteral("DELETE NORVA_FIN.CONTA WHERE ID > 3"));
        other->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = 'CONTA 1' WHERE ID = 1"));
        query->close();
        query->open();
    }
}

TEST_F(CachedUpdatesTest, WithoutCacheAPostOnAVanishedRowFailsAndKeepsTheEdit)
{
    query->close();
    query->setCachedUpdates(false);
    query->open();
    other->execute(QStringLiteral("DELETE NORVA_FIN.CONTA WHERE ID = 1"));
    query->edit();
    query->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("PERDIDA"));
    try {
        query->post();
        FAIL() << "the post must fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(kLostUpdate)) << e.message().toStdString();
    }
    EXPECT_EQ(query->state(), Query::State::Edit);
    EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("PERDIDA"));
}

// ---- Refreshing one record ------------------------------------------------------------
//
// Refreshing one cached record from the database: the record shows what
// was read and counts as unchanged, while every other pending change of
// the cache (a modify, an insert, a delete) stays pending and is written
// by the next apply. A refresh that cannot be done changes nothing.

class RefreshRecordTest : public CachedUpdatesTest {
protected:
    void SetUp() override
    {
        CachedUpdatesTest::SetUp();
        mine->execute(QStringLiteral("INSERT INTO NORVA_FIN.CONTA VALUES (4, 'CONTA 4', 7)"));
        query->close();
        query->open();
    }

    QStringList shownNames()
    {
        QStringList names;
        for (int row = 0; row < query->recordCount(); ++row)
            names << query->valueAt(row, 1).toString();
        return names;
    }
};

TEST_F(RefreshRecordTest, RefreshedRecordIsCleanAndOtherPendingChangesStay)
{
    rename(0, QStringLiteral("MINHA 1"));
    query->setRecNo(3);
    query->remove(); // CONTA 4, pending delete
    append(9, QStringLiteral("NOVA 9"));
    rename(1, QStringLiteral("MINHA 2")); // dropped by the refresh below
    mine->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = 'DE OUTRO 2', GRUPO = 8 WHERE ID = 2"));

    query->setRecNo(1);
    query->refreshCurrentRecord({Value(2), Value(QStringLiteral("DE OUTRO 2")), Value(8)});

    EXPECT_EQ(query->updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("DE OUTRO 2"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("DE OUTRO 2"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("GRUPO")).asInteger(), 8);
    EXPECT_EQ(shownNames(), (QStringList{"MINHA 1", "DE OUTRO 2", "CONTA 3", "NOVA 9"}));
    EXPECT_TRUE(query->updatesPending());
    EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=DE OUTRO 2", "3=CONTA 3", "4=CONTA 4"}))
        << "the refresh writes nothing";

    query->applyUpdates();
    query->commitUpdates();
    EXPECT_EQ(storedRows(), (QStringList{"1=MINHA 1", "2=DE OUTRO 2", "3=CONTA 3", "9=NOVA 9"}));
    EXPECT_FALSE(query->updatesPending());
}

TEST_F(RefreshRecordTest, RefreshedRecordCanBeEditedAgainAgainstTheNewValues)
{
    mine->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = 'DE OUTRO 3' WHERE ID = 3"));
    query->setRecNo(2);
    query->refreshCurrentRecord({Value(3), Value(QStringLiteral("DE OUTRO 3")), Value(7)});
    rename(2, QStringLiteral("MINHA 3"));

    // The modify finds its row by the refreshed values as loaded.
    query->applyUpdates();
    query->commitUpdates();
    EXPECT_EQ(storedRows().at(2), QStringLiteral("3=MINHA 3"));
}

TEST_F(RefreshRecordTest, RefusedRefreshLeavesTheRecordAsItWas)
{
    rename(0, QStringLiteral("MINHA 1"));

    const auto expectRefused = [&](const std::vector<Value>& values, const char* what) {
        EXPECT_THROW(query->refreshCurrentRecord(values), DatabaseError) << what;
        EXPECT_EQ(shownNames().at(0), QStringLiteral("MINHA 1")) << what;
        EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("CONTA 1")) << what;
    };
    query->setRecNo(0);
    expectRefused({Value(1), Value(QStringLiteral("X"))}, "too few values");
    expectRefused({Value(QStringLiteral("um")), Value(QStringLiteral("X")), Value(7)}, "a text for a number");
    query->edit();
    expectRefused({Value(1), Value(QStringLiteral("X")), Value(7)}, "while editing");
    query->cancel();
    EXPECT_EQ(query->updateStatus(), UpdateStatus::Modified);

    append(9, QStringLiteral("NOVA 9"));
    EXPECT_THROW(query->refreshCurrentRecord({Value(9), Value(QStringLiteral("X")), Value(7)}), DatabaseError);
    EXPECT_EQ(query->updateStatus(), UpdateStatus::Inserted);
}

} // namespace
