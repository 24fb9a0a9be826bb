// Statements with Oracle's answers: division, date arithmetic, the
// daylight-saving day of 2018 in Brazil, the precedence of ||, ROWNUM, (+)
// outer joins, and the forms and functions of Oracle the engine runs. Each
// expected value is what Oracle returns for the statement, worked out by
// hand from Oracle's rules, never from this engine. Dates are compared as
// TO_CHAR text, so each case reads the same whatever a date becomes in C++.
//
// The table NORVA.T of every case:
//   ID  VALOR  NOME    DT
//   1   10     'um'    2024-03-05 14:07:09
//   2   15     'dois'  2024-02-29 00:00:00
//   3   22     'tres'  null
// NORVA.PAI (ID, NOME): (1, 'pai um'), (2, 'pai dois'), (3, 'pai tres');
// NORVA.FILHO (ID, PAI_ID, NOME): (10, 1, 'a'), (11, 1, 'b'), (12, 3, 'c').

#include "engine_fixture.h"

#include "platform/db/sqlite/dialect.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace norva::db::sqlite::test {
namespace {

// One statement and the outcome it must have. When error is set the case expects a refusal and
// expected is never looked at; when it is null the statement must run and give exactly the value
// in expected, which may itself be the null value.
struct OracleCase {
    const char* sql;
    Value expected;          // the first column of the only row
    // The default lets a case that succeeds be written with two items, OracleCase{sql, value}. The
    // text is matched as a prefix, so the code alone, such as ORA-01476, is enough whatever
    // wording follows it.
    const char* error = nullptr; // or the start of the error, when Oracle refuses it
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of OracleCase. A failing case is then reported by its SQL; without it GoogleTest would print the
// bytes of the struct, which are mostly pointers.
void PrintTo(const OracleCase& c, std::ostream* os)
{
    *os << c.sql;
}

// A number written out exactly, as Oracle's NUMBER holds it.
Value exact(const char* text)
{
    // The number comes in as text because a C++ double keeps only about 17 significant digits:
    // 100/3 written as a double literal would already differ from the long run of threes expected.
    // The result of parse is dereferenced with no check, so the text must be a well-formed number.
    return Value(*Decimal::parse(text));
}

// Builds a case that must fail. The value is left null only to fill the field, since the test
// returns after checking the message.
OracleCase refused(const char* sql, const char* error)
{
    // The fields are given by position, so the order here must follow the declaration of
    // OracleCase.
    return OracleCase{sql, Value(), error};
}

// One statement per element, because each element goes to its own execute call; the first INSERT
// is a single element made of two joined literals. Tables come before their rows. The expected
// values rest on these rows: VALOR sums to 47 over three rows, one DT is null, parent 2 has no
// child, and no FILHO.ID equals a T.ID. A row added or changed here moves counts and sums in many
// cases below.
const char* const kSchema[] = {
    "CREATE TABLE NORVA.T (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(12,2), NOME VARCHAR2(40), DT DATE)",
    "INSERT INTO NORVA.T (ID, VALOR, NOME, DT) VALUES (1, 10.00, 'um', TO_DATE('05/03/2024 14:07:09', "
    "'DD/MM/YYYY HH24:MI:SS'))",
    "INSERT INTO NORVA.T (ID, VALOR, NOME, DT) VALUES (2, 15, 'dois', DATE '2024-02-29')",
    "INSERT INTO NORVA.T (ID, VALOR, NOME, DT) VALUES (3, 22, 'tres', NULL)",
    "CREATE TABLE NORVA.PAI (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))",
    "INSERT INTO NORVA.PAI VALUES (1, 'pai um')",
    "INSERT INTO NORVA.PAI VALUES (2, 'pai dois')",
    "INSERT INTO NORVA.PAI VALUES (3, 'pai tres')",
    "CREATE TABLE NORVA.FILHO (ID NUMBER(10) PRIMARY KEY, PAI_ID NUMBER(10), NOME VARCHAR2(40))",
    "INSERT INTO NORVA.FILHO VALUES (10, 1, 'a')",
    "INSERT INTO NORVA.FILHO VALUES (11, 1, 'b')",
    "INSERT INTO NORVA.FILHO VALUES (12, 3, 'c')",
};

// One connection for the whole table: the cases only read.
class OracleResults : public ::testing::TestWithParam<OracleCase> {
protected:
    // GoogleTest treats each INSTANTIATE_TEST_SUITE_P as a suite of its own, so this runs once per
    // group (Division, Rownum and so on), not once per case. Each group therefore gets a new
    // folder and a freshly filled schema, shared by the cases of that group. A case that wrote to
    // the tables would change the answers of the cases after it.
    static void SetUpTestSuite()
    {
        // The folder has to exist before the connection opens its files in it.
        dir_ = std::make_unique<QTemporaryDir>();
        connection_ = SqliteConnection::open(dir_->path(), QStringLiteral("norva"), kSchemas);
        for (const char* sql : kSchema)
            connection_->execute(QString::fromUtf8(sql));
    }
    static void TearDownTestSuite()
    {
        // The connection goes first, so that its files are closed before the folder that holds
        // them is deleted.
        connection_.reset();
        dir_.reset();
    }

    // Static because GoogleTest makes a new fixture object for each case, while the database has
    // to outlive them for the length of the group.
    static std::unique_ptr<QTemporaryDir> dir_;
    static std::unique_ptr<SqliteConnection> connection_;
};

// Both pointers start null and are filled again by SetUpTestSuite for each group.
std::unique_ptr<QTemporaryDir> OracleResults::dir_;
std::unique_ptr<SqliteConnection> OracleResults::connection_;

// Runs one case along one of two paths: a refusal is judged by the start of its message, an answer
// by its value. Each case calls the engine through errorOf, so an exception becomes a text that
// names what went wrong instead of ending the test without detail.
TEST_P(OracleResults, AreOraclesResults)
{
    const OracleCase& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql);
    // A statement that runs although it should be refused gives an empty message, which does not
    // start with the code, so the case fails as it should.
    if (c.error) {
        // The rows are read and not just prepared, because some refusals, such as a division by
        // zero, depend on values and may arise only while the statement runs.
        const QString message = errorOf([&] { queryRows(*connection_, sql); });
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.error))) << message.toStdString();
        return;
    }
    Value actual;
    // An empty message means that nothing was thrown. This is an ASSERT because after an error
    // actual would still be the null value, and a case that expects null would then seem to pass.
    ASSERT_EQ(errorOf([&] { actual = scalar(*connection_, sql); }), QString());
    // Checked apart from the equality below, so a null in place of a value, or the reverse, is
    // reported as such and does not rest on how == treats nulls.
    EXPECT_EQ(actual.isNull(), c.expected.isNull());
    EXPECT_EQ(actual, c.expected);
}

