// The engine's connection: files, schemas, statements, blocks, transactions,
// errors and the statement cache, on real statements.

#include "engine_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace norva::db::sqlite::test {
namespace {

// Every prepared SQLite statement of a connection, idle ones included.
int preparedStatementCount(sqlite3* db)
{
    int count = 0;
    // Passing null asks SQLite for the first statement of the connection, and passing a statement
    // asks for the one after it. Nothing is finalized here, so the count can be taken while
    // statements are in use.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}

void runToEnd(Connection& connection, const QString& sql)
{
    // An error may surface while preparing or only while stepping, so callers that expect a
    // failure need both. The rows are dropped, and the statement is given back when the function
    // returns.
    auto statement = connection.prepare(sql);
    while (statement->next()) {
    }
}

class ConnectionTest : public EngineTest {
protected:
    void createTables()
    {
        // The foreign key crosses from one schema to another, so a TIPO_BAIXA row needs its
        // company to exist. Company 1 is the one row put in here; tests that insert types refer to
        // it, and their EMPRESA counts start from 1.
        db().executeScript(QStringLiteral(
            "CREATE TABLE NORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(10) PRIMARY KEY,"
            " RAZAO_SOCIAL VARCHAR2(60), RAMO_ATIVIDADE VARCHAR2(10));"
            "CREATE TABLE NORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA NUMBER(10) PRIMARY KEY,"
            " CODIGO_EMPRESA NUMBER(10) REFERENCES NORVA_FIS.EMPRESA (CODIGO_EMPRESA),"
            " DESCRICAO VARCHAR2(60));"
            "INSERT INTO NORVA_FIS.EMPRESA VALUES (1, 'Cooperativa Norva', 'AGRI');"));
    }

    std::int64_t count(const QString& table)
    {
        // The argument is pasted in as text, so a caller may add a condition after the table name,
        // as in "norva.t where a is null".
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt64();
    }
};

TEST_F(ConnectionTest, OpenCreatesTheFilesAndOneDualRow)
{
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("norva.db")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("sequences.db")));
    EXPECT_EQ(db().user(), "NORVA");
    EXPECT_EQ(db().folder(), folder());

