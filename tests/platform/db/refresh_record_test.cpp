// Refreshing one cached record from the database: the record shows what
// was read and counts as unchanged, while every other pending change of
// the cache (a modify, an insert, a delete) stays pending and is written
// by the next apply. A refresh that cannot be done changes nothing.

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace norva::db;
using norva::db::sqlite::SqliteConnection;

namespace {

// Sets up an open query with cached changes over four rows. The connection plays two parts: the
// query works through it, and the tests use it directly to change rows behind the query's back.
class RefreshRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        mine = SqliteConnection::open(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
        mine->execute(QStringLiteral("CREATE TABLE NORVA_FIN.CONTA (ID NUMBER(10) PRIMARY KEY, "
                                     "NOME VARCHAR2(40) NOT NULL, GRUPO NUMBER(4))"));
        for (int id = 1; id <= 4; ++id) {
            mine->execute(QStringLiteral("INSERT INTO NORVA_FIN.CONTA VALUES (:1, :2, 7)"),
                          {Value(id), Value(QStringLiteral("CONTA %1").arg(id))});
        }
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(mine->handle());
        query = std::make_unique<Query>(nullptr, QStringLiteral("Data_Base"));
        query->setSql(QStringLiteral("SELECT * FROM NORVA_FIN.CONTA ORDER BY ID"));
        query->setCachedUpdates(true);
        update.setInsertSql(QStringLiteral("INSERT INTO NORVA_FIN.CONTA (ID, NOME, GRUPO) VALUES (:ID, :NOME, :GRUPO)"));
        // The modify also compares the old name. If the stored name is no longer the one the cache
        // holds as old, no row matches, which is why a refresh has to renew the old values too.
        update.setModifySql(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = :NOME WHERE ID = :OLD_ID AND NOME = :OLD_NOME"));
        update.setDeleteSql(QStringLiteral("DELETE NORVA_FIN.CONTA WHERE ID = :OLD_ID"));
        query->setUpdateObject(&update);
        query->open();
    }

    void TearDown() override
    {
        // The query and the Database go before the connection, which is freed with the fixture's
        // members.
        query.reset();
        database.reset();
    }

    // Changes a name in the cache only, and leaves the given row as the current one.
    void rename(int row, const QString& name)
    {
        query->setRecNo(row);
        query->edit();
        query->fieldByName(QStringLiteral("NOME")).setAsString(name);
        query->post();
    }

    // Reads directly from the connection, past any cache, and gives texts such as "1=CONTA 1".
    QStringList storedRows()
    {
        auto statement = mine->prepare(QStringLiteral("SELECT ID || '=' || NOME FROM NORVA_FIN.CONTA ORDER BY ID"));
        QStringList rows;
        while (statement->next())
            rows << statement->column(0).toString();
        return rows;
    }

    // Reads column 1, NOME, by row number. It does not move the current record, which the checks
    // after it depend on.
    QStringList shownNames()
    {
        QStringList names;
        for (int row = 0; row < query->recordCount(); ++row)
            names << query->valueAt(row, 1).toString();
        return names;
    }

    QTemporaryDir dir;
    std::unique_ptr<SqliteConnection> mine;
    std::unique_ptr<Database> database;
    std::unique_ptr<Query> query;
    UpdateSql update;
};

TEST_F(RefreshRecordTest, RefreshedRecordIsCleanAndOtherPendingChangesStay)
{
    // Builds one pending change of each sort around the record to be refreshed. Removing row 3 and
    // appending puts the new record at row 3 again, so row 1 is still ID 2.
    rename(0, QStringLiteral("MINHA 1"));
    query->setRecNo(3);
    query->remove(); // CONTA 4, pending delete
    query->append();
    query->fieldByName(QStringLiteral("ID")).setAsInteger(9);
    query->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVA 9"));
    query->post();
    rename(1, QStringLiteral("MINHA 2")); // dropped by the refresh below
    // Stands for a change by another user. The cache knows nothing of it and still holds "CONTA 2"
    // as the old name.
    mine->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = 'DE OUTRO 2', GRUPO = 8 WHERE ID = 2"));

    query->setRecNo(1);
    // The caller passes the values it has read, one for each column in the order of the select:
    // ID, NOME, GRUPO.
    query->refreshCurrentRecord({Value(2), Value(QStringLiteral("DE OUTRO 2")), Value(8)});

    EXPECT_EQ(query->updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("DE OUTRO 2"));
    // The old value is renewed along with the current one, so the record has no difference left to
    // write.
    EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("DE OUTRO 2"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("GRUPO")).asInteger(), 8);
    EXPECT_EQ(shownNames(), (QStringList{"MINHA 1", "DE OUTRO 2", "CONTA 3", "NOVA 9"}));
    EXPECT_TRUE(query->updatesPending());
    EXPECT_EQ(storedRows(), (QStringList{"1=CONTA 1", "2=DE OUTRO 2", "3=CONTA 3", "4=CONTA 4"}))
        << "the refresh writes nothing";

