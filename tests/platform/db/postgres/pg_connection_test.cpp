// The server engine's session: values in their kinds both ways, Oracle's
// statement-level rollback, the server's failures as Oracle texts. Runs on a
// fresh database of the test cluster.

#include "support/test_server.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/decimal.h"
#include "platform/db/postgres/pg_connection.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUrl>
#include <QUrlQuery>

namespace {

using norva::db::DatabaseError;
using norva::db::Decimal;
using norva::db::Value;
using norva::db::postgres::PgConnection;
using norva::test_support::ServerTest;

// UTC has no clock changes, so a reading that a local zone skipped, such as 2018-11-04 00:00,
// stays valid and is not moved by an hour.
QDateTime wallClock(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC);
}

// The text of the DatabaseError a call throws; empty when it throws none.
template <typename Call>
QString failureOf(Call call)
{
    // Only DatabaseError is caught; any other exception leaves the helper and fails the test.
    try {
        call();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

class PgSession : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it must be checked again
        // here before the connection is used.
        if (IsSkipped())
            return;
        // Plain CREATE statements: each test needs a database without this schema. The numeric
        // columns lead to different kinds: numeric(13) reads as Integer, numeric(12,2) can read as
        // Float, and the unbounded longo can hold more digits than a double.
        connection->runNative("CREATE SCHEMA norva_fin;"
                              "CREATE TABLE norva_fin.valores (id numeric(13) PRIMARY KEY,"
                              " valor numeric(12,2), longo numeric, texto varchar(60), data timestamp(0),"
                              " bytes bytea)");
    }

    // The column name is put into the text because a parameter can stand for a value but not for
    // an identifier; the id is bound.
    Value read(const char* column, int id)
    {
        return connection->queryValue(QStringLiteral("select %1 from norva_fin.valores where id = :id")
                                          .arg(QLatin1String(column)),
                                      {Value(id)});
    }

    int count()
    {
        return connection->queryValue(QStringLiteral("select count(*) from norva_fin.valores")).toInt();
    }
};

TEST_F(PgSession, ValuesTravelInTheirKinds)
{
    const QDateTime skippedHour = wallClock(2018, 11, 4); // São Paulo's clock skipped 00:00-01:00
    // The blob states its length, 3, because it begins with a zero byte, at which a C string would
    // end.
    connection->execute(QStringLiteral("insert into norva_fin.valores (id, valor, longo, texto, data, bytes) "
                                       "values (:id, :valor, :longo, :texto, :data, :bytes)"),
                        {Value(1), Value(0.29), Value(*Decimal::parse("12345678901234567890.5")),
                         Value(QStringLiteral("Itaú")), Value(skippedHour),
                         Value::blob(QByteArray("\x00\xff\x5c", 3))});

    EXPECT_EQ(read("id", 1).kind(), Value::Kind::Integer);
    // 0.29 has no exact double, so the value is also checked through its decimal text, which must
    // not show a tail of extra digits.
    const Value cents = read("valor", 1);
    EXPECT_EQ(cents.kind(), Value::Kind::Float);
    EXPECT_EQ(cents.toDecimal().toString(), "0.29");
    // These 21 significant digits are more than a double can carry; read as Float, the final .5
    // would be lost.
    const Value big = read("longo", 1);
    EXPECT_EQ(big.kind(), Value::Kind::Decimal);
    EXPECT_EQ(big.toDecimal().toString(), "12345678901234567890.5");
    EXPECT_EQ(read("texto", 1).text(), QStringLiteral("Itaú"));
    EXPECT_EQ(read("data", 1).dateTime(), skippedHour);
    EXPECT_EQ(read("bytes", 1).bytes(), QByteArray("\x00\xff\x5c", 3));
}

TEST_F(PgSession, EmptyTextIsNull)
{
    // Empty text arrives by two routes, a null QString bound as a parameter and a '' literal.
    // PostgreSQL itself keeps '' apart from NULL, so the count of 2 needs both to be turned into
    // NULL.
    connection->execute(QStringLiteral("insert into norva_fin.valores (id, texto) values (1, :t)"), {Value(QString())});
    connection->execute(QStringLiteral("insert into norva_fin.valores (id, texto) values (2, '')"));
    EXPECT_EQ(connection->queryValue(QStringLiteral("select count(*) from norva_fin.valores where texto is null"))
                  .toInt(),
              2);
}