    // Opening once more must not add a second row to DUAL; code that selects from it relies on
    // getting exactly one.
    const auto second = openAnother();
    const auto rows = queryRows(*second, QStringLiteral("select dummy from dual"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Value("X"));
    EXPECT_EQ(scalar(db(), QStringLiteral("PRAGMA journal_mode")), Value("wal"));
}

TEST_F(ConnectionTest, OpenRefusesAFolderItCannotCreate)
{
    // A plain file takes the place of the parent folder, so the path "plain-file/db" cannot be
    // created below it.
    QFile file(QDir(folder()).filePath("plain-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(SqliteConnection::open(file.fileName() + "/db", "x", kSchemas), DatabaseError);
}

TEST_F(ConnectionTest, OnlyTheSchemasItWasGivenQualifyTables)
{
    // OTHER is no schema of the fixture's connection: SQLite reads OTHER.T
    // as a table of an attached database, and there is none.
    EXPECT_FALSE(errorOf([&] { db().execute(QStringLiteral("create table other.t (a number)")); }).isEmpty());

    // The schema is given as Other and then written other, OTHER and Other, so the qualifier has
    // to match in any case. The three statements must all reach the same table.
    auto own = SqliteConnection::open(folder(), QStringLiteral("norva"), {QStringLiteral("Other")});
    own->execute(QStringLiteral("create table other.t (a number)"));
    own->execute(QStringLiteral("insert into OTHER.t values (1)"));
    EXPECT_EQ(scalar(*own, QStringLiteral("select count(*) from Other.T")).toInt64(), 1);
    // One table named "OTHER.T" in the data file, whoever reads it.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from \"OTHER.T\"")).toInt64(), 1);
}

TEST_F(ConnectionTest, ResultColumnsComeBackUpperCaseWithDeclaredTypes)
{
    createTables();
    // An unquoted alias or column name is reported in upper case, while the quoted alias keeps its
    // spelling. There are three columns, 0 to 2, so asking for column 3 is one past the end and
    // must throw.
    auto statement = db().prepare(QStringLiteral(
        "select razao_social nome, e.codigo_empresa, ramo_atividade as \"Ramo\" from norva_fis.empresa e"));
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->columnName(0), "NOME");
    EXPECT_EQ(statement->columnName(1), "CODIGO_EMPRESA");
    EXPECT_EQ(statement->columnName(2), "Ramo");
    EXPECT_EQ(statement->columnType(0), FieldType::String);
    EXPECT_EQ(statement->columnType(1), FieldType::Integer);
    EXPECT_EQ(statement->column(0), Value("Cooperativa Norva"));
    EXPECT_THROW(statement->column(3), DatabaseError);
}

TEST_F(ConnectionTest, ValuesRoundTripWithTheirDeclaredTypes)
{
    // The declared type decides the field type. NUMBER with no decimals, (10) or (10,0), is
    // Integer; NUMBER(12,2), NUMBER without a precision and FLOAT are Float. Column x declares no
    // type, so its field type is Unknown, yet the date stored in it must still come back as a
    // date.
    db().execute(QStringLiteral(
        "create table norva_fin.tipos (i number(10), j number(10,0), f number(12,2), n number, fl float,"
        " s varchar2(10), c char(1), d date, b blob, m clob, x)"));
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The length is passed because the first byte is zero; without it the array would end there
    // and be empty.
    const QByteArray bytes("\x00\x01\xff", 3);
    db().execute(QStringLiteral("insert into norva_fin.tipos values (:i, :j, :f, :n, :fl, :s, :c, :d, :b, :m, :x)"),
                 {Value(42), Value(7), Value(1234.5), Value(0.25), Value(2.5), Value("texto"), Value("S"),
                  Value(when), Value::blob(bytes), Value("memo"), Value(when)});

    struct Expect {
        FieldType type;
        Value value;
    };
    // The entries follow the column order of the table, since the loop below pairs them with
    // select * by position.
    const std::vector<Expect> expected = {
        {FieldType::Integer, Value(42)},        {FieldType::Integer, Value(7)},
        {FieldType::Float, Value(1234.5)},      {FieldType::Float, Value(0.25)},
        {FieldType::Float, Value(2.5)},         {FieldType::String, Value("texto")},
        {FieldType::String, Value("S")},        {FieldType::DateTime, Value(when)},
        {FieldType::Blob, Value::blob(bytes)},  {FieldType::Memo, Value("memo")},
        {FieldType::Unknown, Value(when)},
    };
    auto statement = db().prepare(QStringLiteral("select * from norva_fin.tipos"));
    ASSERT_TRUE(statement->next());
    ASSERT_EQ(statement->columnCount(), static_cast<int>(expected.size()));
    for (int c = 0; c < statement->columnCount(); ++c) {
        SCOPED_TRACE(statement->columnName(c).toStdString());
        EXPECT_EQ(statement->columnType(c), expected[static_cast<size_t>(c)].type);
        EXPECT_EQ(statement->column(c), expected[static_cast<size_t>(c)].value);
        // The kind is compared separately, so the test does not depend on how == treats values of
        // different kinds.
        EXPECT_EQ(statement->column(c).kind(), expected[static_cast<size_t>(c)].value.kind());
    }
}

TEST_F(ConnectionTest, PseudoColumnsComeFromTheSession)
{
    EXPECT_EQ(scalar(db(), QStringLiteral("select user from dual")), Value("NORVA"));
    // The temporary connection lives until the end of the full expression, long enough for scalar
    // to finish reading from it.
    EXPECT_EQ(scalar(*openAnother(), QStringLiteral("select user from dual")), Value("OUTRO"));

    // SYSDATE is the session's clock, offset included.
    db().setClockOffsetSeconds(-3 * 24 * 3600);
    auto statement = db().prepare(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->columnName(0), "Data");
    const Value v = statement->column(0);
    ASSERT_TRUE(v.isDateTime());
    // The two clock readings happen at different moments, so a gap of up to five seconds is
    // accepted.
    EXPECT_LE(std::llabs(v.dateTime().secsTo(Value(db().now()).dateTime())), 5);
    // The check above would also pass if both readings ignored the offset. This one compares with
    // the real clock, which must be about three days ahead.
    EXPECT_GT(v.dateTime().daysTo(QDateTime::currentDateTime()), 2);
}

TEST_F(ConnectionTest, EmptyTextIsNullAsInOracle)
{
    db().execute(QStringLiteral("create table norva.t (a varchar2(10), b varchar2(10))"));
    // One column gets a null string through a parameter and the other an empty literal; both must
    // be stored as null. The second count is 0 because a comparison with '' is then a comparison
    // with null, which is true for no row.
    db().execute(QStringLiteral("insert into norva.t values (:a, '')"), {Value(QString())});
    EXPECT_EQ(count(QStringLiteral("norva.t where a is null and b is null")), 1);
    EXPECT_EQ(count(QStringLiteral("norva.t where a = ''")), 0);
}

TEST_F(ConnectionTest, LikeIsCaseSensitive)
{
    // SQLite's own LIKE ignores the case of ASCII letters by default, so the first count would be
    // 1 if the connection left that setting alone.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from dual where 'ABC' like 'a%'")).toInt64(), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from dual where 'ABC' like 'A%'")).toInt64(), 1);
}

TEST_F(ConnectionTest, ARepeatedParameterNameIsBoundOnce)
{
    // The parameters :a and :A share index 0 and :b has index 1, so two binds fill three places: 1
    // + 2 * 10 + 1 * 100 = 121. Index 2 does not exist and must be refused. With b bound again as
    // 3, the sum is 1 + 30 + 100 = 131, and a keeps its value.
    auto statement = db().prepare(QStringLiteral("select :a + :b * 10 + :A * 100 from dual"));
    EXPECT_EQ(statement->parameterNames(), QStringList({"a", "b"}));
    statement->bind(0, 1);
    statement->bind(1, 2);
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->column(0), Value(121));
    EXPECT_THROW(statement->bind(2, 0), DatabaseError);

    // Binding again restarts the statement with the new value.
    statement->bind(1, 3);
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->column(0), Value(131));
}