// The text of a date result: TO_CHAR(expression, 'DD/MM/YYYY HH24:MI:SS').
// (Not the ISO form: a text shaped as the engine's dates reads as a date.)
#define AS_TEXT(expression) "SELECT TO_CHAR(" expression ", 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"

// SQLite divides two integers as integers, Oracle never does, and these cases tell the two apart.
// 10/4*2 is 2.5*2 = 5, where integer division would give 2*2 = 4; 1/4/2 goes from left to right to
// 0.125, where integers would give 0. SUM(VALOR)/COUNT(*) is 47/3, whose last kept digit rounds up
// to 7. Text that reads as a number is converted, a null operand gives null, and text that is no
// number is refused.
INSTANTIATE_TEST_SUITE_P(
    Division, OracleResults,
    ::testing::Values(OracleCase{"SELECT 10.00/4 FROM DUAL", Value(2.5)},
                      OracleCase{"SELECT 100/3 FROM DUAL", exact("33.33333333333333333333333333333333333333")},
                      OracleCase{"SELECT 7/2 FROM DUAL", Value(3.5)},
                      OracleCase{"SELECT -7/2 FROM DUAL", Value(-3.5)},
                      OracleCase{"SELECT 10/2 FROM DUAL", Value(5)},
                      OracleCase{"SELECT 10/4*2 FROM DUAL", Value(5)},
                      OracleCase{"SELECT 2*3/4 FROM DUAL", Value(1.5)},
                      OracleCase{"SELECT 1/4/2 FROM DUAL", Value(0.125)},
                      OracleCase{"SELECT VALOR/4 FROM NORVA.T WHERE ID = 1", Value(2.5)},
                      OracleCase{"SELECT VALOR*15/100 FROM NORVA.T WHERE ID = 1", Value(1.5)},
                      OracleCase{"SELECT SUM(VALOR)/COUNT(*) FROM NORVA.T", exact("15.66666666666666666666666666666666666667")},
                      OracleCase{"SELECT AVG(VALOR) FROM NORVA.T", exact("15.66666666666666666666666666666666666667")},
                      OracleCase{"SELECT TO_CHAR(10/4) FROM DUAL", Value("2.5")},
                      OracleCase{"SELECT 'Metade: ' || 5/2 FROM DUAL", Value("Metade: 2.5")},
                      OracleCase{"SELECT '10'/4 FROM DUAL", Value(2.5)},
                      OracleCase{"SELECT NULL/4 FROM DUAL", Value()},
                      refused("SELECT 1/0 FROM DUAL", "ORA-01476"),
                      refused("SELECT 'x'/2 FROM DUAL", "ORA-01722")));

// A date plus or minus a number moves by days and fractions of a day, and the difference of two
// dates is a count of days. DT - DATE '2024-03-05' leaves 14:07:09, which is 50829 seconds of
// 86400, or 0.58829861 and so on. ADD_MONTHS takes the last day of a month to the last day of the
// target month, so 28/02/2023 plus one month is 31/03/2023. MONTHS_BETWEEN counts leftover days as
// 31sts: 02/02 against 01/01 is 1 + 1/31, while two month ends are a whole number apart.
INSTANTIATE_TEST_SUITE_P(
    DateArithmetic, OracleResults,
    ::testing::Values(
        OracleCase{AS_TEXT("DATE '2024-01-31' + 1"), Value("01/02/2024 00:00:00")},
        OracleCase{AS_TEXT("DATE '2024-03-01' - 1"), Value("29/02/2024 00:00:00")},
        OracleCase{AS_TEXT("1 + DATE '2024-12-31'"), Value("01/01/2025 00:00:00")},
        OracleCase{AS_TEXT("DATE '2024-03-05' + 0.5"), Value("05/03/2024 12:00:00")},
        OracleCase{AS_TEXT("DATE '2024-03-05' + 1/24"), Value("05/03/2024 01:00:00")},
        OracleCase{AS_TEXT("DATE '2024-03-05' - 30"), Value("04/02/2024 00:00:00")},
        OracleCase{"SELECT TO_CHAR(DT + 1, 'DD/MM/YYYY HH24:MI:SS') FROM NORVA.T WHERE ID = 1",
                   Value("06/03/2024 14:07:09")},
        OracleCase{"SELECT TO_CHAR(DT - 1/24/60, 'DD/MM/YYYY HH24:MI:SS') FROM NORVA.T WHERE ID = 2",
                   Value("28/02/2024 23:59:00")},
        OracleCase{"SELECT DATE '2024-03-01' - DATE '2024-02-01' FROM DUAL", Value(29)},
        OracleCase{"SELECT TO_DATE('05/03/2024 18:00', 'DD/MM/YYYY HH24:MI') - "
                   "TO_DATE('05/03/2024 06:00', 'DD/MM/YYYY HH24:MI') FROM DUAL",
                   Value(0.5)},
        OracleCase{"SELECT DT - DATE '2024-03-05' FROM NORVA.T WHERE ID = 1",
                   exact("0.5882986111111111111111111111111111111111")},
        OracleCase{"SELECT TRUNC(SYSDATE + 1) - TRUNC(SYSDATE) FROM DUAL", Value(1)},
        OracleCase{"SELECT TRUNC(SYSDATE) + 1 - TRUNC(SYSDATE) FROM DUAL", Value(1)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE DT BETWEEN DATE '2024-03-05' AND DATE '2024-03-05' + 1",
                   Value(1)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE DT BETWEEN TRUNC(DT) AND TRUNC(DT) + 1", Value(2)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE DT > SYSDATE - 365 * 100", Value(2)},
        OracleCase{AS_TEXT("ADD_MONTHS(DATE '2024-01-31', 1)"), Value("29/02/2024 00:00:00")},
        OracleCase{AS_TEXT("ADD_MONTHS(DATE '2024-02-29', 12)"), Value("28/02/2025 00:00:00")},
        OracleCase{AS_TEXT("ADD_MONTHS(DATE '2023-02-28', 1)"), Value("31/03/2023 00:00:00")},
        OracleCase{AS_TEXT("ADD_MONTHS(DATE '2024-03-15', -3)"), Value("15/12/2023 00:00:00")},
        OracleCase{"SELECT TO_CHAR(ADD_MONTHS(DT, 1), 'DD/MM/YYYY HH24:MI:SS') FROM NORVA.T WHERE ID = 1",
                   Value("05/04/2024 14:07:09")},
        OracleCase{AS_TEXT("LAST_DAY(DATE '2024-02-10')"), Value("29/02/2024 00:00:00")},
        OracleCase{AS_TEXT("LAST_DAY(DATE '2023-12-01')"), Value("31/12/2023 00:00:00")},
        OracleCase{"SELECT MONTHS_BETWEEN(DATE '1995-02-02', DATE '1995-01-01') FROM DUAL",
                   exact("1.03225806451612903225806451612903225806")},
        OracleCase{"SELECT MONTHS_BETWEEN(DATE '2024-03-31', DATE '2024-02-29') FROM DUAL", Value(1)},
        OracleCase{"SELECT MONTHS_BETWEEN(DATE '2024-01-15', DATE '2024-03-15') FROM DUAL", Value(-2)},
        OracleCase{"SELECT EXTRACT(YEAR FROM DATE '2024-03-05') FROM DUAL", Value(2024)},
        OracleCase{"SELECT EXTRACT(MONTH FROM DT) FROM NORVA.T WHERE ID = 1", Value(3)},
        OracleCase{"SELECT EXTRACT(DAY FROM DT) FROM NORVA.T WHERE ID = 2", Value(29)},
        refused("SELECT DATE '2024-01-01' + DATE '2024-01-02' FROM DUAL", "ORA-00975"),
        refused("SELECT 1 - DATE '2024-01-02' FROM DUAL", "ORA-00932"),
        refused("SELECT DATE '9999-12-31' + 1 FROM DUAL", "ORA-01841"),
        refused("SELECT DATE '2024-02-30' FROM DUAL", "ORA-01839")));

