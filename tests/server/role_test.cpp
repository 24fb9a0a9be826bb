/*
 * Checks how a session gains the password-protected role, by calling SYS.SET_ROLE or by the SET
 * ROLE statement. Success is read back from a session value, failure from the error text, which
 * must never repeat the password tried. Because the enabled role belongs to one connection,
 * attempts that must not influence each other each open their own.
 */
#include "server_test_support.h"

#include "server/password_hash.h"

using namespace norva::server;
using namespace norva::server::testing;

namespace {

const QString roleKey = QString::fromLatin1(session_key::rolePrefix) + QStringLiteral("NORVA_USER");

// Reads the flag of this connection's session, so another login of the same user has its own
// answer. Only the value 1 counts as enabled.
bool roleEnabled(norva::db::Connection& connection)
{
    return connection.sessionValue(roleKey).toInt64() == 1;
}

TEST_F(DemoDatabaseTest, SetRoleChecksGrantAndPassword)
{
    struct Case {
        const char* name;
        const char* user;
        const char* role;
        Value password;
        const char* expectedError; // empty: the role is enabled
    };
    // The role name may come in any letter case, but the password may not: its upper-case form
    // must fail, which requires rolePassword to hold a lower-case letter. A role that exists but
    // was not granted gives a different error from one that does not exist.
    const Case cases[] = {
        {"holder, right password", "ADMIN", "NORVA_USER", Value(rolePassword), ""},
        {"role name in lower case", "JOSE", "norva_user", Value(rolePassword), ""},
        {"holder, wrong password", "ADMIN", "NORVA_USER", Value(QStringLiteral("chute-errado-123")),
         "ORA-01979: missing or invalid password for role 'NORVA_USER'"},
        {"password in another letter case", "MARIA", "NORVA_USER", Value(rolePassword.toUpper()),
         "ORA-01979: missing or invalid password for role 'NORVA_USER'"},
        {"no password", "MARIA", "NORVA_USER", Value(), "ORA-01979: missing or invalid password for role 'NORVA_USER'"},
        {"user without the role", "VISITANTE", "NORVA_USER", Value(rolePassword),
         "ORA-01924: role 'NORVA_USER' not granted or does not exist"},
        {"unknown role", "ADMIN", "OUTRO_PAPEL", Value(rolePassword), "ORA-01919: role 'OUTRO_PAPEL' does not exist"},
    };
    for (const auto& [name, user, role, password, expectedError] : cases) {
        SCOPED_TRACE(name);
        // A new session for each case, so a role enabled by an earlier one cannot make a later one
        // look successful.
        auto connection = open(QString::fromLatin1(user));
        const QString error = errorOf([&] {
            connection->execute(QStringLiteral("BEGIN SYS.SET_ROLE(:role, :senha); END;"),
                                {Value(QString::fromLatin1(role)), password});
        });

        EXPECT_TRUE(error.contains(QString::fromLatin1(expectedError))) << error.toStdString();
        // Flag and error must agree: a refused call leaves the role off.
        EXPECT_EQ(roleEnabled(*connection), error.isEmpty());
        // A null password has no text to search for in the error.
        if (!password.isNull()) {
            EXPECT_FALSE(error.contains(password.toString())) << "the error repeats the password";
        }
    }
}

TEST_F(DemoDatabaseTest, SetRoleStatementEnablesTheRole)
{
    auto connection = open(QStringLiteral("ADMIN"));
    EXPECT_FALSE(roleEnabled(*connection));

    // The double quotes keep the password's letter case, on which the check depends.
    connection->execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"%1\"").arg(rolePassword));

    EXPECT_TRUE(roleEnabled(*connection));
    // Same user, second session: enabling the role in the first must not reach it.
    auto other = open(QStringLiteral("ADMIN"));
    EXPECT_FALSE(roleEnabled(*other));
}

TEST_F(DemoDatabaseTest, WrongPasswordInTheStatementIsNotEchoed)
{
    const QString wrong = QStringLiteral("Segredo-Errado-99");
    auto connection = open(QStringLiteral("ADMIN"));

    const QString error = errorOf([&] {
        connection->execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"%1\"").arg(wrong));
    });

    EXPECT_TRUE(error.contains(QStringLiteral("ORA-01979"))) << error.toStdString();
    EXPECT_FALSE(error.contains(wrong));
    EXPECT_FALSE(roleEnabled(*connection));
    // The translated message is what gets displayed, so it must hide the password as well as the
    // raw error does.
    const QString shown = translate(*connection, Value(error)).toString();
    EXPECT_FALSE(shown.contains(wrong));
    EXPECT_TRUE(shown.contains(QStringLiteral("Senha ausente ou inválida"))) << shown.toStdString();
}

// A database made before holds the role's password as one salted SHA-256;
// SET ROLE still checks it.
TEST_F(DemoDatabaseTest, EmbeddedRoleHashOfTheOlderFormStillWorks)
{
    {
        // This connection ends with the block, before the sessions that log in against the
        // replaced hash are opened.
        auto admin = open(QStringLiteral("ADMIN"));
        admin->execute(QStringLiteral("UPDATE SYS.USER$ SET PASSWORD = :1 WHERE NAME = 'NORVA_USER'"),
                       {Value(legacyPasswordHash(rolePassword, QByteArray::fromHex("a1f21ceeaab95adb242958711c60b9f0")))});
    }
    auto right = open(QStringLiteral("ADMIN"));
    right->execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"%1\"").arg(rolePassword));
    EXPECT_TRUE(roleEnabled(*right));

    // The first session already has the role, so a refusal could not be read from its flag.
    auto wrong = open(QStringLiteral("ADMIN"));
    const QString error = errorOf([&] {
        wrong->execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"%1\"").arg(rolePassword + u'!'));
    });
    EXPECT_TRUE(error.contains(QStringLiteral("ORA-01979"))) << error.toStdString();
    EXPECT_FALSE(roleEnabled(*wrong));
}

} // namespace
