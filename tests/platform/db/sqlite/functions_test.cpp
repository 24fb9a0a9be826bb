// Oracle's SQL functions as the engine runs them: one expression per case,
// selected from DUAL, compared with what Oracle returns.

#include "engine_fixture.h"

namespace norva::db::sqlite::test {
namespace {

// Runs single Oracle expressions through a real connection and compares the value that comes back,
// so translation and the engine's own functions are tested together. A parameterized test wraps
// each expression in a SELECT from DUAL, reads it with scalar() and checks it against the expected
// Value, where Value() means null. Its suites share a connection held in static members. The error
// and clock tests open their own, and the clock test has to, since it moves its connection's time.
struct FunctionCase {
    const char* expression;
    Value expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FunctionCase. A failing case is then shown by its expression.
void PrintTo(const FunctionCase& c, std::ostream* os)
{
    *os << c.expression;
}

// One connection for the whole table: the cases only read.
class Functions : public ::testing::TestWithParam<FunctionCase> {
protected:
    // GoogleTest counts each instantiation below as a suite of its own, so this and the teardown
    // run once for each of the four, with a new folder every time.
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        connection_ = SqliteConnection::open(dir_->path(), QStringLiteral("norva"), kSchemas);
    }
    static void TearDownTestSuite()
    {
        // The connection goes first: deleting the folder while its database is still open fails on
        // Windows.
        connection_.reset();
        dir_.reset();
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static std::unique_ptr<SqliteConnection> connection_;
};

// Defined before the connection so that, at program exit, the connection would again be destroyed
// first.
std::unique_ptr<QTemporaryDir> Functions::dir_;
std::unique_ptr<SqliteConnection> Functions::connection_;

TEST_P(Functions, ReturnWhatOracleReturns)
{
    const FunctionCase& c = GetParam();
    const Value actual = scalar(*connection_, QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression)));
    // Checks for null separately, so the result doesn't hang on how Value's equality treats it.
    // TRIM('   '), for one, must give null and not an empty string.
    EXPECT_EQ(actual.kind() == Value::Kind::Null, c.expected.isNull());
    EXPECT_EQ(actual, c.expected);
}

// The expected value for both the 24-hour input and the 02:07:09 PM one.
const QDateTime kMarch5(QDate(2024, 3, 5), QTime(14, 7, 9));
const char* const kMarch5Text = "TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')";

// Midnight of the given day, which is what TO_DATE gives when the text has no time.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Oracle treats '' as null, hence NVL('', 'x') gives x. DECODE takes pairs and then an optional
// default; without one, no match gives null, and a null does match a null. In the mixed cases the
// type of the first argument decides: 1 against '1.0' compares as numbers and matches, '01'
// against 1 compares as text and doesn't. One null argument makes GREATEST null, while || skips
// nulls.
INSTANTIATE_TEST_SUITE_P(
    NullsAndChoices, Functions,
    ::testing::Values(FunctionCase{"NVL(NULL, 5)", Value(5)}, FunctionCase{"NVL(3, 5)", Value(3)},
                      FunctionCase{"NVL('', 'x')", Value("x")}, FunctionCase{"NVL2(NULL, 'a', 'b')", Value("b")},
                      FunctionCase{"NVL2(0, 'a', 'b')", Value("a")},
                      FunctionCase{"DECODE('B', 'A', 'x', 'B', 'y', 'z')", Value("y")},
                      FunctionCase{"DECODE('Q', 'A', 'x', 'z')", Value("z")},
                      FunctionCase{"DECODE('Q', 'A', 'x')", Value()},
                      FunctionCase{"DECODE(NULL, 'A', 'x', NULL, 'nulo', 'outro')", Value("nulo")},
                      FunctionCase{"DECODE(2, 1, 'um', 2.0, 'dois')", Value("dois")},
                      FunctionCase{"DECODE(1, '1.0', 'numero', 'texto')", Value("numero")},
                      FunctionCase{"DECODE('01', 1, 'numero', 'texto')", Value("texto")},
                      FunctionCase{"GREATEST(3, 7, 5)", Value(7)}, FunctionCase{"LEAST(3, 7, 5)", Value(3)},
                      FunctionCase{"GREATEST('a', 'c', 'b')", Value("c")},
                      FunctionCase{"GREATEST(1, NULL)", Value()}, FunctionCase{"'a' || NULL || 'b'", Value("ab")},
                      FunctionCase{"NULL || ''", Value()}, FunctionCase{"CONCAT('a', NULL)", Value("a")}));

// Positions count characters, not bytes, so LENGTH('ação') is 4. SUBSTR reads start 0 as 1 and
// counts a negative start from the end; -5 in a text of three falls before it and gives null. In
// CORPORATE FLOOR, OR stands at 2, 5 and 14: from position 3 the second match is 14, while -3
// starts at 13 and searches backwards, meeting 5 and then 2.
INSTANTIATE_TEST_SUITE_P(
    Text, Functions,
    ::testing::Values(FunctionCase{"TRIM('  a b  ')", Value("a b")}, FunctionCase{"TRIM('   ')", Value()},
                      FunctionCase{"LTRIM('xxaxx', 'x')", Value("axx")}, FunctionCase{"RTRIM('a  ')", Value("a")},
                      FunctionCase{"UPPER('ação')", Value("AÇÃO")}, FunctionCase{"LOWER('AbC')", Value("abc")},
                      FunctionCase{"SUBSTR('ABCDEF', 0, 2)", Value("AB")},
                      FunctionCase{"SUBSTR('ABCDEF', 1, 2)", Value("AB")},
                      FunctionCase{"SUBSTR('ABCDEF', -2)", Value("EF")},
                      FunctionCase{"SUBSTR('ABCDEF', 3)", Value("CDEF")}, FunctionCase{"SUBSTR('ABC', 5)", Value()},
                      FunctionCase{"SUBSTR('ABC', 2, 0)", Value()}, FunctionCase{"SUBSTR('ABC', -5, 2)", Value()},
                      FunctionCase{"SUBSTR(12345, 2, 2)", Value("23")},
                      FunctionCase{"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", Value(14)},
                      FunctionCase{"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", Value(2)},
                      FunctionCase{"INSTR('ABC', 'X')", Value(0)}, FunctionCase{"LENGTH('ação')", Value(4)},
                      FunctionCase{"LENGTH('')", Value()}, FunctionCase{"LPAD('7', 3, '0')", Value("007")},
                      FunctionCase{"LPAD('12345', 3)", Value("123")}, FunctionCase{"RPAD('ab', 5)", Value("ab   ")},
                      FunctionCase{"RPAD('ab', 5, 'xy')", Value("abxyx")}, FunctionCase{"LPAD('x', 0)", Value()},
                      FunctionCase{"REPLACE('a-b-c', '-', '')", Value("abc")},
                      FunctionCase{"REPLACE('abc', 'b', 'xx')", Value("axxc")},
                      FunctionCase{"REPLACE('abc', 'abc')", Value()}));

// V multiplies by ten for each digit after it: 1234.56 becomes 123456, padded to 13 digits.
// Without FM a column is kept for the sign, so 12345 in '999' overflows to four # signs. Rounding
// works on decimal digits, half away from zero: 2.675 gives 2.68, though the nearest binary double
// lies just below and would give 2.67. TRUNC cuts towards zero, and MOD keeps the sign of the
// dividend and returns it unchanged for a divisor of 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Functions,
    ::testing::Values(FunctionCase{"TO_CHAR(1234.56, 'FM00000000000V00')", Value("0000000123456")},
                      FunctionCase{"TRIM(TO_CHAR(1234.5, 'FM00000000000V00'))", Value("0000000123450")},
                      FunctionCase{"TO_CHAR(1234.5, '9999.99')", Value(" 1234.50")},
                      FunctionCase{"TO_CHAR(-1234.5, '9999.99')", Value("-1234.50")},
                      FunctionCase{"TO_CHAR(0.5, '990.99')", Value("   0.50")},
                      FunctionCase{"TO_CHAR(0.5, '999.99')", Value("    .50")},
                      FunctionCase{"TO_CHAR(0, '999')", Value("   0")}, FunctionCase{"TO_CHAR(12, 'FM000')", Value("012")},
                      FunctionCase{"TO_CHAR(12345, '999')", Value("####")},
                      FunctionCase{"TO_CHAR(1.5, 'FM999.99')", Value("1.5")},
                      FunctionCase{"TO_CHAR(2.675, 'FM0.00')", Value("2.68")},
                      FunctionCase{"TO_CHAR(1234567.891, 'FM9,999,990.00')", Value("1,234,567.89")},
                      FunctionCase{"TO_CHAR(-5, 'FM990MI')", Value("5-")}, FunctionCase{"TO_CHAR(12)", Value("12")},
                      FunctionCase{"TO_CHAR(0.5)", Value(".5")}, FunctionCase{"TO_NUMBER('12')", Value(12)},
                      FunctionCase{"TO_NUMBER(' 12.5 ')", Value(12.5)},
                      FunctionCase{"TO_NUMBER('1,234.5', '9,999.9')", Value(1234.5)},
                      FunctionCase{"TRUNC(12.789, 2)", Value(12.78)}, FunctionCase{"TRUNC(12.789)", Value(12)},
                      FunctionCase{"TRUNC(-12.7)", Value(-12)}, FunctionCase{"TRUNC(1289, -2)", Value(1200)},
                      FunctionCase{"ROUND(2.675, 2)", Value(2.68)}, FunctionCase{"ROUND(-2.5)", Value(-3)},
                      FunctionCase{"ROUND(1250, -2)", Value(1300)}, FunctionCase{"ROUND(0.994, 2)", Value(0.99)},
                      FunctionCase{"ABS(-3)", Value(3)}, FunctionCase{"ABS(-2.5)", Value(2.5)},
                      FunctionCase{"MOD(11, 4)", Value(3)}, FunctionCase{"MOD(-11, 4)", Value(-3)},
                      FunctionCase{"MOD(5, 0)", Value(5)}, FunctionCase{"FLOOR(-1.5)", Value(-2)},
                      FunctionCase{"CEIL(1.2)", Value(2)}));

