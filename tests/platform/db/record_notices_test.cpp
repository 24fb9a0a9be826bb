// What a query tells its views after each operation: precise notices (one
// row changed, a row inserted or removed, the current row moved, the state
// changed) and a full reset only for open, close and a cancelled cache.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace norva::db;

namespace {

// Turns a notice into a short text, so that a whole sequence can be compared as a list of strings
// and a failure prints readably. Rows count from 0: a move from the first record to the second
// gives "moved 0>1". A state notice names no state.
QString describe(const RecordNotice& n)
{
    switch (n.kind) {
    case RecordNotice::Kind::Opened:
        return QStringLiteral("opened");
    case RecordNotice::Kind::Closed:
        return QStringLiteral("closed");
    case RecordNotice::Kind::Reset:
        return QStringLiteral("reset");
    case RecordNotice::Kind::Moved:
        return QStringLiteral("moved %1>%2").arg(n.previous).arg(n.row);
    case RecordNotice::Kind::RecordChanged:
        return QStringLiteral("changed %1").arg(n.row);
    case RecordNotice::Kind::RowInserted:
        return QStringLiteral("inserted %1").arg(n.row);
    case RecordNotice::Kind::RowRemoved:
        return QStringLiteral("removed %1").arg(n.row);
    case RecordNotice::Kind::StateChanged:
        return QStringLiteral("state");
    }
    // Reached only by a value outside the kinds above. A new kind needs its own case, or it would
    // appear in the log as an empty text.
    return QString();
}

// Gives each test four rows and a query that is set up but not yet open, so a test decides for
// itself when listening matters. The log and the counter belong to the fixture and are filled by
// the connections made in SetUp.
class RecordNoticesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        connection = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"), {QStringLiteral("NORVA_FIN")});
        connection->execute(QStringLiteral("CREATE TABLE NORVA_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))"));
        for (int id = 1; id <= 4; ++id)
            connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.ITEM VALUES (:1, :2)"),
                                {Value(id), Value(QStringLiteral("ITEM %1").arg(id))});
        database = std::make_unique<Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(connection->handle());
        query = std::make_unique<Query>(nullptr, QStringLiteral("Data_Base"));
        query->setSql(QStringLiteral("SELECT * FROM NORVA_FIN.ITEM ORDER BY ID"));
        // Cached updates let the cases insert and remove without any SQL in the update object,
        // because no case applies its changes to the table.
        query->setCachedUpdates(true);
        query->setUpdateObject(&update);
        QObject::connect(query.get(), &Query::notice, [this](const RecordNotice& n) { log << describe(n); });
        QObject::connect(query.get(), &Query::changed, [this] { ++changes; });
    }

    void TearDown() override
    {
        // The query goes first, while the Database it works through and the members its handlers
        // write to still exist. The connection is freed after both, with the fixture's members.
        query.reset();
        database.reset();
    }

    QTemporaryDir dir;
    std::unique_ptr<norva::db::Connection> connection;
    std::unique_ptr<Database> database;
    std::unique_ptr<Query> query;
    UpdateSql update;
    QStringList log;
    int changes = 0;
};

// One operation and the notices it must give, in order. The arrange step may be null when the
// freshly opened query is already the right starting point.
struct NoticeCase {
    const char* name;
    std::function<void(Query&)> arrange; // before the log starts
    std::function<void(Query&)> act;
    QStringList expected;
};

// Joins the fixture with the parameter interface, so these cases share the SetUp of the plain
// tests further down.
class Notices : public RecordNoticesTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(Notices, TellPreciselyWhatChanged)
{
    const NoticeCase& c = GetParam();
    query->open();
    if (c.arrange)
        c.arrange(*query);
    // Opening and arranging have already sent notices. Both counters are cleared so that only
    // those of the act are compared.
    log.clear();
    changes = 0;
    c.act(*query);
    EXPECT_EQ(log, c.expected);
    // The views may listen to either signal, so the two must stay in step: three notices from a
    // posted append mean three calls of changed().
    EXPECT_EQ(changes, log.size()) << "changed() follows every notice";
}

// Works only while the query is editing or inserting, since a field refuses a value in any other
// state.
void setName(Query& q, const char* name)
{
    q.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(name));
}