TEST_F(PgSession, DatesAreComparedAsDatesNotAsSessionText)
{
    // 03/02 is the 3rd of February in the suite; a date bound as text in a
    // session format would be read month-first by the server.
    connection->execute(QStringLiteral("insert into norva_fin.valores (id, data) values (1, :d)"),
                        {Value(wallClock(2026, 2, 3, 10, 30))});
    EXPECT_EQ(connection
                  ->queryValue(QStringLiteral("select count(*) from norva_fin.valores where data >= :from and data < :to"),
                               {Value(wallClock(2026, 2, 3)), Value(wallClock(2026, 2, 4))})
                  .toInt(),
              1);
}

TEST_F(PgSession, ColumnsAreKnownBeforeTheFirstRowInOracleCase)
{
    // Nothing is fetched and the table is empty, so names and types must be known from the
    // prepared statement alone. The server folds the unquoted id to lower case, yet it is reported
    // as ID; the quoted alias keeps its spelling.
    auto statement = connection->prepare(QStringLiteral("select id, valor as \"Valor Pago\" from norva_fin.valores"));
    ASSERT_EQ(statement->columnCount(), 2);
    EXPECT_EQ(statement->columnName(0), QStringLiteral("ID"));
    EXPECT_EQ(statement->columnName(1), QStringLiteral("Valor Pago"));
    EXPECT_EQ(statement->columnType(0), norva::db::FieldType::Integer);
    EXPECT_EQ(statement->columnType(1), norva::db::FieldType::Float);
}

TEST_F(PgSession, FailedStatementUndoesOnlyItselfInsideATransaction)
{
    // PostgreSQL by itself refuses further statements after an error until a rollback; here a
    // failure may cost only the failed statement.
    connection->startTransaction();
    connection->execute(QStringLiteral("insert into norva_fin.valores (id) values (1)"));
    EXPECT_TRUE(failureOf([&] {
                    connection->execute(QStringLiteral("insert into norva_fin.valores (id) values (1)"));
                }).startsWith(u"ORA-00001: unique constraint (NORVA_FIN.VALORES.ID) violated"));
    EXPECT_TRUE(failureOf([&] { connection->execute(QStringLiteral("select 1/0")); }).startsWith(u"ORA-01476"));
    // Accepted only if the transaction survived both failures; rows 1 and 2 then give the count of
    // 2.
    connection->execute(QStringLiteral("insert into norva_fin.valores (id) values (2)"));
    EXPECT_TRUE(connection->inTransaction());
    connection->commit();
    EXPECT_EQ(count(), 2);
}