// TO_DATE accepts other separators than the mask's, single digits, and text that ends before the
// mask does. FM drops leading zeros, giving 5/3, and quoted text in a mask is copied. ROUND goes
// to the nearest midnight, so 14:07 on the 5th becomes the 6th.
INSTANTIATE_TEST_SUITE_P(
    Dates, Functions,
    ::testing::Values(
        FunctionCase{"TO_DATE('05/03/2024', 'DD/MM/YYYY')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('05-03-2024', 'DD-MM-YYYY')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('05/03/2024', 'DD-MM-YYYY')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('5/3/2024', 'DD/MM/YYYY')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('20240305', 'YYYYMMDD')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('05/03/2024', 'DD/MM/YYYY HH24:MI:SS')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('05/03/2024 02:07:09 PM', 'DD/MM/YYYY HH:MI:SS AM')", Value(kMarch5)},
        FunctionCase{"TO_DATE('05-MAR-2024', 'DD-MON-YYYY')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('05/03/24', 'DD/MM/RR')", Value(day(2024, 3, 5))},
        FunctionCase{"TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')", Value(kMarch5)},
        FunctionCase{"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')",
                     Value("05/03/2024 14:07:09")},
        FunctionCase{"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'YYYYMMDD')", Value("20240305")},
        FunctionCase{"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YY HH:MI')",
                     Value("05/03/24 02:07")},
        FunctionCase{"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'FMDD/MM \"de\" YYYY')",
                     Value("5/3 de 2024")},
        FunctionCase{"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'Mon DY')", Value("Mar TUE")},
        FunctionCase{"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'))", Value("05/03/2024")},
        FunctionCase{"TRUNC(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))", Value(day(2024, 3, 5))},
        FunctionCase{"TRUNC(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'MM')", Value(day(2024, 3, 1))},
        FunctionCase{"ROUND(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))", Value(day(2024, 3, 6))},
        FunctionCase{"GREATEST(TO_DATE('05/03/2024', 'DD/MM/YYYY'), TO_DATE('04/05/2023', 'DD/MM/YYYY'))",
                     Value(day(2024, 3, 5))}));