// The four records are rows 0 to 3. A record being inserted has no row until it is posted, hence
// "changed -1". Posting an append adds row 4 and moves there from 0; inserting at row 2 takes the
// place of the current row, so nothing moves. Removing row 1 leaves the number of the current row
// as it was, while removing row 3 forces a move to 2. Committing changes no visible row and stays
// silent. The "open" case closes first because the test has already opened the query.
INSTANTIATE_TEST_SUITE_P(
    Cases, Notices,
    ::testing::Values(
        NoticeCase{"open", [](Query& q) { q.close(); }, [](Query& q) { q.open(); }, {"opened"}},
        NoticeCase{"close", nullptr, [](Query& q) { q.close(); }, {"closed"}},
        NoticeCase{"next", nullptr, [](Query& q) { q.next(); }, {"moved 0>1"}},
        NoticeCase{"nextAtTheEnd", [](Query& q) { q.last(); }, [](Query& q) { q.next(); }, {}},
        NoticeCase{"keystroke", [](Query& q) { q.setRecNo(2); q.edit(); },
                   [](Query& q) { setName(q, "X"); }, {"changed 2"}},
        NoticeCase{"keystrokeWhileInserting", [](Query& q) { q.append(); },
                   [](Query& q) { setName(q, "X"); }, {"changed -1"}},
        NoticeCase{"edit", nullptr, [](Query& q) { q.edit(); }, {"state"}},
        NoticeCase{"postEdit", [](Query& q) { q.edit(); setName(q, "X"); }, [](Query& q) { q.post(); },
                   {"changed 0", "state"}},
        NoticeCase{"cancelEdit", [](Query& q) { q.edit(); setName(q, "X"); }, [](Query& q) { q.cancel(); },
                   {"changed 0", "state"}},
        NoticeCase{"append", nullptr, [](Query& q) { q.append(); }, {"state"}},
        NoticeCase{"postAppend", [](Query& q) { q.append(); q.fieldByName(QStringLiteral("ID")).setAsInteger(9); },
                   [](Query& q) { q.post(); }, {"inserted 4", "moved 0>4", "state"}},
        NoticeCase{"postInsertInTheMiddle",
                   [](Query& q) { q.setRecNo(2); q.insert(); q.fieldByName(QStringLiteral("ID")).setAsInteger(9); },
                   [](Query& q) { q.post(); }, {"inserted 2", "state"}},
        NoticeCase{"removeInTheMiddle", [](Query& q) { q.setRecNo(1); }, [](Query& q) { q.remove(); },
                   {"removed 1"}},
        NoticeCase{"removeTheLast", [](Query& q) { q.last(); }, [](Query& q) { q.remove(); },
                   {"removed 3", "moved 3>2"}},
        NoticeCase{"cancelUpdates", [](Query& q) { q.remove(); }, [](Query& q) { q.cancelUpdates(); }, {"reset"}},
        NoticeCase{"commitUpdates", [](Query& q) { q.remove(); }, [](Query& q) { q.commitUpdates(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows a view shows after the notices stay the query's rows.
TEST_F(RecordNoticesTest, RowsFollowInsertsAndRemovesAnywhere)
{
    query->open();
    int rows = query->recordCount();
    // Counts rows from the notices alone, the way a view does. One missing or doubled notice makes
    // the count differ from the query's at the next check.
    QObject::connect(query.get(), &Query::notice, [&rows](const RecordNotice& n) {
        if (n.kind == RecordNotice::Kind::RowInserted)
            ++rows;
        if (n.kind == RecordNotice::Kind::RowRemoved)
            --rows;
    });
    for (int i = 0; i < 6; ++i) {
        // The positions vary on purpose. With 4 rows before each insert and 5 after it, the
        // inserts go to rows 0, 1, 2, 3, 0, 1 and the removes to rows 0, 3, 1, 4, 2, 0, so both
        // ends and the middle are covered.
        query->setRecNo(i % query->recordCount());
        query->insert();
        // Keys from 100 on cannot meet the loaded IDs 1 to 4.
        query->fieldByName(QStringLiteral("ID")).setAsInteger(100 + i);
        query->post();
        query->setRecNo((i * 3) % query->recordCount());
        query->remove();
        ASSERT_EQ(rows, query->recordCount());
    }
    QStringList ids;
    for (query->first(); !query->eof(); query->next())
        ids << query->fieldByName(QStringLiteral("ID")).asString();
    // Six inserts and six removes leave four rows. Walking them with next() shows that navigation
    // agrees with the count.
    EXPECT_EQ(ids.size(), 4);
}

} // namespace

// A query nobody listens to skips its signals; one connected later hears
// everything from then on.
TEST_F(RecordNoticesTest, AListenerConnectedLaterHearsWhatFollows)
{
    Query late(nullptr, QStringLiteral("Data_Base"));
    late.setSql(QStringLiteral("SELECT * FROM NORVA_FIN.ITEM ORDER BY ID"));
    // The open and the first move happen with nobody connected, so they must not turn up in the
    // list later.
    late.open();
    late.next();
    QStringList heard;
    int lateChanges = 0;
    QObject::connect(&late, &Query::notice, [&heard](const RecordNotice& n) { heard << describe(n); });
    QObject::connect(&late, &Query::changed, [&lateChanges] { ++lateChanges; });
    // The query was already at row 1, so the first notice heard is the move from 1 to 2. The
    // unheard move still counted for the position.
    late.next();
    late.close();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("moved 1>2"), QStringLiteral("closed")}));
    EXPECT_EQ(lateChanges, 2);
}