TEST_F(ConnectionTest, RownumAndConcatenationFollowOracle)
{
    db().executeScript(QStringLiteral("create table norva.t (n number(5), s varchar2(5));"
                                      "insert into norva.t values (1, 'a'); insert into norva.t values (2, null);"
                                      "insert into norva.t values (3, 'c');"));
    const auto rows = queryRows(db(), QStringLiteral("select rownum + 1 linha, s || '-' || n from norva.t order by n"));
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::int64_t> lines;
    for (const Row& r : rows)
        lines.push_back(r[0].toInt64());
    // The numbers are sorted before comparing because ROWNUM need not follow the ORDER BY.
    // Numbering starts at 1, so rownum + 1 gives 2, 3 and 4 in some order.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::int64_t>{2, 3, 4}));
    // Row 2 has a null s, which joins as empty text: null || '-' || 2 is "-2". When both sides are
    // null, the result is null as well.
    EXPECT_EQ(rows[1][1], Value("-2"));
    EXPECT_TRUE(scalar(db(), QStringLiteral("select s || null from norva.t where n = 2")).isNull());
}

TEST_F(ConnectionTest, ATransactionSpanningSchemasIsAtomic)
{
    createTables();
    // This connection is the outside observer: what it reads shows what has been committed,
    // whereas db() also sees its own pending rows.
    const auto other = openAnother();
    const QString insertType = QStringLiteral("insert into norva_fin.tipo_baixa values (:c, 1, 'x')");
    const QString insertCompany = QStringLiteral("insert into norva_fis.empresa (codigo_empresa) values (:c)");

    EXPECT_FALSE(db().inTransaction());
    db().startTransaction();
    EXPECT_TRUE(db().inTransaction());
    // A second start is refused, but the transaction already open must survive the refusal, since
    // the inserts that follow still belong to it.
    EXPECT_THROW(db().startTransaction(), DatabaseError);
    db().execute(insertType, {10});
    db().execute(insertCompany, {2});
    db().rollback();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("norva_fin.tipo_baixa")), 0);
    // The company from createTables was there before the transaction, so it remains after the
    // rollback; company 2 and type 10 are both gone.
    EXPECT_EQ(count(QStringLiteral("norva_fis.empresa")), 1);

    db().startTransaction();
    db().execute(insertType, {11});
    db().execute(insertCompany, {3});
    // The other connection can read while the write is still open, and must see the state before
    // it. After the commit it sees type 11 and two companies, 1 and 3.
    EXPECT_EQ(scalar(*other, QStringLiteral("select count(*) from norva_fin.tipo_baixa")).toInt64(), 0);
    db().commit();
    EXPECT_EQ(scalar(*other, QStringLiteral("select count(*) from norva_fin.tipo_baixa")).toInt64(), 1);
    EXPECT_EQ(scalar(*other, QStringLiteral("select count(*) from norva_fis.empresa")).toInt64(), 2);

    // Ending a transaction that is not open is no error.
    EXPECT_NO_THROW(db().commit());
    EXPECT_NO_THROW(db().rollback());
}