// Brazil's daylight saving began at midnight until 2019: the local clock
// of 2018-11-04 went from 23:59:59 of the 3rd to 01:00 of the 4th, and in
// 2019-02-17 from 23:59:59 back to 23:00 of the 16th. An Oracle DATE has no
// zone: every day has 24 hours. test.sh runs the suite in that zone.
INSTANTIATE_TEST_SUITE_P(
    DaylightSavingDay, OracleResults,
    ::testing::Values(
        OracleCase{AS_TEXT("TO_DATE('04/11/2018', 'DD-MM-YYYY')"), Value("04/11/2018 00:00:00")},
        OracleCase{AS_TEXT("TO_DATE('04/11/2018 00:30:00', 'DD/MM/YYYY HH24:MI:SS')"), Value("04/11/2018 00:30:00")},
        OracleCase{AS_TEXT("TRUNC(TO_DATE('04/11/2018 15:20:00', 'DD/MM/YYYY HH24:MI:SS'))"),
                   Value("04/11/2018 00:00:00")},
        OracleCase{AS_TEXT("ROUND(TO_DATE('03/11/2018 12:00:00', 'DD/MM/YYYY HH24:MI:SS'))"),
                   Value("04/11/2018 00:00:00")},
        OracleCase{AS_TEXT("TO_DATE('03/11/2018 23:30', 'DD/MM/YYYY HH24:MI') + 1/24"), Value("04/11/2018 00:30:00")},
        OracleCase{AS_TEXT("DATE '2018-11-03' + 1"), Value("04/11/2018 00:00:00")},
        OracleCase{AS_TEXT("ADD_MONTHS(DATE '2018-10-04', 1)"), Value("04/11/2018 00:00:00")},
        OracleCase{"SELECT DATE '2018-11-05' - DATE '2018-11-04' FROM DUAL", Value(1)},
        OracleCase{"SELECT DATE '2018-11-04' - DATE '2018-11-03' FROM DUAL", Value(1)},
        OracleCase{"SELECT DATE '2019-02-17' - DATE '2019-02-16' FROM DUAL", Value(1)},
        OracleCase{"SELECT TO_CHAR(TO_DATE('04/11/2018 00:30', 'DD/MM/YYYY HH24:MI'), 'HH24:MI') FROM DUAL",
                   Value("00:30")}));

// In Oracle || has the same rank as + and -, read from left to right, below * and /. So 1 + 2 ||
// 'x' is 3x and '1' || '2' + 3 is '12' + 3 = 15, while 'A' || 1 + 2 becomes 'A1' + 2 and is
// refused as an invalid number. SQLite binds || tighter than * and would join VALOR*2 differently.
// A null joins as empty text, but two nulls joined are null, and 0.5 is written as .5 with no
// leading zero.
INSTANTIATE_TEST_SUITE_P(
    Precedence, OracleResults,
    ::testing::Values(OracleCase{"SELECT 'Total: ' || VALOR*2 FROM NORVA.T WHERE ID = 1", Value("Total: 20")},
                      OracleCase{"SELECT 'Total: ' || VALOR/4 FROM NORVA.T WHERE ID = 1", Value("Total: 2.5")},
                      OracleCase{"SELECT 1 + 2 || 'x' FROM DUAL", Value("3x")},
                      OracleCase{"SELECT 2 * 3 || 4 FROM DUAL", Value("64")},
                      OracleCase{"SELECT 'x' || -1 FROM DUAL", Value("x-1")},
                      OracleCase{"SELECT 'Valor: ' || 0.5 FROM DUAL", Value("Valor: .5")},
                      OracleCase{"SELECT 'a' || NULL || 'b' FROM DUAL", Value("ab")},
                      OracleCase{"SELECT NULL || NULL FROM DUAL", Value()},
                      OracleCase{"SELECT '1' || '2' + 3 FROM DUAL", Value(15)},
                      OracleCase{"SELECT 10 - 2 - 3 FROM DUAL", Value(5)},
                      OracleCase{"SELECT '5' + 1 FROM DUAL", Value(6)},
                      OracleCase{"SELECT '12.5' + 1 FROM DUAL", Value(13.5)},
                      OracleCase{"SELECT NOME || ' ' || ID FROM NORVA.T WHERE ID = 2", Value("dois 2")},
                      OracleCase{"SELECT 'Data ' || DATE '2024-03-05' FROM DUAL", Value("Data 05/03/2024")},
                      OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE NOME || 'x' = 'umx'", Value(1)},
                      refused("SELECT 'A' || 1 + 2 FROM DUAL", "ORA-01722")));