TEST(FunctionErrors, BadArgumentsFailTheStatementWithOraclesMessage)
{
    QTemporaryDir dir;
    // Declared after the folder, so it is destroyed before it.
    auto connection = SqliteConnection::open(dir.path(), QStringLiteral("norva"), kSchemas);
    struct Case {
        const char* expression;
        const char* message;
    };
    // The date errors differ by what is wrong: 32 is no day of any month, 31 is a day but not of
    // February, and 13 is no month. Leftover text, letters in place of digits and an unknown mask
    // element have codes of their own. The last case asks for occurrence 0, but occurrences count
    // from 1.
    const Case cases[] = {
        {"TO_NUMBER('abc')", "ORA-01722"},
        {"TO_DATE('32/01/2024', 'DD/MM/YYYY')", "ORA-01847"},
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839"},
        {"TO_DATE('01/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
        {"TO_DATE('01/01/2024 x', 'DD/MM/YYYY')", "ORA-01830"},
        {"TO_DATE('aa/01/2024', 'DD/MM/YYYY')", "ORA-01858"},
        {"TO_DATE('01/01/2024', 'DD/XX/YYYY')", "ORA-01821"},
        {"TO_CHAR(1, '9X9')", "ORA-01481"},
        {"INSTR('abc', 'b', 1, 0)", "ORA-01428"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const QString message = errorOf(
            [&] { scalar(*connection, QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression))); });
        // The code must open the message. An expression that succeeds leaves the message empty and
        // fails here.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

TEST(ServerClock, SysdateFollowsTheConnectionClock)
{
    QTemporaryDir dir;
    auto connection = SqliteConnection::open(dir.path(), QStringLiteral("norva"), kSchemas);
    // 400 days is longer than a leap year, so the shifted clock shows a different year whatever
    // day the test runs.
    connection->setClockOffsetSeconds(400LL * 24 * 3600);
    const QString year = QString::number(connection->now().date().year());
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YYYY') FROM DUAL")), Value(year));
    // Without this check the test would also pass if both now() and SYSDATE ignored the offset.
    EXPECT_NE(year.toInt(), QDate::currentDate().year());
}

} // namespace
} // namespace norva::db::sqlite::test