TEST_F(ConnectionTest, SqliteFailuresCarryItsMessageButNeverTheStatement)
{
    createTables();
    struct Case {
        const char* sql;
        const char* message;
    };
    // The statements fail at different stages: an open literal or comment, a syntax error, a name
    // that cannot be resolved, or a constraint met only when the row is written. Names are
    // expected in upper case though the statements use lower case, and a qualified table appears
    // as one name, as in NORVA_FIN.NADA.
    const Case cases[] = {
        {"insert into norva_fis.empresa (codigo_empresa) values (1)",
         "UNIQUE constraint failed: NORVA_FIS.EMPRESA.CODIGO_EMPRESA"},
        {"insert into norva_fin.tipo_baixa values (1, 99, 'sem empresa')", "FOREIGN KEY constraint failed"},
        {"select * from norva_fin.nada", "no such table: NORVA_FIN.NADA"},
        {"select coluna_x from dual", "no such column: COLUNA_X"},
        {"select norva.pkg_x.y from dual", "NORVA.PKG_X.Y"},
        {"select norva.pkg_x.y(1) from dual", "PLS-00201: identifier 'NORVA.PKG_X.Y' must be declared"},
        {"select norva_fin.sq_nada.nextval from dual", "ORA-02289: sequence NORVA_FIN.SQ_NADA does not exist"},
        {"select 'sem fim from dual", "Unterminated string literal"},
        {"select 1 /* sem fim from dual", "Unterminated comment"},
        {"selec 1 from dual", "syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString message = errorOf([&] { runToEnd(db(), QString::fromUtf8(c.sql)); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        // Many of the statements contain this phrase, so finding it in the message would mean that
        // the statement's text had leaked into it.
        EXPECT_FALSE(message.contains(QStringLiteral("from dual"), Qt::CaseInsensitive));
    }
    // Checked once after the loop: a transaction left open by one of the failures would still show
    // here, unless a later case had closed it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(ConnectionTest, RoutinesRunFromBlocksAndExpressions)
{
    // Names are registered, looked up and called in different letter cases and must still meet.
    // The session key behaves the same way: it is written as "empresa" and read as "EMPRESA".
    db().defineRoutine(QStringLiteral("NORVA.PKG_NORVA.SET_EMPRESA"), 1,
                       [](SqliteConnection& c, const std::vector<Value>& args) {
                           c.setSessionValue(QStringLiteral("empresa"), args[0]);
                           return Value();
                       });
    db().defineRoutine(QStringLiteral("norva.pkg_norva.get_empresa"), 0,
                       [](SqliteConnection& c, const std::vector<Value>&) { return c.sessionValue("EMPRESA"); });
    EXPECT_TRUE(db().hasRoutine(QStringLiteral("Norva.Pkg_Norva.Get_Empresa")));
    EXPECT_FALSE(db().hasRoutine(QStringLiteral("NORVA.PKG_NORVA.OUTRA")));

    // The value goes in as a double, passes through the block's parameter and the session value,
    // and is read back as the integer 7.
    db().execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"), {7.0});
    auto statement = db().prepare(QStringLiteral("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"));
    ASSERT_TRUE(statement->next());
    EXPECT_EQ(statement->columnName(0), "EMPRESA");
    EXPECT_EQ(statement->column(0).toInt(), 7);

    // Another session has its own state.
    const auto other = openAnother();
    EXPECT_FALSE(other->hasRoutine(QStringLiteral("NORVA.PKG_NORVA.GET_EMPRESA")));
}

TEST_F(ConnectionTest, ARoutineDefinedLaterIsSeenByACachedText)
{
    // One text runs before the routine exists, after it is defined, and after its argument count
    // changes. Neither the first failure nor the later success may be reused once the definition
    // has changed, or this text would keep giving the old answer.
    const QString sql = QStringLiteral("select norva.pkg_t.tarde from dual");
    EXPECT_THROW(runToEnd(db(), sql), DatabaseError);
    db().defineRoutine(QStringLiteral("NORVA.PKG_T.TARDE"), 0,
                       [](SqliteConnection&, const std::vector<Value>&) { return Value(5); });
    EXPECT_EQ(scalar(db(), sql), Value(5));

    // Redefined with another argument count: the old form is gone.
    db().defineRoutine(QStringLiteral("NORVA.PKG_T.TARDE"), 1,
                       [](SqliteConnection&, const std::vector<Value>& a) { return Value(a[0].toInt() * 2); });
    EXPECT_EQ(scalar(db(), QStringLiteral("select norva.pkg_t.tarde(4) from dual")), Value(8));
    EXPECT_THROW(runToEnd(db(), sql), DatabaseError);
}

TEST_F(ConnectionTest, InconsistencyBlocksRunRoutinesThatWriteOnTheSession)
{
    db().execute(QStringLiteral("create table norva_fis.inconsistencia_contabilizacao (texto varchar2(100))"));
    // The routine executes SQL on the connection that is calling it, while the block is still
    // running, so the engine has to allow a statement within a statement.
    db().defineRoutine(QStringLiteral("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0,
                       [](SqliteConnection& c, const std::vector<Value>&) {
                           c.execute(QStringLiteral(
                               "insert into norva_fis.inconsistencia_contabilizacao values ('conta sem centro')"));
                           return Value();
                       });
    int calls = 0;
    db().defineRoutine(QStringLiteral("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0,
                       [&calls](SqliteConnection&, const std::vector<Value>&) {
                           ++calls;
                           return Value();
                       });

    db().execute(QStringLiteral("BEGIN") + "  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
    EXPECT_EQ(count(QStringLiteral("norva_fis.inconsistencia_contabilizacao")), 1);

    // The pieces are joined with no space before END, so the semicolon alone must separate the
    // statements. The block also mixes a routine call without parentheses with a DELETE without
    // FROM, and the call count shows that the routine ran as well as the delete.
    db().execute(QStringLiteral("BEGIN") + "  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                 + "  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
    EXPECT_EQ(count(QStringLiteral("norva_fis.inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(ConnectionTest, ABlockThatFailsHalfWayLeavesNothing)
{
    db().execute(QStringLiteral("create table norva_fin.x (id number(10) primary key)"));
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    db().defineRoutine(QStringLiteral("NORVA.PKG_T.FALHA"), 0, [](SqliteConnection&, const std::vector<Value>&) -> Value {
        throw DatabaseError(QStringLiteral("ORA-20001: falhou de proposito"));
    });
    // With id 1 the block writes rows 1 and 2 before the routine throws, so there is finished work
    // to undo. Its :id is used twice but takes one value.
    const QString block = QStringLiteral(
        "BEGIN insert into norva_fin.x values (:id); insert into norva_fin.x values (:id + 1); "
        "NORVA.PKG_T.FALHA; END;");

    // In autocommit the failed block must leave 0 rows. Inside a transaction it must undo only its
    // own two rows and leave row 100, so the count is 1.
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "in autocommit");
        db().execute(QStringLiteral("delete norva_fin.x"));
        if (inTransaction) {
            db().startTransaction();
            db().execute(QStringLiteral("insert into norva_fin.x values (100)"));
        }
        const QString message = errorOf([&] { db().execute(block, {1}); });
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-20001: falhou de proposito"))) << message.toStdString();
        // A failed block may neither end the caller's transaction nor leave one of its own open.
        EXPECT_EQ(db().inTransaction(), inTransaction);
        // The open transaction keeps its own work; the block's is gone.
        EXPECT_EQ(count(QStringLiteral("norva_fin.x")), inTransaction ? 1 : 0);
        // This closes the transaction of the second pass; in autocommit there is nothing to commit
        // and the call does nothing.
        db().commit();
    }
}

TEST_F(ConnectionTest, SetRoleHandsNameAndPasswordToTheRoutine)
{
    const QString sql = QStringLiteral("SET ROLE norva_user IDENTIFIED BY segredo123");
    // With no routine defined, the error must name the routine that is missing without repeating
    // the password from the statement.
    const QString missing = errorOf([&] { runToEnd(db(), sql); });
    EXPECT_TRUE(missing.contains(QStringLiteral("SYS.SET_ROLE")));
    EXPECT_FALSE(missing.contains(QStringLiteral("segredo123")));

    std::vector<Value> received;
    db().defineRoutine(QStringLiteral("SYS.SET_ROLE"), 2, [&received](SqliteConnection&, const std::vector<Value>& a) {
        received = a;
        return Value();
    });
    runToEnd(db(), sql);
    // The role name arrives in upper case like other unquoted names, but the password keeps its
    // spelling, because changing its case would change the password.
    EXPECT_EQ(received, (std::vector<Value>{Value("NORVA_USER"), Value("segredo123")}));
}

TEST_F(ConnectionTest, DeleteAndUpdateAcceptOracleAliases)
{
    createTables();
    db().execute(QStringLiteral("insert into norva_fin.tipo_baixa values (1, 1, 'a')"));
    db().execute(QStringLiteral("update norva_fin.tipo_baixa t set descricao = 'b' where t.codigo_tipo_baixa = 1"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select descricao from norva_fin.tipo_baixa")), Value("b"));
    // DUAL has one row, so the update touches exactly one, even though the value stays the same.
    // The count is read after next(), which is what runs the statement.
    auto update = db().prepare(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
    update->next();
    EXPECT_EQ(update->rowsAffected(), 1);
    // Oracle lets DELETE omit FROM and give the table an alias; both forms are used together here.
    db().execute(QStringLiteral("delete norva_fin.tipo_baixa t where t.codigo_tipo_baixa = 1"));
    EXPECT_EQ(count(QStringLiteral("norva_fin.tipo_baixa")), 0);
}

TEST_F(ConnectionTest, AFailedScriptChangesNothing)
{
    // The third statement fails on a missing table, after the first two have worked. The whole
    // script is undone, the CREATE TABLE included, so selecting from norva.a must fail as well.
    const QString script = QStringLiteral("create table norva.a (x number); insert into norva.a values (1);"
                                          "insert into norva.nada values (1);");
    EXPECT_THROW(db().executeScript(script), DatabaseError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_THROW(runToEnd(db(), QStringLiteral("select * from norva.a")), DatabaseError);
}

TEST(ConnectionHandles, FromHandleKnowsLiveConnectionsOnly)
{
    QTemporaryDir dir;
    auto connection = SqliteConnection::open(dir.path(), QStringLiteral("norva"), kSchemas);
    void* handle = connection->handle();
    EXPECT_EQ(Connection::fromHandle(handle), connection.get());

    int forged = 0;
    // A handle is an untyped pointer, so the compiler accepts an address of something else. That
    // address, null, and the handle of a destroyed connection must each end in an exception
    // instead of being taken for a connection.
    EXPECT_THROW(Connection::fromHandle(&forged), DatabaseError);
    EXPECT_THROW(Connection::fromHandle(nullptr), DatabaseError);
    connection.reset();
    EXPECT_THROW(Connection::fromHandle(handle), DatabaseError);
}

TEST_F(ConnectionTest, TheSameTextIsPreparedOnceAndSharedNever)
{
    db().executeScript(QStringLiteral("create table norva.n (v number(5)); insert into norva.n values (1);"
                                      "insert into norva.n values (2); insert into norva.n values (3);"));
    const QString sql = QStringLiteral("select v from norva.n order by v");
    sqlite3* raw = db().raw();

    queryRows(db(), sql);
    // The count is taken after the first run has finished, so it includes the statement kept idle
    // for reuse. Five more runs of the same text must leave it unchanged.
    const int afterFirst = preparedStatementCount(raw);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(queryRows(db(), sql).size(), 3u);
    EXPECT_EQ(preparedStatementCount(raw), afterFirst);

    // Two at once each get their own statement and their own position.
    auto first = db().prepare(sql);
    auto second = db().prepare(sql);
    // One of the two takes the idle statement and the other needs a new one, hence exactly one
    // more.
    EXPECT_EQ(preparedStatementCount(raw), afterFirst + 1);
    // The calls are interleaved on purpose: first moves to row 1, second to rows 1 and 2, then
    // first to row 2. With a shared position, the fourth call would already have run past the last
    // row.
    ASSERT_TRUE(first->next());
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->column(0), Value(2));
    EXPECT_EQ(second->column(0), Value(2));
    ASSERT_TRUE(second->next());
    EXPECT_EQ(second->column(0), Value(3));
    EXPECT_FALSE(second->next());
    // Asking again after the end must still give false. SQLite by itself would start the query
    // over on a further step, so the end has to be remembered.
    EXPECT_FALSE(second->next());

    // A statement given back comes out reset, without its bindings.
    first.reset();
    second.reset();
    auto again = db().prepare(sql);
    ASSERT_TRUE(again->next());
    EXPECT_EQ(again->column(0), Value(1));
}

TEST_F(ConnectionTest, AStatementOutlivingItsConnectionFailsCleanly)
{
    auto statement = db().prepare(QStringLiteral("select dummy from dual"));
    ASSERT_TRUE(statement->next());
    // This destroys the fixture's own connection, so db() must not be used from here on. The
    // statement object remains valid: next and bind throw, while columnCount answers 0 without
    // throwing.
    connection_.reset();
    EXPECT_THROW(statement->next(), DatabaseError);
    EXPECT_THROW(statement->bind(0, 1), DatabaseError);
    EXPECT_EQ(statement->columnCount(), 0);
}

} // namespace
} // namespace norva::db::sqlite::test