// Oracle numbers a row only when it passes the filter. With ROWNUM = 2 or ROWNUM > 1 the first
// candidate would be number 1 and is dropped, the next is offered number 1 again, and nothing ever
// passes. By the same rule ROWNUM <> 3 stops at two rows. A ROWNUM outside a subquery counts after
// the inner ORDER BY, which is why the descending case gives ID 3. ROWNUM under an OR is expected
// to be refused with ORA-03001 rather than answered.
INSTANTIATE_TEST_SUITE_P(
    Rownum, OracleResults,
    ::testing::Values(
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM <= 2)", Value(2)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM < 3)", Value(2)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM = 1)", Value(1)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM = 2)", Value(0)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM > 1)", Value(0)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM >= 1)", Value(3)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM <> 3)", Value(2)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE 2 >= ROWNUM)", Value(2)},
        OracleCase{"SELECT ID FROM NORVA.T WHERE NOME = 'dois' AND ROWNUM = 1", Value(2)},
        OracleCase{"SELECT ID FROM (SELECT ID FROM NORVA.T ORDER BY ID DESC) WHERE ROWNUM = 1", Value(3)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE ROWNUM <= 2", Value(2)},
        OracleCase{"SELECT MAX(T.VALOR) FROM NORVA.T T WHERE T.ID > 1 AND ROWNUM = 1", Value(15)},
        OracleCase{"SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM = 1 UNION ALL "
                   "SELECT ID FROM NORVA.PAI WHERE ROWNUM <= 2)",
                   Value(3)},
        OracleCase{"SELECT SUM(R) FROM (SELECT ROWNUM R FROM NORVA.T)", Value(6)},
        refused("SELECT ID FROM NORVA.T WHERE ROWNUM = 1 OR ID = 2", "ORA-03001")));

// The outer join of PAI to FILHO gives four rows: a and b for parent 1, an empty child for parent
// 2, and c for parent 3. COUNT(F.ID) skips the empty one and gives 3. F.NOME(+) = 'a' belongs to
// the join, so parents 2 and 3 stay with empty children and the count is 3; without the (+) it
// would filter the joined rows down to 1. The refusals cover an unqualified (+) column, an OR
// beside it, two tables each outer to the other, and a (+) outside WHERE.
INSTANTIATE_TEST_SUITE_P(
    OuterJoin, OracleResults,
    ::testing::Values(
        OracleCase{"SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID = F.PAI_ID(+)", Value(4)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F WHERE F.PAI_ID (+) = P.ID", Value(4)},
        OracleCase{"SELECT COUNT(F.ID) FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID = F.PAI_ID(+)", Value(3)},
        OracleCase{"SELECT NVL(F.NOME, '-') FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID = F.PAI_ID(+) AND P.ID = 2",
                   Value("-")},
        OracleCase{"SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID = F.PAI_ID(+) AND F.NOME(+) = 'a'",
                   Value(3)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.FILHO F, NORVA.PAI P WHERE F.PAI_ID(+) = P.ID AND F.ID IS NULL",
                   Value(1)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F, NORVA.T T "
                   "WHERE P.ID = F.PAI_ID(+) AND F.ID = T.ID(+)",
                   Value(4)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.PAI, NORVA.FILHO WHERE NORVA.PAI.ID = NORVA.FILHO.PAI_ID(+)",
                   Value(4)},
        OracleCase{"SELECT COUNT(*) FROM NORVA.PAI P WHERE EXISTS (SELECT 1 FROM NORVA.FILHO F, NORVA.T T "
                   "WHERE F.PAI_ID = P.ID AND F.ID = T.ID(+))",
                   Value(2)},
        refused("SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID = PAI_ID(+)", "ORA-03001"),
        refused("SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID = F.PAI_ID(+) OR P.ID = 1",
                "ORA-01719"),
        refused("SELECT COUNT(*) FROM NORVA.PAI P, NORVA.FILHO F WHERE P.ID(+) = F.PAI_ID AND F.ID(+) = P.ID",
                "ORA-01416"),
        refused("SELECT F.ID(+) FROM NORVA.FILHO F", "ORA-30563")));

// Covers syntax that SQLite itself lacks, such as q'[...]' literals, DATE and TIMESTAMP literals
// and FOR UPDATE, along with functions. In the second q-quote case {a'b}, <c> and !d! lose their
// delimiters and join to a'bcd, the inner quote needing no doubling. INITCAP has to handle letters
// beyond ASCII and start a new word after a hyphen. Hierarchical queries, this MERGE, INTERVAL and
// the time zone field of EXTRACT are expected to fail with ORA-03001, not to give a wrong answer.
INSTANTIATE_TEST_SUITE_P(
    FormsAndFunctions, OracleResults,
    ::testing::Values(
        OracleCase{"SELECT CHR(65) FROM DUAL", Value("A")},
        OracleCase{"SELECT LENGTH(CHR(13) || CHR(10)) FROM DUAL", Value(2)},
        OracleCase{"SELECT ASCII('A') FROM DUAL", Value(65)},
        OracleCase{"SELECT ASCII('Abc') FROM DUAL", Value(65)},
        OracleCase{"SELECT INITCAP('joão DA silva-santos') FROM DUAL", Value("João Da Silva-Santos")},
        OracleCase{"SELECT POWER(2, 10) FROM DUAL", Value(1024)},
        OracleCase{"SELECT POWER(2, -1) FROM DUAL", Value(0.5)},
        OracleCase{"SELECT POWER(9, 0.5) FROM DUAL", Value(3)},
        OracleCase{"SELECT q'[it's]' FROM DUAL", Value("it's")},
        OracleCase{"SELECT Q'{a'b}' || q'<c>' || q'!d!' FROM DUAL", Value("a'bcd")},
        OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE NOME = q'(um)'", Value(1)},
        OracleCase{AS_TEXT("DATE '2024-03-05'"), Value("05/03/2024 00:00:00")},
        OracleCase{AS_TEXT("TIMESTAMP '2024-03-05 10:11:12'"), Value("05/03/2024 10:11:12")},
        OracleCase{"SELECT COUNT(*) FROM NORVA.T WHERE DT = DATE '2024-02-29'", Value(1)},
        OracleCase{"SELECT X.NOME FROM NORVA . T X WHERE X . ID = 1", Value("um")},
        OracleCase{"SELECT NOME FROM NORVA.T WHERE ID = 1 FOR UPDATE", Value("um")},
        OracleCase{"SELECT NOME FROM NORVA.T WHERE ID = 1 FOR UPDATE NOWAIT", Value("um")},
        OracleCase{"SELECT NOME FROM NORVA.T WHERE ID = 1 FOR UPDATE OF VALOR WAIT 5", Value("um")},
        refused("SELECT ID FROM NORVA.T START WITH ID = 1 CONNECT BY PRIOR ID = VALOR", "ORA-03001"),
        refused("MERGE INTO NORVA.T USING DUAL ON (1 = 1) WHEN MATCHED THEN UPDATE SET VALOR = 1", "ORA-03001"),
        OracleCase{"SELECT ID FROM NORVA.T ORDER BY ID DESC FETCH FIRST 1 ROWS ONLY", Value(3)},
        refused("SELECT SYSDATE + INTERVAL '1' DAY FROM DUAL", "ORA-03001"),
        refused("SELECT EXTRACT(TIMEZONE_HOUR FROM SYSDATE) FROM DUAL", "ORA-03001"),
        refused("SELECT CHR(-1) FROM DUAL", "ORA-01428")));

// The tests that write, or that need more than one value from a statement. Unlike OracleResults,
// the schema is built again before each test, so changed or deleted rows do not reach the next
// one.
class OracleStatements : public EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the loop below already uses db().
        EngineTest::SetUp();
        for (const char* sql : kSchema)
            db().execute(QString::fromUtf8(sql));
    }

    // Gives the single value of a query on this test's connection, with bound values in params
    // where the SQL has placeholders.
    Value value(const QString& sql, const std::vector<Value>& params = {}) { return scalar(db(), sql, params); }
};

