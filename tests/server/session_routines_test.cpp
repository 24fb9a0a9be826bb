/*
 * Runs the database's session routines through SQL on a fresh demo database and checks what a
 * session then reads back: its current company, the restrictions of its user and its recorded NLS
 * parameters. State is set on an open connection and read again on that same connection. Where a
 * test opens further connections beside it, they show that nothing leaks from one session to
 * another. The company statements are shared constants, and readRights turns the rights query into
 * a value the tests can compare.
 */
#include "server_test_support.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

const QString currentCompany = QStringLiteral("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
const QString setCompany = QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");

TEST_F(DemoDatabaseTest, CurrentCompanyIsNullUntilSet)
{
    auto connection = open();
    EXPECT_TRUE(scalar(*connection, currentCompany).isNull());
}

TEST_F(DemoDatabaseTest, SetCompanyMakesItCurrent)
{
    auto connection = open();
    // The module passes codes as floating-point numbers.
    const Value codes[] = {Value(1), Value(3.0), Value(2), Value(QStringLiteral("1"))};
    for (const Value& code : codes) {
        SCOPED_TRACE(code.toString().toStdString());
        connection->execute(setCompany, {code});
        const Value current = scalar(*connection, currentCompany);
        // The kind is checked before the number because toInt64 also converts text: the last code
        // is passed as the text "1" and must still come back as a number.
        ASSERT_TRUE(current.isNumber());
        EXPECT_EQ(current.toInt64(), code.toInt64());
    }
}

TEST_F(DemoDatabaseTest, EachSessionHasItsOwnCompany)
{
    auto first = open(QStringLiteral("ADMIN"));
    auto second = open(QStringLiteral("MARIA"));

    first->execute(setCompany, {1});
    second->execute(setCompany, {2});

    EXPECT_EQ(scalar(*first, currentCompany).toInt64(), 1);
    EXPECT_EQ(scalar(*second, currentCompany).toInt64(), 2);

    // Same user as the first session, which still has company 1 set. A null here shows that the
    // choice belongs to the connection and not to the user.
    auto third = open(QStringLiteral("ADMIN"));
    EXPECT_TRUE(scalar(*third, currentCompany).isNull());
}

TEST_F(DemoDatabaseTest, SetCompanyRefusesUnknownCodesAndKeepsTheCurrentOne)
{
    struct Case {
        Value code;
        const char* expected;
    };
    const Case cases[] = {
        {Value(99), "ORA-20001: Empresa 99 não cadastrada."},
        {Value(1.5), "ORA-20001: Empresa 1.5 não cadastrada."},
        {Value(), "ORA-20001: Empresa não informada."},
    };
    auto connection = open();
    // A known company is set first, so the check for 2 in the loop tells a refused call that kept
    // the value from one that cleared or replaced it.
    connection->execute(setCompany, {2});
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(expected);
        const QString error = errorOf([&] { connection->execute(setCompany, {code}); });
        // Only a part of the message is matched, so other text may stand around it. The code 1.5
        // must be refused as given, not rounded to a company that exists.
        EXPECT_TRUE(error.contains(QString::fromUtf8(expected))) << error.toStdString();
        EXPECT_EQ(scalar(*connection, currentCompany).toInt64(), 2);
    }
}

// The statement the browse and detail windows run to read the user's rights.
const QString rights = QStringLiteral(
    "SELECT NVL(norva.pkg_norva.get_NO_INSERT,0) NO_INSERT, NVL(norva.pkg_norva.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(norva.pkg_norva.get_NO_DELETE,0) NO_DELETE from DUAL");

struct Rights {
    std::int64_t noInsert;
    std::int64_t noUpdate;
    std::int64_t noDelete;
    bool operator==(const Rights&) const = default;
};

Rights readRights(norva::db::Connection& connection)
{
    auto statement = connection.prepare(rights);
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function returning Rights.
    EXPECT_TRUE(statement->next());
    return {statement->column(0).toInt64(), statement->column(1).toInt64(), statement->column(2).toInt64()};
}

TEST_F(DemoDatabaseTest, RestrictionsAreThoseOfTheSessionUser)
{
    struct Case {
        const char* user;
        Rights expected;
    };
    const Case cases[] = {
        {"ADMIN", {0, 0, 0}},     // no row
        {"MARIA", {0, 0, 0}},     // a row without restrictions
        {"JOSE", {0, 0, 1}},      // may not delete
        {"CONSULTA", {1, 1, 1}},  // may only view
        {"VISITANTE", {0, 0, 0}}, // not a suite user, no row
    };
    for (const auto& [user, expected] : cases) {
        SCOPED_TRACE(user);
        auto connection = open(QString::fromLatin1(user));
        EXPECT_EQ(readRights(*connection), expected);
    }
}

TEST_F(DemoDatabaseTest, RestrictionFunctionsNeverReturnNull)
{
    auto connection = open(QStringLiteral("ADMIN"));
    connection->execute(QStringLiteral(
        "INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('ADMIN', NULL, 1, NULL)"));

    const char* const functions[] = {"GET_NO_INSERT", "GET_NO_UPDATE", "GET_NO_DELETE"};
    const std::int64_t expected[] = {0, 1, 0};
    for (std::size_t i = 0; i < std::size(functions); ++i) {
        SCOPED_TRACE(functions[i]);
        // The name goes into the text because a bind parameter can stand for a value but not for
        // an identifier. Without the NVL of the rights statement, a null from the function itself
        // would show here.
        const Value value = scalar(
            *connection, QStringLiteral("SELECT NORVA.PKG_NORVA.%1 FROM DUAL").arg(QLatin1String(functions[i])));
        ASSERT_FALSE(value.isNull());
        EXPECT_EQ(value.toInt64(), expected[i]);
    }
}

TEST_F(DemoDatabaseTest, NlsParametersAreRecordedPerSession)
{
    auto connection = open();
    // Opened before the routine runs, so the last check covers a session that already existed, of
    // the same user.
    auto other = open();
    EXPECT_TRUE(connection->sessionValue(QString::fromLatin1(session_key::nlsDateFormat)).isNull());

    connection->execute(QStringLiteral("BEGIN NORVA.SET_NLS_PARAMETERS; END;"));

    EXPECT_EQ(connection->sessionValue(QString::fromLatin1(session_key::nlsDateFormat)).toString(),
              QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(connection->sessionValue(QString::fromLatin1(session_key::nlsNumericCharacters)).toString(),
              QStringLiteral(",."));
    EXPECT_TRUE(other->sessionValue(QString::fromLatin1(session_key::nlsDateFormat)).isNull());
}

} // namespace
