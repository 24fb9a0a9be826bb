/*
 * Runs queries against a real scratch database and checks what the caller sees as well as what the
 * table holds. Each test gets a new table of three rows, reached through a Database object that
 * the queries find by name. Edits go from a field into the record, by post into the cache, by
 * applyUpdates into the table through the SQL of the update object, and commitUpdates then makes
 * the written values the new old values. The tests compare the two sides by reading the table
 * again through a second query. Navigation, parameters, events, conversions and reopening are
 * checked on the same rows.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/packed_date.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace norva::db;

namespace {

// A fresh database with one small table of three rows, adopted by
// "Data_Base" as the module adopts the host's connection.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // directory that was not created.
        ASSERT_TRUE(dir.isValid());
        connection = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
        // The primary key on ID is what makes the duplicate insert fail in the rollback test. The
        // five columns are also the field count that the reopening test expects before it adds a
        // sixth.
        connection->execute(QStringLiteral(
            "CREATE TABLE NORVA_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
            "VALOR NUMBER(15,2), DATA DATE, FOTO BLOB)"));
        // Row 2, for example, is "ITEM 2" with 3.0 and 2 March 2024 at midnight. FOTO is not in
        // the list, so it is null in all three rows.
        for (int id = 1; id <= 3; ++id) {
            connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.ITEM (ID, NOME, VALOR, DATA) "
                                               "VALUES (:id, :nome, :valor, :data)"),
                                {Value(id), Value(QStringLiteral("ITEM %1").arg(id)), Value(id * 1.5),
                                 Value(QDateTime(QDate(2024, 3, id), QTime(0, 0)))});
        }
        // The fixture keeps owning the connection and the Database only works on its handle, so
        // the connection must live as long as the handle is adopted.
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(connection->handle());
    }

    // The Database goes before the connection whose handle it adopted. A test may already have
    // reset the connection itself; resetting an empty pointer does nothing.
    void TearDown() override
    {
        database.reset();
        connection.reset();
    }

    // A cached-updates query over the table, applied through `update`.
    std::unique_ptr<Query> editableQuery()
    {
        // The name is in lower case here and still finds "Data_Base": the lookup ignores case.
        auto q = std::make_unique<Query>(nullptr, QStringLiteral("data_base"));
        q->setSql(QStringLiteral("select * from norva_fin.item order by id"));
        q->setCachedUpdates(true);
        // DATA and FOTO are not named, so a value set in them on a new record would not reach the
        // table through this statement.
        update.setInsertSql(QStringLiteral("insert into norva_fin.item (id, nome, valor) values (:ID, :NOME, :VALOR)"));
        // The key is both written and searched for. :ID carries the new value and :OLD_ID the
        // loaded one, so a change from 1 to 100 still finds row 1.
        update.setModifySql(QStringLiteral("update norva_fin.item set id = :ID, nome = :NOME, valor = :VALOR "
                                           "where id = :OLD_ID"));
        update.setDeleteSql(QStringLiteral("delete norva_fin.item where id = :OLD_ID"));
        // The query works with the fixture's own object, not with a copy of its texts: a test may
        // replace a statement after this call and the next apply uses the new one. The object must
        // outlive the query.
        q->setUpdateObject(&update);
        q->open();
        return q;
    }

    // Reads the names through a query of its own, so the result is what the table holds and not
    // what another query has cached. It uses the same connection and therefore also sees changes
    // that are not committed yet.
    QStringList storedNames()
    {
        Query q(nullptr, QStringLiteral("Data_Base"));
        q.setSql(QStringLiteral("select nome from norva_fin.item order by id"));
        q.open();
        QStringList names;
        for (; !q.eof(); q.next())
            names << q.field(0).asString();
        return names;
    }

    // Members are destroyed in reverse order, so the directory is removed last, when nothing has
    // the database files open any more.
    QTemporaryDir dir;
    std::unique_ptr<norva::db::Connection> connection;
    std::unique_ptr<Database> database;
    UpdateSql update;
};

TEST_F(QueryTest, OpenReadsTypedFieldsByNameAndPosition)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select id, nome, valor, data, foto, valor * 2 dobro from norva_fin.item order by id"));
    q.open();
    ASSERT_EQ(q.fieldCount(), 6);
    EXPECT_EQ(q.field(0).dataType(), FieldType::Integer);
    EXPECT_EQ(q.field(1).dataType(), FieldType::String);
    EXPECT_EQ(q.field(2).dataType(), FieldType::Float);
    EXPECT_EQ(q.field(3).dataType(), FieldType::DateTime);
    EXPECT_EQ(q.field(4).dataType(), FieldType::Blob);
    // The type of a computed column is checked only as numeric, because the expression has no
    // declared column type to hold it to.
    EXPECT_TRUE(isNumericType(q.fieldByName(QStringLiteral("DOBRO")).dataType()));
    // Field names are found whatever their case: "Nome", "data" and "DOBRO" all match the columns
    // of the select.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("ITEM 1"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("data")).value(), Value(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("1"));
    EXPECT_THROW(q.fieldByName(QStringLiteral("missing")), DatabaseError);
}

TEST_F(QueryTest, NavigationSetsBofAndEof)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select id from norva_fin.item order by id"));
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    QList<int> seen;
    // Reaching the last record does not set eof; the attempt to go past it does. With three rows
    // the body runs at rows 0, 1 and 2, and the third next() stays on row 2 and ends the loop. If
    // eof came with the last record, ID 3 would be missing from the list.
    for (; !q.eof(); q.next())
        seen << q.field(0).asInteger();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(q.recNo(), 2); // stays on the last record
    // Record numbers start at 0, so this goes from row 2 to row 1, which holds ID 2.
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    q.first();
    q.prior();
    EXPECT_TRUE(q.bof());
    // Unlike arriving there by next(), last() sets eof at once, so a loop on eof started after it
    // would not run.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 3);

    Query empty(nullptr, QStringLiteral("Data_Base"));
    empty.setSql(QStringLiteral("select id from norva_fin.item where id < 0"));
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.eof() && empty.bof());
    // An empty result still has its fields, and they read as null instead of throwing. Editing is
    // refused, as there is no record to edit.
    EXPECT_TRUE(empty.field(0).isNull());
    EXPECT_THROW(empty.edit(), DatabaseError);
}

TEST_F(QueryTest, ParametersByNameAndPositionOneValuePerName)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    // :low and :LOW are one parameter, so the count is 2 and :pat has position 1. With low = 2 the
    // range is 2 to 3 and two rows match.
    q.setSql(QStringLiteral("select id from norva_fin.item where id >= :low and id <= :LOW + 1 and nome like :pat"));
    ASSERT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.param(1).name(), QStringLiteral("pat"));
    q.paramByName(QStringLiteral("LOW")).setAsInteger(2);
    q.param(1).setAsString(QStringLiteral("ITEM%"));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);

    // Re-opened with a new value: the statement runs again with it.
    q.close();
    // The range is now 3 to 4 and only ID 3 exists in it. The pattern is not set again: closing
    // keeps the values of the parameters.
    q.paramByName(QStringLiteral("low")).setAsInteger(3);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asInteger(), 3);
    EXPECT_THROW(q.paramByName(QStringLiteral("nope")), DatabaseError);
}

TEST_F(QueryTest, ChangingTheTextClosesAndKeepsValuesOfParametersStillNamed)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select id from norva_fin.item where id = :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(2);
    q.open();
    // Changing the text list is enough to close the query and read its parameters again. :id keeps
    // its 2, while :nome is new and unbound, and an unbound parameter makes open() throw instead
    // of being sent as null.
    q.sql().add(QStringLiteral("and nome = :nome"));
    EXPECT_FALSE(q.active());
    ASSERT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.paramByName(QStringLiteral("ID")).value().toInt(), 2);
    EXPECT_FALSE(q.paramByName(QStringLiteral("nome")).isBound());
    EXPECT_THROW(q.open(), DatabaseError); // :nome has no value
    q.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("ITEM 2"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(QueryTest, EmptyTextParameterIsNull)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select count(*) n from norva_fin.item where :t is null"));
    // The text is bound as null, so the condition holds for all three rows and the count is 3.
    // Bound as a non-null value it would give 0.
    q.paramByName(QStringLiteral("t")).setAsString(QString());
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 3);
}

TEST_F(QueryTest, StatesFollowEachOperation)
{
    auto q = editableQuery();
    EXPECT_EQ(q->state(), Query::State::Browse);
    q->append();
    EXPECT_EQ(q->state(), Query::State::Insert);
    q->fieldByName(QStringLiteral("ID")).setAsInteger(10);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO"));
    // Posting ends the Insert state but only fills the cache, so the record keeps the status
    // Inserted although the query is back in Browse.
    q->post();
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->updateStatus(), Query::UpdateStatus::Inserted);
    q->edit();
    EXPECT_EQ(q->state(), Query::State::Edit);
    q->cancel();
    EXPECT_EQ(q->state(), Query::State::Browse);
    // Closing takes the fields away too: looking one up afterwards throws rather than returning a
    // field without a record.
    q->close();
    EXPECT_EQ(q->state(), Query::State::Inactive);
    EXPECT_THROW(q->fieldByName(QStringLiteral("ID")), DatabaseError);
}

TEST_F(QueryTest, CachedInsertModifyAndDeleteReachTheDatabaseOnlyWhenApplied)
{
    auto q = editableQuery();
    q->append();
    q->fieldByName(QStringLiteral("ID")).setAsInteger(4);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("QUATRO"));
    q->post();
    // The new record was appended at the end, so the edit below is on ID 1 and the next() after it
    // leads to ID 2, which is removed.
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("ID")).setAsInteger(100); // the key itself changes: OLD_ID finds the row
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CEM"));
    q->post();
    q->next();
    q->remove();
    EXPECT_TRUE(q->updatesPending());
    // Three loaded, one added and one deleted make three again. The deleted record no longer
    // counts here, although its delete is still waiting to be applied.
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(storedNames(), (QStringList{"ITEM 1", "ITEM 2", "ITEM 3"}));

    q->applyUpdates();
    EXPECT_TRUE(q->updatesPending()); // applied, not yet committed to the cache
    // The table is read in ID order, which is now 3, 4 and 100, so the renamed first row comes
    // last.
    EXPECT_EQ(storedNames(), (QStringList{"ITEM 3", "QUATRO", "CEM"}));

    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    // The cache is not sorted again, so the first record is still the one whose key became 100.
    // Its old value is now 100 as well, which is what a later modify must look for.
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).oldValue().toInt(), 100);
}

TEST_F(QueryTest, OldValuesAreTheValuesAsLoadedAcrossSeveralEdits)
{
    auto q = editableQuery();
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("A"));
    q->post();
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("B"));
    // The second edit does not take "A" as the old value. The table still holds "ITEM 1" until the
    // apply, and a statement that searches by old values has to find that row.
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("ITEM 1"));
    q->post();
    q->applyUpdates();
    EXPECT_EQ(storedNames().first(), QStringLiteral("B"));
}

TEST_F(QueryTest, FailedApplyRolledBackThenCancelledLeavesNothing)
{
    auto q = editableQuery();
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("MUDOU"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("ID")).setAsInteger(2); // duplicate key
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DUPLICADO"));
    q->post();

    // The apply runs inside a transaction so that whatever it wrote before the duplicate key
    // failed can be undone as a whole.
    database->startTransaction();
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    // A failed apply keeps the changes in the cache, which leaves the caller the choice to correct
    // and apply again or to cancel.
    EXPECT_TRUE(q->updatesPending());
    database->rollback();
    EXPECT_FALSE(database->inTransaction());
    // The rollback restores only the table. The cached edit and the appended record are dropped by
    // this separate call.
    q->cancelUpdates();

    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->recordCount(), 3);
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ITEM 1"));
    EXPECT_EQ(storedNames(), (QStringList{"ITEM 1", "ITEM 2", "ITEM 3"}));
}

TEST_F(QueryTest, CancelUpdatesBringsDeletedRecordsBackInPlace)
{
    auto q = editableQuery();
    q->next();
    q->remove();
    ASSERT_EQ(q->recordCount(), 2);
    q->cancelUpdates();
    ASSERT_EQ(q->recordCount(), 3);
    // The restored record is at row 1 again, between ID 1 and ID 3, and not at the end of the
    // list.
    q->setRecNo(1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 2);
}

TEST_F(QueryTest, EventsRunInTheUsualOrder)
{
    auto q = editableQuery();
    QStringList log;
    // The inner handler keeps the log by reference and the name as a pointer, which stays valid
    // because each name is a string literal.
    auto record = [&log](const char* name) { return [&log, name](Query&) { log << QString::fromLatin1(name); }; };
    q->beforeInsert = record("beforeInsert");
    q->onNewRecord = record("onNewRecord");
    q->afterInsert = record("afterInsert");
    q->beforeEdit = record("beforeEdit");
    q->afterEdit = record("afterEdit");
    q->beforePost = record("beforePost");
    q->afterPost = record("afterPost");
    q->beforeCancel = record("beforeCancel");
    q->afterCancel = record("afterCancel");
    q->beforeDelete = record("beforeDelete");
    q->afterDelete = record("afterDelete");
    q->beforeScroll = record("beforeScroll");
    q->afterScroll = record("afterScroll");

    q->append();
    q->fieldByName(QStringLiteral("ID")).setAsInteger(9);
    // NOME was left empty although the column is NOT NULL. With cached updates the post does not
    // ask the database, so it succeeds here.
    q->post();
    q->edit();
    q->cancel();
    q->remove();
    // One line for each step: append, post, edit, cancel, remove. Scrolling is nested inside
    // append and remove, with onNewRecord running before afterInsert. Neither post nor cancel
    // scrolls.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll",
                                "beforePost", "afterPost",
                                "beforeEdit", "afterEdit",
                                "beforeCancel", "afterCancel",
                                "beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
}

TEST_F(QueryTest, SilentAbortInBeforePostKeepsTheEdit)
{
    auto q = editableQuery();
    q->beforePost = [](Query& query) {
        if (query.fieldByName(QStringLiteral("NOME")).asString().trimmed().isEmpty())
            throw Abort();
    };
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("   "));
    // The Abort reaches the caller of post() unchanged. The query stays in Edit with the typed
    // blanks, so the user can go on, and nothing counts as pending because the record was never
    // posted.
    EXPECT_THROW(q->post(), Abort);
    EXPECT_EQ(q->state(), Query::State::Edit);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("   "));
    EXPECT_FALSE(q->updatesPending());
}

TEST_F(QueryTest, FailingNewRecordDefaultsLeaveNoHalfMadeRow)
{
    auto q = editableQuery();
    // The handler fails when the new record already exists in the query. append() has to take it
    // back before the error leaves, or the query would stay in Insert.
    q->afterInsert = [](Query&) { throw DatabaseError(QStringLiteral("Sequence X não existe!")); };
    EXPECT_THROW(q->append(), DatabaseError);
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->recordCount(), 3);
}

TEST_F(QueryTest, BlobModifiedOnlyWhenTheBlobIsSet)
{
    auto q = editableQuery();
    // The reference is used across post() and cancelUpdates(): the same Field object goes on
    // answering for the current record.
    Field& photo = q->fieldByName(QStringLiteral("FOTO"));
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X"));
    EXPECT_FALSE(photo.blobModified());
    photo.setValue(Value::blob(QByteArray("\x01\x02", 2)));
    EXPECT_TRUE(photo.blobModified());
    q->post();
    // The flag outlasts the post, because the new blob is still unwritten. Cancelling the updates
    // brings the loaded value back and clears it.
    EXPECT_TRUE(photo.blobModified());
    q->cancelUpdates();
    EXPECT_FALSE(photo.blobModified());
}

TEST_F(QueryTest, FieldValuesAreConvertedToTheFieldType)
{
    auto q = editableQuery();
    q->edit();
    Field& amount = q->fieldByName(QStringLiteral("VALOR"));
    // The text is stored as the number 12.5, so it reads back without its last zero. A text
    // without content gives null and not 0, and a word such as "doze" is refused.
    amount.setAsString(QStringLiteral("12.50"));
    EXPECT_TRUE(amount.value().isNumber());
    EXPECT_EQ(amount.asString(), QStringLiteral("12.5"));
    amount.setAsString(QString());
    EXPECT_TRUE(amount.isNull());
    EXPECT_THROW(amount.setAsString(QStringLiteral("doze")), DatabaseError);
    q->cancel();
    EXPECT_THROW(amount.setAsFloat(1), DatabaseError); // not editing
}

TEST_F(QueryTest, ReadOnlyQueryRefusesChanges)
{
    // Neither cached updates nor an update object is set, so a change would have nowhere to go.
    // Each operation is refused at its start rather than at the post.
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from norva_fin.item"));
    q.open();
    EXPECT_THROW(q.edit(), DatabaseError);
    EXPECT_THROW(q.append(), DatabaseError);
    EXPECT_THROW(q.remove(), DatabaseError);
}

TEST_F(QueryTest, WithoutCachedUpdatesThePostWritesAtOnce)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from norva_fin.item order by id"));
    q.setUpdateObject(&update);
    // Without the cache, post() runs this statement itself and leaves nothing pending. remove()
    // does the same with the delete, so two of the three rows are left.
    update.setModifySql(QStringLiteral("update norva_fin.item set nome = :NOME where id = :OLD_ID"));
    update.setDeleteSql(QStringLiteral("delete norva_fin.item where id = :OLD_ID"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("JA"));
    q.post();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(storedNames().first(), QStringLiteral("JA"));
    q.remove();
    EXPECT_EQ(storedNames().size(), 2);
}

TEST_F(QueryTest, ExecSqlRunsBlocksAndCountsRows)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("update norva_fin.item set valor = 0 where id > :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(1);
    q.execSql();
    // IDs 2 and 3 are greater than 1, which gives the two rows. The same text cannot be opened,
    // since an update returns no result set.
    EXPECT_EQ(q.rowsAffected(), 2);
    EXPECT_THROW(q.open(), DatabaseError); // no rows to show
}

// The hour that daylight saving skipped in Brazil (2018-11-04 00:00 to
// 00:59 local time) is an ordinary DATE: written by text or by parameter,
// it reads back as written, and whole days keep their midnight.
TEST_F(QueryTest, DatesOfTheSkippedHourRoundTrip)
{
    struct Case {
        Value written;
        QDate date;
        QTime time;
    };
    // Texts are read as day/month/year, so 04/11/2018 is 4 November. The value marked UTC must
    // keep its 00:45: the clock time is stored as it stands and not moved to a local zone.
    const Case cases[] = {
        {Value(QStringLiteral("04/11/2018")), QDate(2018, 11, 4), QTime(0, 0)},
        {Value(QStringLiteral("04/11/2018 00:30:00")), QDate(2018, 11, 4), QTime(0, 30)},
        {Value(QDateTime(QDate(2018, 11, 4), QTime(0, 45), Qt::UTC)), QDate(2018, 11, 4), QTime(0, 45)},
        {Value(QStringLiteral("15/10/2017 00:10:00")), QDate(2017, 10, 15), QTime(0, 10)},
        {Value(QStringLiteral("18/02/2018 23:30:00")), QDate(2018, 2, 18), QTime(23, 30)},
    };
    auto q = editableQuery();
    // Replaces the fixture's statement after the query was opened, so that the apply writes DATA
    // and no other column.
    update.setModifySql(QStringLiteral("update norva_fin.item set data = :DATA where id = :OLD_ID"));
    for (const Case& c : cases) {
        q->first();
        q->edit();
        q->fieldByName(QStringLiteral("DATA")).setValue(c.written);
        q->post();
        q->applyUpdates();
        // All cases rewrite the same record. Committing makes it unmodified again, so the next
        // case starts from what was just written.
        q->commitUpdates();

        Query read(nullptr, QStringLiteral("Data_Base"));
        read.setSql(QStringLiteral("select data from norva_fin.item where id = 1"));
        read.open();
        const QDateTime stored = read.field(0).asDateTime();
        EXPECT_EQ(stored.date(), c.date) << c.written.toString().toStdString();
        EXPECT_EQ(stored.time(), c.time) << c.written.toString().toStdString();
        EXPECT_EQ(read.field(0).value(), Value(zonelessDateTime(c.date, c.time)));

        Query byParameter(nullptr, QStringLiteral("Data_Base"));
        byParameter.setSql(QStringLiteral("select count(*) n from norva_fin.item where data = :d"));
        // The value just read goes back as a parameter and must equal the stored one exactly. The
        // other two rows have dates of March 2024, so the count is 1.
        byParameter.paramByName(QStringLiteral("d")).setAsDateTime(stored);
        byParameter.open();
        EXPECT_EQ(byParameter.field(0).asInteger(), 1) << c.written.toString().toStdString();
    }
}

// Opening again with the same text re-runs the kept statement; it must
// still see what changed meanwhile: new values, new parameter values,
// columns added to the table, and another connection adopted.
TEST_F(QueryTest, ReopeningTheSameTextSeesWhatChangedMeanwhile)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select * from norva_fin.item where id >= :id order by id"));
    q.paramByName(QStringLiteral("Id")).setAsInteger(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldCount(), 5);

    q.close();
    // The text stays "select *" but now yields six columns, so fields kept from the first open
    // would no longer match the result.
    connection->execute(QStringLiteral("alter table norva_fin.item add extra varchar2(10)"));
    connection->execute(QStringLiteral("update norva_fin.item set extra = 'X' || id"));
    q.paramByName(QStringLiteral("ID")).setAsInteger(3);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    ASSERT_EQ(q.fieldCount(), 6);
    EXPECT_EQ(q.fieldByName(QStringLiteral("extra")).asString(), QStringLiteral("X3"));

    q.close();
    auto other = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
    // The new handle is adopted before the old connection is dropped, so the Database does not
    // hold a handle that is already closed. Both connections use the same directory, hence the
    // same rows and the added column.
    database->adoptHandle(other->handle());
    connection.reset(); // the statement kept was prepared on this one
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("EXTRA")).asString(), QStringLiteral("X3"));
    q.close();
    // The second connection is local and ends with this body, before TearDown resets the Database,
    // so its handle must be given back here.
    database->releaseHandle();
}

TEST_F(QueryTest, FieldReadersAgreeWithTheirValue)
{
    Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select id, nome, valor, data, foto, '12' texto_numero, null nada from norva_fin.item "
                            "order by id"));
    q.open();
    for (; !q.eof(); q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            const Field& f = q.field(i);
            EXPECT_EQ(f.asString(), f.value().toString()) << i;
            EXPECT_EQ(f.isNull(), f.value().isNull()) << i;
            // The number readers are compared for numbers and for column 5, the text '12', which
            // can be converted. Names such as "ITEM 1" are left out.
            if (f.value().isNumber() || i == 5) {
                EXPECT_EQ(f.asFloat(), f.value().toDouble()) << i;
                EXPECT_EQ(f.asLargeInt(), f.value().toInt64()) << i;
            }
            if (f.value().isDateTime()) {
                EXPECT_EQ(f.asDateTime(), f.value().toDateTime()) << i;
            }
        }
    }
}

TEST_F(QueryTest, OwnerIsTheParentObject)
{
    QObject window;
    // The first constructor argument becomes the owner. The other tests pass null and hold the
    // query themselves.
    auto* q = new Query(&window, QStringLiteral("Data_Base"));
    EXPECT_EQ(q->owner(), &window);
}

} // namespace