// Callers may look columns up by name, so an expression with no alias has to carry the name Oracle
// would give it.
TEST_F(OracleStatements, UnaliasedExpressionsAreNamedAsOracleNamesThem)
{
    // The statement below draws from this sequence, so it has to exist before prepare.
    db().execute(QStringLiteral("CREATE SEQUENCE NORVA.SQ_T"));
    // Mixes cases on purpose. A plain or qualified column keeps just its own name, so t.valor
    // becomes VALOR and NORVA.SQ_T.NEXTVAL becomes NEXTVAL. An expression becomes its own text in
    // upper case without spaces, literals included: nvl(nome, 'x') is named NVL(NOME,'X'). The
    // unquoted alias n is folded to N.
    auto statement = db().prepare(QStringLiteral(
        "SELECT SYSDATE, NORVA.SQ_T.NEXTVAL, 1 + 1, nvl(nome, 'x'), id, t.valor, user, count(*) over () n "
        "FROM NORVA.T T WHERE ID = 1"));
    ASSERT_TRUE(statement->next());
    QStringList names;
    for (int c = 0; c < statement->columnCount(); ++c)
        names << statement->columnName(c);
    // Compared as one list, so the order and the number of columns are checked along with the
    // names.
    EXPECT_EQ(names, QStringList({"SYSDATE", "NEXTVAL", "1+1", "NVL(NOME,'X')", "ID", "VALOR", "USER", "N"}));
}