    query->applyUpdates();
    query->commitUpdates();
    // Row 1 is modified, 4 deleted and 9 inserted, while row 2 keeps the other user's name. "MINHA
    // 2" is gone.
    EXPECT_EQ(storedRows(), (QStringList{"1=MINHA 1", "2=DE OUTRO 2", "3=CONTA 3", "9=NOVA 9"}));
    EXPECT_FALSE(query->updatesPending());
}

TEST_F(RefreshRecordTest, RefreshedRecordCanBeEditedAgainAgainstTheNewValues)
{
    mine->execute(QStringLiteral("UPDATE NORVA_FIN.CONTA SET NOME = 'DE OUTRO 3' WHERE ID = 3"));
    query->setRecNo(2);
    query->refreshCurrentRecord({Value(3), Value(QStringLiteral("DE OUTRO 3")), Value(7)});
    // The old name is now "DE OUTRO 3", which the table also holds, so the modify matches. With
    // "CONTA 3" still as the old name it would find no row.
    rename(2, QStringLiteral("MINHA 3"));

    // The modify finds its row by the refreshed values as loaded.
    query->applyUpdates();
    query->commitUpdates();
    EXPECT_EQ(storedRows().at(2), QStringLiteral("3=MINHA 3"));
}

TEST_F(RefreshRecordTest, RefusedRefreshLeavesTheRecordAsItWas)
{
    // The record has a pending change before the refusals, so that a partly done refresh would
    // show in its current or in its old value.
    rename(0, QStringLiteral("MINHA 1"));

    // Checks both sides after each refusal: the name shown and the name as loaded. It reads the
    // current record, so the query must be on row 0 when it is called.
    const auto expectRefused = [&](const std::vector<Value>& values, const char* what) {
        EXPECT_THROW(query->refreshCurrentRecord(values), DatabaseError) << what;
        EXPECT_EQ(shownNames().at(0), QStringLiteral("MINHA 1")) << what;
        EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("CONTA 1")) << what;
    };
    query->setRecNo(0);
    // Two values for three columns are refused as a whole; the name that did fit is not taken
    // over.
    expectRefused({Value(1), Value(QStringLiteral("X"))}, "too few values");
    // "um" cannot become the number that ID needs, and the valid values beside it are not used
    // either.
    expectRefused({Value(QStringLiteral("um")), Value(QStringLiteral("X")), Value(7)}, "a text for a number");
    // An open edit blocks the refresh. The cancel below drops only that edit, and the change
    // posted earlier keeps the record Modified.
    query->edit();
    expectRefused({Value(1), Value(QStringLiteral("X")), Value(7)}, "while editing");
    query->cancel();
    EXPECT_EQ(query->updateStatus(), UpdateStatus::Modified);

    query->append();
    query->fieldByName(QStringLiteral("ID")).setAsInteger(9);
    query->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVA 9"));
    query->post();
    // This record exists only in the cache, so there is no stored row it could be refreshed from.
    // It stays Inserted and can still be applied.
    EXPECT_THROW(query->refreshCurrentRecord({Value(9), Value(QStringLiteral("X")), Value(7)}), DatabaseError);
    EXPECT_EQ(query->updateStatus(), UpdateStatus::Inserted);
}

} // namespace
