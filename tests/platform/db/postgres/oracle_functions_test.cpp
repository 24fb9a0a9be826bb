// Oracle's answers on the server where PostgreSQL's own differ: the money
// formats of the remittance file byte for byte as the embedded engine writes
// them, texts and nulls, division, dates, the clock, sequences, package
// routines and blocks. Runs on a fresh database of the test cluster.

#include "support/test_server.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/decimal.h"
#include "platform/db/oracle/nls.h"
#include "platform/db/oracle/number_format.h"
#include "platform/db/postgres/pg_connection.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace {

using norva::db::DatabaseError;
using norva::db::Decimal;
using norva::db::Value;
using norva::test_support::ServerTest;

// Adds two readers to the server fixture, whose connection the tests use: text() for one answer
// and failure() for an expected error.
class OracleOnServer : public ServerTest {
protected:
    // Null gets a visible mark, so a test can tell it from an empty text.
    QString text(const QString& sql, const std::vector<Value>& params = {})
    {
        const Value v = connection->queryValue(sql, params);
        return v.isNull() ? QStringLiteral("(null)") : v.toString();
    }

    // The error running `sql` and reading its rows gives; empty for none.
    QString failure(const QString& sql)
    {
        // Preparing alone is not enough: an error may come only when the statement runs or a
        // column is read, so rows and first columns are read to the end.
        try {
            auto statement = connection->prepare(sql);
            while (statement->next())
                statement->column(0);
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(OracleOnServer, RemittanceMoneyFormatsKeepTheCentsAfterV)
{
    struct Money {
        const char* value;
        const char* format;
        const char* expected;
    };
    // V00 shifts the point two places: 1234.56 becomes 123456, padded to 13 digits. In 1234.565
    // the half cent rounds away from zero, giving 123457. As doubles, 4.35 and 0.29 times 100 fall
    // just short of 435 and 29, so cutting there would lose a cent.
    const Money cases[] = {
        {"1234.56", "FM00000000000V00", "0000000123456"},
        {"4.35", "FM00000000000V00", "0000000000435"},
        {"0.29", "FM00000000000V00", "0000000000029"},
        {"0", "FM00000000000V00", "0000000000000"},
        {"99999999999.99", "FM00000000000V00", "9999999999999"},
        {"1234.565", "FM00000000000V00", "0000000123457"},
        {"123", "FM000000000000000", "000000000000123"},
        {"1234.5", "FM9G999G990D00", "1,234.50"},
    };
    for (const Money& m : cases) {
        // The value goes as a bound number, as the remittance binds it.
        const QString got = text(QStringLiteral("select to_char(:v, '%1') from dual").arg(QLatin1String(m.format)),
                                 {Value(*Decimal::parse(m.value))});
        EXPECT_EQ(got, QString::fromLatin1(m.expected)) << m.value << " " << m.format;
    }
}

TEST_F(OracleOnServer, NumberFormatsAreTheEmbeddedEnginesByteForByte)
{
    // Picked for their edges: zero, both signs, values below one, numbers too wide for the shorter
    // formats, and -0.004 and 7.995, which round to zero or carry at two decimals.
    const char* const values[] = {"0", "1", "-1", "0.5", "-0.25", "12.345", "1234567.891", "-9876.5", "0.001",
                                  "99999", "100000", "42", "-0.004", "7.995"};
    const char* const formats[] = {"9999", "0000", "FM9999", "9G999D99", "FM9G999D00", "S9999.99", "9999MI",
                                   "9999PR", "L9999D99", "$9,999.99", "B9999", "9.99EEEE", "FM0V000",
                                   "FM00000000000V00", "99", "TM", "999", "9990", "0999", "FM999", "990.99",
                                   "9.9", "09G999"};
    // Default settings; the server side gets none, so the two must agree on decimal sign, group
    // separator and currency.
    const norva::db::NlsSettings nls;
    for (const char* value : values) {
        for (const char* format : formats) {
            const Decimal d = *Decimal::parse(value);
            // The expected text comes from the embedded formatter itself, so a change there must
            // be matched by the server's to_char.
            const QString embedded = norva::db::formatNumberModel(d, QString::fromLatin1(format), nls);
            // The bar closes the text, so that trailing blanks, as MI leaves after a positive
            // number, count in the comparison.
            const QString server =
                text(QStringLiteral("select to_char(:v, '%1') || '|' from dual").arg(QLatin1String(format)),
                     {Value(d)});
            EXPECT_EQ(server, embedded + u'|') << value << " " << format;
        }
    }
}

TEST_F(OracleOnServer, TextsConcatenateAsOraclesDo)
{
    // PostgreSQL's own || gives null as soon as one side is null; Oracle takes null as an empty
    // text.
    EXPECT_EQ(text(QStringLiteral("select 'A' || NULL || 'B' from dual")), QStringLiteral("AB"));
    // Nothing but nulls joins to an empty text, which in Oracle is null again.
    EXPECT_EQ(text(QStringLiteral("select NULL || NULL from dual")), QStringLiteral("(null)"));
    // Numbers take Oracle's written form when joined to text, without the zero before the point.
    EXPECT_EQ(text(QStringLiteral("select 'x' || 0.5 || '|' || -0.25 || '|' || 7 from dual")),
              QStringLiteral("x.5|-.25|7"));
    // The bound 3.10 loses its trailing zero on the way into the text.
    EXPECT_EQ(text(QStringLiteral("select 'x' || :n from dual"), {Value(*Decimal::parse("3.10"))}),
              QStringLiteral("x3.1"));
}

TEST_F(OracleOnServer, DivisionIsRealAndKeepsFortyDigits)
{
    // Created natively to get real integer columns, where PostgreSQL's own division would cut 7 /
    // 2 to 3.
    connection->runNative("CREATE TABLE inteiros (a integer, b bigint)");
    connection->runNative("INSERT INTO inteiros VALUES (7, 2)");
    EXPECT_EQ(text(QStringLiteral("select 7/2 from dual")), QStringLiteral("3.5"));
    EXPECT_EQ(text(QStringLiteral("select a / b from inteiros")), QStringLiteral("3.5"));
    // A count is a whole number in PostgreSQL as well; with one row, half of it must be 0.5 and
    // not 0.
    EXPECT_EQ(text(QStringLiteral("select count(*) / 2 from inteiros")), QStringLiteral("0.5"));
    // The period 142857 fits six times into 36 digits; the next four, 1428, are followed by 57 and
    // round up to 1429.
    EXPECT_EQ(text(QStringLiteral("select to_char(1/7) from dual")),
              QStringLiteral(".1428571428571428571428571428571428571429"));
    // Five thirds: the 1 before the point takes a whole base-hundred pair, so 38 decimals remain
    // and the last rounds up to 7.
    EXPECT_EQ(text(QStringLiteral("select to_char(avg(x)) from (select 1 x from dual union all select 2 from dual "
                                  "union all select 2 from dual)")),
              QStringLiteral("1.66666666666666666666666666666666666667"));
}

TEST_F(OracleOnServer, DateArithmeticCountsDays)
{
    // One twenty-fourth of a day is an hour. The fraction has no exact decimal form, so the sum
    // must come out on the full second.
    EXPECT_EQ(text(QStringLiteral("select to_char(date '2024-03-05' + 1/24, 'DD/MM/YYYY HH24:MI:SS') from dual")),
              QStringLiteral("05/03/2024 01:00:00"));
    // From noon to the next midnight is half a day. The difference comes back as a number and is
    // written by Value, hence the zero before the point.
    EXPECT_EQ(text(QStringLiteral("select date '2024-03-05' - to_date('04/03/2024 12:00', 'DD/MM/YYYY HH24:MI') "
                                  "from dual")),
              QStringLiteral("0.5"));
    // The last day of a month leads to the last day of the next one, so 29 February gives 31
    // March, not 29 March.
    EXPECT_EQ(text(QStringLiteral("select to_char(add_months(date '2024-02-29', 1), 'DD/MM/YYYY') from dual")),
              QStringLiteral("31/03/2024"));
    // Two month ends count as whole months apart, though the days 31 and 29 differ.
    EXPECT_EQ(text(QStringLiteral("select months_between(date '2024-03-31', date '2024-02-29') from dual")),
              QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("select to_char(last_day(date '2023-02-10'), 'DD/MM/YYYY') from dual")),
              QStringLiteral("28/02/2023"));
    // São Paulo's clock skipped the first hour of 04/11/2018: a zone-less
    // date has no such gap.
    EXPECT_EQ(text(QStringLiteral("select to_char(date '2018-11-03' + 1, 'DD/MM/YYYY HH24:MI') from dual")),
              QStringLiteral("04/11/2018 00:00"));
}

TEST_F(OracleOnServer, SysdateIsSaoPauloWallClockWhateverTheSessionZone)
{
    // Moves the session's zone away from São Paulo, so a sysdate that followed the session would
    // be hours off.
    connection->runNative("SET TimeZone = 'UTC'");
    const QDateTime expected = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/Sao_Paulo"));
    const QDateTime got = connection->queryValue(QStringLiteral("select sysdate from dual")).dateTime();
    // The São Paulo date and time are relabelled as UTC without being shifted, because secsTo()
    // compares instants and here the clock readings are to be compared.
    const QDateTime wall(expected.date(), expected.time(), Qt::UTC);
    // The two clocks are read one after the other, so a few seconds of difference are allowed.
    EXPECT_LE(std::abs(got.secsTo(wall)), 5) << got.toString(Qt::ISODate).toStdString();
}

TEST_F(OracleOnServer, NextvalGivesOneValuePerRow)
{
    connection->execute(QStringLiteral("create sequence sq_teste start with 10 increment by 1 nocache"));
    // Oracle advances a sequence once per row however often the row names it, so the pairs should
    // look like 10,10 and 11,11. PostgreSQL's own nextval() advances at each call.
    auto statement = connection->prepare(QStringLiteral(
        "select sq_teste.nextval a, sq_teste.nextval b from (select 1 from dual union all select 2 from dual)"));
    std::vector<std::pair<int, int>> rows;
    while (statement->next())
        rows.emplace_back(statement->column(0).toInt(), statement->column(1).toInt());
    // An ASSERT, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].first, rows[0].second);
    EXPECT_EQ(rows[1].first, rows[1].second);
    EXPECT_NE(rows[0].first, rows[1].first);
}

TEST_F(OracleOnServer, PackageRoutinesAreCalledWithoutParentheses)
{
    connection->runNative("CREATE SCHEMA norva");
    // Prepared before the routine exists: the catalogue is read again after
    // the session creates one.
    connection->execute(QStringLiteral("select 1 from dual"));
    // The stored name joins package and routine with two underscores; the queries below use
    // Oracle's dotted form, which has to be turned into it.
    connection->execute(QStringLiteral(
        "create function norva.pkg_norva__get_empresa() returns numeric language sql as 'select 7::numeric'"));
    EXPECT_EQ(text(QStringLiteral("select norva.pkg_norva.get_empresa from dual")), QStringLiteral("7"));
    // Empty parentheses are accepted too, and the call can stand inside an expression: 7 + 1.
    EXPECT_EQ(text(QStringLiteral("select norva.pkg_norva.get_empresa() + 1 from dual")), QStringLiteral("8"));
}

TEST_F(OracleOnServer, BlockIsAllOrNothing)
{
    // The primary key is what makes a repeated id fail the block's second insert.
    connection->runNative("CREATE TABLE itens (id numeric(10) PRIMARY KEY)");
    const QString block = QStringLiteral("begin insert into itens (id) values (:a); insert into itens (id) values (:b); end;");
    // Outside a transaction: the second insert fails, the first is undone.
    auto statement = connection->prepare(block);
    // Both inserts get id 1: the first succeeds, the second breaks the key.
    statement->bind(0, Value(1));
    statement->bind(1, Value(1));
    EXPECT_THROW(statement->next(), DatabaseError);
    EXPECT_EQ(text(QStringLiteral("select count(*) from itens")), QStringLiteral("0"));
    // Inside one: the block's work alone is undone, the transaction goes on.
    connection->startTransaction();
    connection->execute(QStringLiteral("insert into itens (id) values (5)"));
    auto again = connection->prepare(block);
    // The 6 goes in, then 5 collides with the row inserted just before the block. PostgreSQL
    // refuses further work in a transaction after an error unless it goes back to a savepoint, so
    // the block has to undo its own part for the commit below to keep the 5.
    again->bind(0, Value(6));
    again->bind(1, Value(5));
    EXPECT_THROW(again->next(), DatabaseError);
    connection->commit();
    EXPECT_EQ(text(QStringLiteral("select listagg(id, ',') within group (order by id) from itens")),
              QStringLiteral("5"));
    // A block that succeeds keeps all of it.
    auto good = connection->prepare(block);
    // Joins the 5 that is already stored, which makes the count 3.
    good->bind(0, Value(7));
    good->bind(1, Value(8));
    good->next();
    EXPECT_EQ(text(QStringLiteral("select count(*) from itens")), QStringLiteral("3"));
}

TEST_F(OracleOnServer, InstallingTwiceChangesNothing)
{
    // The session already has the functions, as the other tests use them without this call.
    // Installing again must neither fail on what exists nor change an answer.
    norva::db::postgres::installOracleFunctions(*connection);
    EXPECT_EQ(text(QStringLiteral("select to_char(1234.56, 'FM00000000000V00') from dual")),
              QStringLiteral("0000000123456"));
}

TEST_F(OracleOnServer, NumberRangeAndLengthsFailAsOracle)
{
    // numeric(5,2) leaves three digits before the point, so 1234.5 does not fit; the text column
    // takes three characters, one fewer than 'abcd'.
    connection->runNative("CREATE TABLE medidas (n numeric(5,2), v varchar(3))");
    EXPECT_TRUE(failure(QStringLiteral("insert into medidas (n) values (1234.5)")).startsWith(u"ORA-01438"));
    EXPECT_TRUE(failure(QStringLiteral("insert into medidas (v) values ('abcd')")).startsWith(u"ORA-12899"));
    // The product 1e127 lies beyond Oracle's range, although PostgreSQL's numeric could hold it.
    // Only the start of the message is compared, so the wording after the code is free.
    EXPECT_TRUE(failure(QStringLiteral("select 1e125 * 100 from dual")).startsWith(u"ORA-01426"));
}

} // namespace