// Within one row, every mention of the sequence's NEXTVAL stands for the same number, and CURRVAL
// in that row gives it too. A translation that simply called a function at each mention would give
// 100 and 101 here.
TEST_F(OracleStatements, NextvalNamedTwiceInARowGivesOneNumber)
{
    // Starting at 100 makes the expected numbers easy to tell from row counts and from IDs.
    db().execute(QStringLiteral("CREATE SEQUENCE NORVA.SQ_T START WITH 100"));
    const std::vector<Row> once =
        queryRows(db(), QStringLiteral("SELECT NORVA.SQ_T.NEXTVAL A, NORVA.SQ_T.NEXTVAL B, NORVA.SQ_T.CURRVAL C FROM DUAL"));
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0][0], Value(100));
    EXPECT_EQ(once[0][1], Value(100));
    EXPECT_EQ(once[0][2], Value(100));

    // One number per row: the rows of an INSERT ... SELECT each draw one.
    db().execute(QStringLiteral("CREATE TABLE NORVA.COPIA (A NUMBER(10), B NUMBER(10))"));
    // PAI has three rows, so this takes three numbers, 101 to 103, and not six.
    db().execute(QStringLiteral(
        "INSERT INTO NORVA.COPIA (A, B) SELECT NORVA.SQ_T.NEXTVAL, NORVA.SQ_T.NEXTVAL FROM NORVA.PAI"));
    const std::vector<Row> rows = queryRows(db(), QStringLiteral("SELECT A, B FROM NORVA.COPIA ORDER BY A"));
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The query sorts by A, so row i holds 101 + i: 100 was spent by the SELECT above, and the
        // statement must neither skip nor repeat a number.
        EXPECT_EQ(rows[i][0], Value(static_cast<int>(101 + i)));
        EXPECT_EQ(rows[i][1], rows[i][0]);
    }
    // The same rule for the VALUES form. The next number is 104, and both columns must receive it.
    db().execute(QStringLiteral("INSERT INTO NORVA.COPIA (A, B) VALUES (NORVA.SQ_T.NEXTVAL, NORVA.SQ_T.NEXTVAL)"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM NORVA.COPIA WHERE A = 104 AND B = 104")), Value(1));
}

// With a bound limit the value is unknown when the statement is translated, so the ROWNUM rules
// have to hold at run time: <= 2 gives two rows, < 2 gives one, and = 2 gives none, as with
// literals.
TEST_F(OracleStatements, RownumLimitsDeletesUpdatesAndBoundParameters)
{
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM <= :N)"), {Value(2)}),
              Value(2));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM < :N)"), {Value(2)}),
              Value(1));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ID FROM NORVA.T WHERE ROWNUM = :N)"), {Value(2)}),
              Value(0));
    // Two rows have VALOR above 12 (15 and 22), but only one may change. Which one is not fixed by
    // the statement, so the check counts rows instead of naming an ID.
    db().execute(QStringLiteral("UPDATE NORVA.T SET NOME = 'x' WHERE VALOR > 12 AND ROWNUM = 1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM NORVA.T WHERE NOME = 'x'")), Value(1));
    // Oracle's short form, without FROM and with an alias. Two of the three rows go, which leaves
    // one.
    db().execute(QStringLiteral("DELETE NORVA.T A WHERE ROWNUM <= 2"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM NORVA.T")), Value(1));
}

// SQLite does not accept a qualified column on the left of SET, which Oracle allows, so the alias
// must be dropped there and still work on the right-hand side and in WHERE.
TEST_F(OracleStatements, AnAliasQualifiesTheColumnsOfUpdateSet)
{
    db().execute(QStringLiteral("UPDATE NORVA.T A SET A.VALOR = A.VALOR / 4, A.NOME = 'quarto' WHERE A.ID = 1"));
    // VALOR was 10, and 10 / 4 is stored as 2.5. Reading both columns in one text shows that both
    // assignments took effect.
    EXPECT_EQ(value(QStringLiteral("SELECT VALOR || ' ' || NOME FROM NORVA.T WHERE ID = 1")), Value("2.5 quarto"));
}

// These words are keywords to SQLite but ordinary column names to Oracle. They are used in each
// place a column can stand here: the table definition, the insert list, SET, WHERE and the select
// list, both bare and behind an alias.
TEST_F(OracleStatements, NamesSqliteReservesAreColumnsAsInOracle)
{
    db().execute(QStringLiteral("CREATE TABLE NORVA.R (ID NUMBER(10), LIMIT NUMBER(10), TRANSACTION VARCHAR2(10), "
                                "ISNULL NUMBER(1), RETURNING VARCHAR2(10))"));
    db().execute(QStringLiteral(
        "INSERT INTO NORVA.R (ID, LIMIT, TRANSACTION, ISNULL, RETURNING) VALUES (1, 50, 'T1', 0, 'sim')"));
    // LIMIT appears on both sides of the assignment, so 50 becomes 51, and ISNULL is compared as a
    // column instead of being read as SQLite's operator.
    db().execute(QStringLiteral("UPDATE NORVA.R SET LIMIT = LIMIT + 1, RETURNING = 'nao' WHERE ISNULL = 0"));
    const std::vector<Row> rows = queryRows(
        db(), QStringLiteral("SELECT R.LIMIT, TRANSACTION, ISNULL, RETURNING FROM NORVA.R R WHERE LIMIT > 10"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Row({Value(51), Value("T1"), Value(0), Value("nao")}));
}

// Text for a DATE column is read in the session's format, DD/MM/YYYY with an optional time,
// whichever way it arrives: as a literal or a bound value, through a column list or by position,
// in INSERT or in UPDATE. At the end two rows lie after 2024-03-01, row 1 and row 10, both of 5
// March; row 12 has by then moved to 1 February.
TEST_F(OracleStatements, TextInTheSessionFormatAssignedToADateColumnIsADate)
{
    // Reads DT back as text through TO_CHAR, which shows the day, month and time in a fixed order.
    // A swapped day and month would be seen: 05/03 must not come back as 03/05.
    const auto text = [&](int id) {
        return value(QStringLiteral("SELECT TO_CHAR(DT, 'DD/MM/YYYY HH24:MI:SS') FROM NORVA.T WHERE ID = :ID"),
                     {Value(id)});
    };
    db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, DT) VALUES (10, '05/03/2024')"));
    EXPECT_EQ(text(10), Value("05/03/2024 00:00:00"));
    // A bound value carries no hint of its column in the SQL text, so the column list must tell
    // that it is meant for a date. Half past midnight on this day does not exist in São Paulo's
    // local time and must still be kept.
    db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, DT) VALUES (11, :DT)"), {Value("04/11/2018 00:30:00")});
    EXPECT_EQ(text(11), Value("04/11/2018 00:30:00"));
    // With no column list, the date has to be recognised by its place: DT is the fourth column of
    // the table.
    db().execute(QStringLiteral("INSERT INTO NORVA.T VALUES (12, 1, 'doze', '04/11/2018')"));
    EXPECT_EQ(text(12), Value("04/11/2018 00:00:00"));
    db().execute(QStringLiteral("UPDATE NORVA.T SET DT = :DT WHERE ID = 12"), {Value("31/12/2023 23:59:58")});
    EXPECT_EQ(text(12), Value("31/12/2023 23:59:58"));
    // The same assignment through an alias, where the column is written T.DT.
    db().execute(QStringLiteral("UPDATE NORVA.T T SET T.DT = '01/02/2024' WHERE ID = 12"));
    EXPECT_EQ(text(12), Value("01/02/2024 00:00:00"));
    // A date, or the engine's own text of one, stays what it is.
    db().execute(QStringLiteral("UPDATE NORVA.T SET DT = :DT WHERE ID = 12"), {Value("01/02/2024 10:00:00")});
    EXPECT_EQ(text(12), Value("01/02/2024 10:00:00"));
    // Stored as the engine keeps a date, so it compares and sorts as one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM NORVA.T WHERE DT > DATE '2024-03-01'")), Value(2));
    // February has no 31st day, so the text has the right form but is no date. The insert is
    // refused and leaves no row, which is why the next check can use ID 13 again.
    EXPECT_TRUE(errorOf([&] {
                    db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, DT) VALUES (13, '31/02/2024')"));
                }).startsWith("ORA-01839"));
    // A number is not text in the session format and is refused as an inconsistent type, instead
    // of being stored as it is in the date column.
    EXPECT_TRUE(errorOf([&] { db().execute(QStringLiteral("INSERT INTO NORVA.T (ID, DT) VALUES (13, 5)")); })
                    .startsWith("ORA-00932"));
}