TEST_F(PgSession, SavepointsUndoTheirWorkOnly)
{
    connection->startTransaction();
    connection->execute(QStringLiteral("insert into norva_fin.valores (id) values (1)"));
    connection->setSavepoint(QStringLiteral("NORVA_APPLY"));
    connection->execute(QStringLiteral("insert into norva_fin.valores (id) values (2)"));
    // Row 2 was written after the savepoint and goes. Row 1 stays, and the transaction remains
    // open until the commit.
    connection->rollbackToSavepoint(QStringLiteral("NORVA_APPLY"));
    connection->commit();
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(PgSession, KeptSettingsSurviveRollbacksAsPackageVariablesDo)
{
    // The server undoes set_config on rollback even when its last argument, false, asks for
    // session scope, so the settings named here must be carried over by the connection.
    connection->keepAcrossRollback({QStringLiteral("norva.empresa"), QStringLiteral("norva.idioma")});
    const QString read = QStringLiteral("select current_setting('norva.empresa', true)");
    connection->startTransaction();
    connection->execute(QStringLiteral("select set_config('norva.empresa', '2', false)"));
    connection->rollback();
    EXPECT_EQ(connection->queryValue(read).toString(), QStringLiteral("2"));

    connection->startTransaction();
    connection->setSavepoint(QStringLiteral("antes"));
    connection->execute(QStringLiteral("select set_config('norva.empresa', '3', false)"));
    // The same holds for a partial rollback: the 3 set after the savepoint must survive it, not
    // fall back to 2.
    connection->rollbackToSavepoint(QStringLiteral("antes"));
    connection->commit();
    EXPECT_EQ(connection->queryValue(read).toString(), QStringLiteral("3"));

    // Settings not kept are undone as the server always does.
    connection->startTransaction();
    connection->execute(QStringLiteral("select set_config('norva.outro', 'x', false)"));
    connection->rollback();
    EXPECT_TRUE(connection->queryValue(QStringLiteral("select current_setting('norva.outro', true)")).isNull());
}

TEST_F(PgSession, ServerFailuresReadAsOracleTexts)
{
    // The foreign key gets the server's default name, filhos_pai_fkey, which the ORA-02291 and
    // ORA-02292 texts below depend on. Row 10 points at valores 1, which makes the delete fail.
    connection->runNative("CREATE TABLE norva_fin.filhos (id numeric(13) PRIMARY KEY,"
                          " pai numeric(13) NOT NULL REFERENCES norva_fin.valores(id));"
                          "INSERT INTO norva_fin.valores (id) VALUES (1);"
                          "INSERT INTO norva_fin.filhos VALUES (10, 1);"
                          "CREATE FUNCTION norva_fin.recusa() RETURNS void LANGUAGE plpgsql AS $$"
                          " BEGIN RAISE EXCEPTION 'ORA-20002: O registro foi alterado.'; END $$");
    struct Trigger {
        const char* sql;
        const char* text;
    };
    // Each text is only the start of the expected message. Key 11 serves twice because the first
    // insert fails and leaves no row. The function's own ORA-20002 text must come through with
    // nothing put before it.
    const Trigger triggers[] = {
        {"insert into norva_fin.filhos values (11, null)",
         "ORA-01400: cannot insert NULL into (\"NORVA_FIN\".\"FILHOS\".\"PAI\")"},
        {"insert into norva_fin.filhos values (11, 99)", "ORA-02291: integrity constraint (NORVA_FIN.FILHOS_PAI_FKEY)"},
        {"delete from norva_fin.valores where id = 1", "ORA-02292: integrity constraint (NORVA_FIN.FILHOS_PAI_FKEY)"},
        {"select to_number('x', '9')", "ORA-01722"},
        {"select * from norva_fin.nada", "ORA-00942"},
        {"select nada from norva_fin.valores", "ORA-00904: \"NADA\": invalid identifier"},
        {"select norva_fin.recusa()", "ORA-20002: O registro foi alterado."},
    };
    for (const Trigger& t : triggers) {
        const QString text = failureOf([&] { connection->execute(QString::fromUtf8(t.sql)); });
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(t.text))) << t.sql << " gave " << text.toStdString();
    }
}

TEST_F(PgSession, LockedRowRefusesNoWaitWithOracleText)
{
    // Inserted outside a transaction so that the second session can see the row; an uncommitted
    // one would be invisible to it and could not be locked.
    connection->execute(QStringLiteral("insert into norva_fin.valores (id) values (1)"));
    auto other = database->connect();
    other->startTransaction();
    other->execute(QStringLiteral("select id from norva_fin.valores where id = 1 for update"));
    // Without nowait this call would wait for a lock that only a later line of the same thread
    // releases, and the test would hang.
    const QString text = failureOf([&] {
        connection->execute(QStringLiteral("select id from norva_fin.valores where id = 1 for update nowait"));
    });
    EXPECT_TRUE(text.startsWith(u"ORA-00054")) << text.toStdString();
    other->rollback();
}

TEST_F(PgSession, StatementOutlivingItsConnectionRefusesUse)
{
    auto other = database->connect();
    auto statement = other->prepare(QStringLiteral("select 1"));
    // The connection goes first while the statement object lives on; using it must then throw a
    // DatabaseError.
    other.reset();
    EXPECT_TRUE(statement->stale());
    EXPECT_THROW(statement->next(), DatabaseError);
}

TEST_F(PgSession, RefusedLoginNeverShowsThePassword)
{
    QUrl url(database->uri());
    QUrlQuery query(url);
    // addQueryItem appends and does not replace, so the old user has to be removed first.
    query.removeQueryItem(QStringLiteral("user"));
    query.addQueryItem(QStringLiteral("user"), QStringLiteral("ninguem"));
    query.addQueryItem(QStringLiteral("password"), QStringLiteral("s3gredo-42"));
    url.setQuery(query);
    const QString text = failureOf([&] { PgConnection::open(url.toString()); });
    // Checked first because an empty text, from a login that succeeded, would pass the next check
    // without proving anything.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(u"s3gredo-42")) << text.toStdString();
}

} // namespace
