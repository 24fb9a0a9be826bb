// Sequences as Oracle's: never a number twice (across sessions, processes
// and rollbacks), and a draw never waits for another session's work.

#include "engine_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <functional>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

namespace norva::db::sqlite::test {
namespace {

// Shared by the tests and by the forked children, so that the processes draw from the same
// sequence.
const QString kSequence = QStringLiteral("NORVA_FIN.SQ_TIPO_BAIXA");

// Draws through the SQL path, NEXTVAL inside a SELECT, as opposed to nextValue of the connection.
// The tests mix the two to show that both take from one counter. The name goes into the text as
// given, so its case is left to the engine.
std::int64_t drawBySql(Connection& connection, const QString& sequence)
{
    return scalar(connection, QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(sequence)).toInt64();
}

class SequenceTest : public EngineTest {};

TEST_F(SequenceTest, NextvalCountsUpThroughSqlAndTheApi)
{
    // The numbers are the start, the increment and the cache, that is, how many numbers a session
    // reserves at a time.
    db().createSequence(kSequence, 1, 1, 20);
    auto statement = db().prepare(QStringLiteral("SELECT NORVA_FIN.SQ_TIPO_BAIXA.NEXTVAL SEQUENCIAL FROM DUAL"));
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->columnName(0), "SEQUENCIAL");
    EXPECT_EQ(statement->column(0), Value(1));
    // The lower-case name, and the padded one in the next check, must reach the same counter: the
    // numbers go on with 2 and 3 and do not start again at 1.
    EXPECT_EQ(drawBySql(db(), QStringLiteral("norva_fin.sq_tipo_baixa")), 2);
    EXPECT_EQ(db().nextValue(QStringLiteral(" norva_fin.sq_tipo_baixa ")), 3);
    // CURRVAL repeats the last number this session drew, even though the draw was made through the
    // API and not by SQL.
    EXPECT_EQ(scalar(db(), QStringLiteral("select norva_fin.sq_tipo_baixa.currval from dual")), Value(3));
}

TEST_F(SequenceTest, CreateSequenceStatementsSetStartIncrementAndCache)
{
    // A prepared CREATE SEQUENCE has to take effect when it is stepped, just as the one inside a
    // script does below. With an increment of 10 the draws are 100 and then 110.
    db().prepare(QStringLiteral("CREATE SEQUENCE NORVA_FIN.SQ_A START WITH 100 INCREMENT BY 10 NOCACHE"))->next();
    db().executeScript(QStringLiteral("create table norva_fin.t (id number(10));"
                                      "create sequence norva_fin.sq_b start with 5;"
                                      "insert into norva_fin.t values (norva_fin.sq_b.nextval);"
                                      "insert into norva_fin.t values (norva_fin.sq_b.nextval);"));
    EXPECT_EQ(drawBySql(db(), QStringLiteral("NORVA_FIN.SQ_A")), 100);
    EXPECT_EQ(drawBySql(db(), QStringLiteral("NORVA_FIN.SQ_A")), 110);
    // The two inserts drew 5 and 6, which add up to 11.
    EXPECT_EQ(scalar(db(), QStringLiteral("select sum(id) from norva_fin.t")), Value(11));
}

TEST_F(SequenceTest, MistakesAreOracleErrors)
{
    // Created but never drawn from: the CURRVAL case needs a sequence that exists with no number
    // yet taken in this session.
    db().createSequence(kSequence);
    struct Case {
        std::function<void()> run;
        const char* message;
    };
    // The first case fixes the full wording, with the name of the sequence in it; the others fix
    // only the code.
    const Case cases[] = {
        {[&] { db().nextValue(QStringLiteral("NORVA_FIN.SQ_NADA")); },
         "ORA-02289: sequence NORVA_FIN.SQ_NADA does not exist"},
        {[&] { drawBySql(db(), QStringLiteral("norva_fin.sq_nada")); }, "ORA-02289"},
        {[&] { db().createSequence(kSequence); }, "ORA-00955"},
        {[&] { scalar(db(), QStringLiteral("select norva_fin.sq_tipo_baixa.currval from dual")); }, "ORA-08002"},
        {[&] { db().createSequence(QStringLiteral("NORVA_FIN.SQ_ZERO"), 1, 0); }, "ORA-04002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QString message = errorOf(c.run);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

TEST_F(SequenceTest, ARollbackNeverGivesANumberBack)
{
    // With a cache of 1 the session holds no numbers in reserve, so the next draw has to go to the
    // stored counter. Had the rollback undone the counter, it would show at once.
    db().createSequence(kSequence, 1, 1, 1);
    db().execute(QStringLiteral("create table norva_fin.t (id number(10) primary key)"));

    db().startTransaction();
    db().execute(QStringLiteral("insert into norva_fin.t values (norva_fin.sq_tipo_baixa.nextval)"));
    // Read inside the transaction, because the rollback removes the row that holds the number.
    const std::int64_t spent = scalar(db(), QStringLiteral("select id from norva_fin.t")).toInt64();
    db().rollback();

    const auto other = openAnother();
    // Greater, and not exactly one more: the promise is that a number never returns, not that
    // there are no gaps.
    EXPECT_GT(other->nextValue(kSequence), spent);
    EXPECT_GT(db().nextValue(kSequence), spent);
}

TEST_F(SequenceTest, TwoSessionsNeverShareANumber)
{
    // A cache of 5 with 100 draws a session makes each session reserve a new block many times
    // while the other does the same, so overlapping blocks would be caught.
    db().createSequence(kSequence, 1, 1, 5);
    const auto other = openAnother();
    QSet<std::int64_t> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(db().nextValue(kSequence));
        seen.insert(drawBySql(*other, kSequence));
    }
    // The set drops duplicates, so any number given twice would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200);
}

TEST_F(SequenceTest, NumbersCachedByAClosedSessionAreSkipped)
{
    db().createSequence(kSequence, 1, 1, 20);
    EXPECT_EQ(db().nextValue(kSequence), 1);
    // Closed before the next one opens, so that the numbers it had reserved are lost with it. It
    // had set aside 1 to 20 and used just 1; the new session starts after the block, at 21.
    connection_.reset();
    connection_ = openAnother();
    EXPECT_EQ(db().nextValue(kSequence), 21);
}

TEST_F(SequenceTest, ADrawDoesNotWaitForAnotherSessionsTransaction)
{
    db().createSequence(kSequence, 1, 1, 1);
    db().execute(QStringLiteral("create table norva_fin.t (id number(10))"));
    const auto other = openAnother();
    other->startTransaction();
    // Takes number 1 and leaves the transaction open, so the draws below start at 2.
    other->execute(QStringLiteral("insert into norva_fin.t values (norva_fin.sq_tipo_baixa.nextval)"));

    // The other session holds the data file's write lock; drawing still works.
    EXPECT_EQ(drawBySql(db(), kSequence), 2);
    EXPECT_EQ(db().nextValue(kSequence), 3);
    other->rollback();
}

// A child process: waits for the start signal, draws `count` numbers on
// its own connection and writes them, one a line, to `output`.
int drawInChild(const QString& folder, const QString& output, int startSignal, int count)
{
    char signal = 0;
    // The start signal is the end of file, for which read returns 0, so only a negative result is
    // an error. No byte is ever sent.
    if (read(startSignal, &signal, 1) < 0)
        return 2;
    // No exception may leave a child: the parent learns of a failure only from the exit code, 1
    // for an exception, 2 for the pipe and 3 for the output file.
    try {
        // Opened after the fork, since an SQLite connection must not be carried across one.
        auto connection = SqliteConnection::open(folder, QStringLiteral("filho"), kSchemas);
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return 3;
        QTextStream out(&file);
        for (int i = 0; i < count; ++i)
            out << drawBySql(*connection, kSequence) << '\n';
        // Returning destroys the stream before the file, which writes out what is still buffered.
        // This has to happen here because the caller ends with _exit, which flushes nothing.
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

QList<std::int64_t> readNumbers(const QString& path)
{
    QList<std::int64_t> numbers;
    QFile file(path);
    // A file that cannot be opened gives an empty list, which the caller sees as a wrong count.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return numbers;
    while (!file.atEnd())
        numbers << file.readLine().trimmed().toLongLong();
    return numbers;
}

TEST(SequenceProcesses, TwoProcessesNeverShareANumber)
{
    constexpr int kDraws = 2000;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // Closed before forking: a child must not inherit open SQLite files.
        auto setup = SqliteConnection::open(dir.path(), QStringLiteral("norva"), kSchemas);
        setup->createSequence(kSequence, 1, 1, 5);
    }

    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    QStringList outputs;
    for (int child = 0; child < 2; ++child) {
        const QString output = QDir(dir.path()).filePath(QStringLiteral("filho%1.txt").arg(child));
        outputs << output;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child closes its copy of the writing end; otherwise the pipe would never reach
            // end of file for it and its read would wait forever.
            close(start[1]);
            // _exit ends the child on the spot. If it went on through the test, the destructor of
            // its QTemporaryDir would delete the folder the parent and the other child are using.
            _exit(drawInChild(dir.path(), output, start[0], kDraws));
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]); // both children read end-of-file and start together

    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit code, so this is checked before the code is read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    QSet<std::int64_t> all;
    for (const QString& output : outputs) {
        const QList<std::int64_t> numbers = readNumbers(output);
        // The count is checked per child, so a child that wrote too few numbers is not mistaken
        // for one that shared them.
        EXPECT_EQ(numbers.size(), kDraws);
        for (std::int64_t n : numbers)
            all.insert(n);
    }
    EXPECT_EQ(all.size(), 2 * kDraws);
}


// A counter file deleted after numbers were drawn would start the counters
// afresh and give numbers twice: the draw refuses instead, naming the file,
// and keeps refusing until the file is restored.
TEST_F(SequenceTest, ADeletedCounterFileIsRefusedNamingIt)
{
    db().createSequence(kSequence, 1, 1, 20);
    EXPECT_EQ(db().nextValue(kSequence), 1);
    // The session has to go first, along with its reserved block: 2 to 20 would otherwise be
    // served without looking at the file.
    connection_.reset();
    const QString counters = QDir(folder()).filePath(QStringLiteral("sequences.db"));
    // The -wal and -shm files are SQLite's companions to the database in write-ahead mode; they
    // are removed too, so that nothing of the old counters is left.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(counters + suffix);

    connection_ = SqliteConnection::open(folder(), QStringLiteral("norva"), kSchemas);
    // Tried twice because the first refusal must not itself put the new file in order and let the
    // second draw start again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString error = errorOf([&] { db().nextValue(kSequence); });
        EXPECT_TRUE(error.contains(counters)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("foi apagado ou trocado"))) << error.toStdString();
    }
    // A sequence made with the new file draws from it as usual.
    db().createSequence(QStringLiteral("NORVA_FIN.SQ_NOVA"), 7, 1, 20);
    EXPECT_EQ(db().nextValue(QStringLiteral("NORVA_FIN.SQ_NOVA")), 7);
}

// Another process holding the counter file's lock: the draw waits as long
// as a statement waits for the data file, then says so in the same words.
TEST_F(SequenceTest, ALockedCounterFileWaitsAndSaysSoAsTheDatabaseDoes)
{
    // With a cache of 1 every draw has to reach the counter file, so the second one meets the lock
    // instead of being served from memory.
    db().createSequence(kSequence, 1, 1, 1);
    EXPECT_EQ(db().nextValue(kSequence), 1);
    sqlite3* holder = nullptr;
    const QByteArray counters = QDir(folder()).filePath(QStringLiteral("sequences.db")).toUtf8();
    ASSERT_EQ(sqlite3_open(counters.constData(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, with no need to write anything.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The wait of 1500 milliseconds appears in the message as 2 s, in whole seconds.
    db().setLockWait(1500);
    const QString error = errorOf([&] { db().nextValue(kSequence); });
    EXPECT_EQ(error, QStringLiteral("O banco de dados está em uso por outro processo, que está gravando nele; após "
                                    "esperar 2 s, ele ainda não o liberou. Tente de novo quando ele terminar."));
    // Once the lock is given up, the same connection must be able to draw again without being
    // reopened.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(db().nextValue(kSequence), 2) << "the failed draw burnt no number";
}

} // namespace
} // namespace norva::db::sqlite::test