// Looks beneath the engine at the text in the file. That text is what comparisons and sorting work
// on, and year-first text of fixed width sorts in the order of time.
TEST_F(OracleStatements, DatesAreStoredAsZonelessIsoText)
{
    db().execute(QStringLiteral("CREATE TABLE NORVA.D (D DATE)"));
    // One day and 1/48 of a day, 30 minutes, after the start of the 3rd is 00:30 on the 4th, a
    // time the local clock skipped. Arithmetic through local time could not give it.
    db().execute(QStringLiteral("INSERT INTO NORVA.D (D) SELECT DATE '2018-11-03' + 1 + 1/48 FROM DUAL"));
    db().execute(QStringLiteral("INSERT INTO NORVA.D (D) SELECT SYSDATE FROM DUAL"));
    // The plain SQLite interface is used so that no conversion by the engine hides the stored
    // form.
    sqlite3_stmt* raw = nullptr;
    // The schema and table form one SQLite name with a dot inside it, so the quotes go around the
    // whole of NORVA.D.
    ASSERT_EQ(sqlite3_prepare_v2(db().raw(), "SELECT D FROM \"NORVA.D\"", -1, &raw, nullptr), SQLITE_OK);
    QStringList texts;
    while (sqlite3_step(raw) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    // Released before the ASSERT below, which leaves the function when it fails and would
    // otherwise leave the statement open on the connection.
    sqlite3_finalize(raw);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "2018-11-04 00:30:00");
    // SYSDATE: the local wall clock now, as ISO text without a zone.
    const QDateTime local = QDateTime::currentDateTime();
    // The parse doubles as a check of the format: a fraction, a T or a zone suffix would make the
    // result invalid.
    const QDateTime stored = QDateTime::fromString(texts[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(stored.isValid()) << texts[1].toStdString();
    // Both clock readings are relabelled as UTC before they are subtracted, so that the digits are
    // compared and no daylight-saving shift of the local zone enters the difference. Five seconds
    // allow for the time between the insert and this line.
    EXPECT_LE(std::llabs(QDateTime(stored.date(), stored.time(), Qt::UTC)
                             .secsTo(QDateTime(local.date(), local.time(), Qt::UTC))),
              5);
}

// Guards that the daylight-saving cases run where that day misses an hour
// (as test.sh runs them); elsewhere they pass without proving anything.
TEST(OracleZone, TheSuiteRunsInSaoPaulo)
{
    // Skipping instead of failing keeps the suite usable in another zone, while the report still
    // shows that the daylight-saving cases were not put to the proof.
    if (qgetenv("TZ") != "America/Sao_Paulo")
        GTEST_SKIP() << "TZ is not America/Sao_Paulo; ./test.sh sets it";
    // Local time: from 23:30 of the 3rd to 01:30 of the 4th is one hour.
    const QDateTime before(QDate(2018, 11, 3), QTime(23, 30));
    const QDateTime after(QDate(2018, 11, 4), QTime(1, 30));
    // The clock shows two hours between the times, but the hour from 00:00 to 01:00 never
    // happened, so 3600 seconds passed. A zone without the change would give 7200.
    EXPECT_EQ(before.secsTo(after), 3600) << "2018-11-04 has 24 hours in this zone";
}

// ---------------------------------------------------------------------------
// Item 8: SQL text must not bring the process down.

TEST_F(OracleStatements, ExtremeArgumentsGiveAValueOrAnError)
{
    // Only the expression is kept; the loop wraps it in SELECT ... FROM DUAL.
    struct Case {
        const char* expression;
        Value expected;
    };
    // Arguments at the edges of 64-bit and 32-bit integers and far beyond them. The lowest 64-bit
    // integer divided by -1 overflows, which can stop a C++ program, so MOD must answer 0 without
    // dividing. Cutting a digit count to 32 bits would go unnoticed but for these: -4294967297
    // would become -1 and TRUNC(123.456) give 120 instead of 0, and 2147483648 would turn
    // negative. Padding stops at 32767 characters, so a length of 300000000 does not take that
    // much memory.
    const Case cases[] = {
        {"MOD(-9223372036854775808, -1)", Value(0)},
        {"MOD(-9223372036854775807 - 1, -1)", Value(0)},
        {"MOD(7, -1)", Value(0)},
        {"LPAD('a', 5, ZEROBLOB(0))", Value()},
        {"RPAD('a', 5, HEX(NULL))", Value()},
        {"LENGTH(LPAD('a', 300000000))", Value(32767)},
        {"LENGTH(RPAD('a', 1e300, 'xy'))", Value(32767)},
        {"LPAD('a', -9223372036854775808)", Value()},
        {"ABS(-9223372036854775808)", exact("9223372036854775808")},
        {"ABS(-9223372036854775807 - 1)", exact("9223372036854775808")},
        {"SUBSTR('abc', -9223372036854775808)", Value()},
        {"SUBSTR('abc', 9223372036854775807)", Value()},
        {"SUBSTR('abc', 2, 1e300)", Value("bc")},
        {"SUBSTR('abc', -1e300, 2)", Value()},
        {"INSTR('abc', 'b', -9223372036854775808)", Value(0)},
        {"INSTR('abc', 'b', 9223372036854775807)", Value(0)},
        {"INSTR('abc', 'b', 1e300, 1e300)", Value(0)},
        {"INSTR('abcb', 'b', 1, 9223372036854775807)", Value(0)},
        {"ROUND(1.5, 2147483648)", Value(1.5)},
        {"ROUND(1.5, -9223372036854775808)", Value(0)},
        {"TRUNC(1.5, 1e300)", Value(1.5)},
        {"TRUNC(123.456, -4294967297)", Value(0)},
        {"ROUND(1e300, 300)", Value(1e300)},
    };
    for (const Case& c : cases) {
        // Names the expression in a failure, since the checks below are the same lines for every
        // case.
        SCOPED_TRACE(c.expression);
        Value actual;
        // The error text is kept and compared on its own, so that an expression that throws is
        // reported with its message and the loop goes on to the next.
        const QString message = errorOf(
            [&] { actual = value(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression))); });
        EXPECT_EQ(message, QString());
        EXPECT_EQ(actual, c.expected);
    }
    // These have no answer that can be represented: a date outside the calendar, a number too
    // large, an even root of a negative number, a division by zero. Only the ORA- prefix is
    // required, because the point is an orderly error and not which code it carries.
    const char* const failing[] = {
        "ADD_MONTHS(DATE '2024-01-01', 9223372036854775807)",
        "DATE '2024-01-01' + 1e300",
        "DATE '2024-01-01' - 9223372036854775807",
        "TO_NUMBER('nan') + 1",
        "POWER(10, 400)",
        "POWER(-8, 0.5)",
        "9223372036854775807 / 0",
        "CHR(9223372036854775807)",
    };
    for (const char* expression : failing) {
        SCOPED_TRACE(expression);
        const QString message =
            errorOf([&] { value(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(expression))); });
        EXPECT_TRUE(message.startsWith("ORA-")) << message.toStdString();
    }
    // Integer arithmetic past the 64-bit range goes on exactly.
    EXPECT_EQ(value(QStringLiteral("SELECT 9223372036854775807 + CAST(:X AS INTEGER) FROM DUAL"), {Value(1)}),
              exact("9223372036854775808"));
    // The 1 is bound and cast, so both operands are integers and the sum is worked out while the
    // statement runs. The lowest 64-bit integer minus 1 has to come out as -9223372036854775809,
    // where wrapping would give a large positive number and floating point would lose the last
    // digits.
    EXPECT_EQ(value(QStringLiteral("SELECT -9223372036854775807 - 1 - CAST(:X AS INTEGER) FROM DUAL"), {Value(1)}),
              exact("-9223372036854775809"));
    // Dividing the lowest 64-bit integer by -1 gives 2 to the 63rd, one more than the largest
    // 64-bit integer, so the quotient has to leave that type too.
    EXPECT_EQ(value(QStringLiteral("SELECT (-9223372036854775807 - 1) / -1 FROM DUAL")), exact("9223372036854775808"));
}

// A nested concatenation a || (b || (c || ...)) used to take cubic time in
// the translation: it is linear now, and nesting beyond what SQLite could
// parse is refused by name.
TEST(OracleTranslation, NestingIsLinearAndBounded)
{
    // The translation is called directly, with no connection, so the test measures the rewriting
    // of the text and not SQLite's own work.
    const SchemaSet schemas(kSchemas.begin(), kSchemas.end());
    // The translator asks this whether a name is a stored routine; here none is.
    const auto noRoutine = [](const QString&) { return false; };
    // Builds the right-nested form, the costly one. For depth 2 it gives SELECT 'a' || ('a' ||
    // ('z')) FROM DUAL: one opening parenthesis per level and the same number of closing ones
    // after the innermost 'z'.
    const auto nested = [](int depth) {
        QString sql = QStringLiteral("SELECT ");
        for (int i = 0; i < depth; ++i)
            sql += QStringLiteral("'a' || (");
        sql += QStringLiteral("'z'");
        sql += QString(depth, u')');
        return sql + QStringLiteral(" FROM DUAL");
    };
    QElapsedTimer timer;
    // One clock covers the three translations below, including the refusal of the very deep one,
    // which must be quick as well.
    timer.start();
    // A depth of 190 must still be accepted, so a lower bound on nesting would fail here.
    const Translation t = translateSql(nested(190), schemas, noRoutine);
    EXPECT_EQ(t.statements.size(), 1);
    // At 100,000 levels, code that recursed once per level without a bound could exhaust the
    // stack. The refusal has to come before that, as an ordinary error.
    const QString deep = errorOf([&] { translateSql(nested(100000), schemas, noRoutine); });
    EXPECT_TRUE(deep.startsWith("ORA-03001")) << deep.toStdString();

    // A flat chain of 100,000 operands is one linear pass.
    QString flat = QStringLiteral("SELECT 'a'");
    // No parentheses here: the operands are side by side, so the bound on nesting must not refuse
    // the chain, however long it is.
    for (int i = 0; i < 100000; ++i)
        flat += QStringLiteral(" || 'b'");
    flat += QStringLiteral(" FROM DUAL");
    EXPECT_EQ(translateSql(flat, schemas, noRoutine).statements.size(), 1);
    // A wide limit in milliseconds, meant to pass on a slow machine. It tells linear growth from a
    // power of the length; it is not a measure of speed.
    EXPECT_LT(timer.elapsed(), 20000);
}

// The long chains above are only translated; here they are run, so SQLite must accept what comes
// out and the result must lose no operand.
TEST_F(OracleStatements, LongChainsRunAcrossSeveralCalls)
{
    QString concatenation = QStringLiteral("'x'");
    QString sum = QStringLiteral("0");
    // The concatenation starts with one 'x' and gains 300, hence the length of 301. The sum starts
    // at 0 and adds VALOR, which is 10 in row 1, 300 times, hence 3000.
    for (int i = 0; i < 300; ++i) {
        concatenation += QStringLiteral(" || 'x'");
        sum += QStringLiteral(" + VALOR");
    }
    EXPECT_EQ(value(QStringLiteral("SELECT LENGTH(%1) FROM DUAL").arg(concatenation)), Value(301));
    EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM NORVA.T WHERE ID = 1").arg(sum)), Value(3000));
}

} // namespace
} // namespace norva::db::sqlite::test
