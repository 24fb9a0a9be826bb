/*
 * Checks the life of an embedded database folder: detecting a database, creating the demo one,
 * refusing unsuitable folders and opening a connection. The later tests work on an open connection
 * and cover the registered routines, the session table that is private to a connection, and the
 * stored role password. Refusals are checked twice, by the error raised and by what is left on
 * disk or in the tables afterwards. Tests with their own QTemporaryDir need a folder in a given
 * state; the others use the database of the fixture.
 */
#include "server_test_support.h"

#include "platform/db/sqlite/sqlite_connection.h"

#include "server/password_hash.h"

#include <QDir>
#include <QFile>

using namespace norva::server;
using namespace norva::server::testing;

namespace {

// Hidden entries count too, so a leftover dot file would be noticed; without "." and ".." an empty
// folder gives an empty list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(EmbeddedDatabaseExists, IsFalseForMissingOrEmptyFoldersAndCreatesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.path() + QStringLiteral("/missing");

    EXPECT_FALSE(databaseExists(at(missing)));
    // Asking about a missing folder must not create it as a side effect.
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_FALSE(databaseExists(at(dir.path())));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
    // An empty path must also answer false instead of raising an error.
    EXPECT_FALSE(databaseExists(at(QString())));
}

TEST(EmbeddedDatabaseExists, IsFalseForAFolderOfOtherFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile other(dir.filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("nada a ver\n");
    other.close();

    EXPECT_FALSE(databaseExists(at(dir.path())));
}

TEST(EmbeddedCreateDemoDatabase, CreatesTheFolderAndADatabaseThatOpens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither "novo" nor "banco" exists yet, so two folder levels have to be created.
    const QString folder = dir.path() + QStringLiteral("/novo/banco");

    createDemoDatabase(at(folder), rolePassword);

    EXPECT_TRUE(databaseExists(at(folder)));
    // The user name is given in lower case and reported in upper case, as Oracle does with
    // unquoted names.
    auto connection = openDatabase(at(folder), QStringLiteral("admin"));
    EXPECT_EQ(connection->user(), QStringLiteral("ADMIN"));
    EXPECT_EQ(scalar(*connection, QStringLiteral("SELECT COUNT(*) FROM NORVA_FIS.EMPRESA")).toInt64(), 3);
}

// A new database is never written among files of something else.
TEST(EmbeddedCreateDemoDatabase, RefusesAFolderHoldingOtherFilesAndLeavesThemAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile other(dir.filePath(QStringLiteral("leia-me.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    const QString error = errorOf([&] { createDemoDatabase(at(dir.path()), rolePassword); });

    EXPECT_TRUE(error.contains(QStringLiteral("não está vazia e não contém um banco de dados"))) << error.toStdString();
    EXPECT_FALSE(databaseExists(at(dir.path())));
    // The exact list shows both that the foreign file survived and that no partly written database
    // stayed beside it.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("leia-me.txt")});
}

TEST(EmbeddedCreateDemoDatabase, RefusesAnEmptyPasswordAndLeavesNoDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString error = errorOf([&] { createDemoDatabase(at(dir.path()), QString()); });

    EXPECT_FALSE(error.isEmpty());
    // The refusal must leave nothing that a later call would take for an existing database.
    EXPECT_FALSE(databaseExists(at(dir.path())));
}

TEST_F(DemoDatabaseTest, CreateRefusesAFolderThatAlreadyHoldsADatabase)
{
    {
        // The inner scope closes this connection before the refused call; the delete marks the
        // database so that a rewrite could be noticed.
        auto connection = open();
        connection->execute(QStringLiteral("DELETE FROM NORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 2"));
    }

    // A password other than the fixture's is passed, so the SET ROLE below can tell whether it
    // replaced the stored one.
    const QString error = errorOf([&] { createDemoDatabase(at(folder()), QStringLiteral("outra-senha")); });

    EXPECT_TRUE(error.contains(QStringLiteral("já contém um banco de dados"))) << error.toStdString();
    EXPECT_TRUE(databaseExists(at(folder())));
    // Nothing was recreated: the deleted species stays deleted, the old password stays.
    auto connection = open();
    EXPECT_EQ(scalar(*connection,
                     QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 2"))
                  .toInt64(),
              0);
    // An empty error text means that the role accepted the first password.
    EXPECT_EQ(errorOf([&] {
                  connection->execute(QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"%1\"").arg(rolePassword));
              }),
              QString());
}

TEST(OpenDatabase, RefusesAFolderWithoutDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // The first folder exists but is empty, the second does not exist; opening must fail for both.
    EXPECT_THROW(openDatabase(at(dir.path()), QStringLiteral("ADMIN")), DatabaseError);
    EXPECT_THROW(openDatabase(at(dir.path() + QStringLiteral("/missing")), QStringLiteral("ADMIN")), DatabaseError);
}

TEST_F(DemoDatabaseTest, EmbeddedOpenInstallsEveryRoutine)
{
    auto connection = open();
    const char* const routines[] = {
        "NORVA.PKG_NORVA.GET_EMPRESA",
        "NORVA.PKG_NORVA.SET_EMPRESA",
        "NORVA.PKG_NORVA.GET_NO_INSERT",
        "NORVA.PKG_NORVA.GET_NO_UPDATE",
        "NORVA.PKG_NORVA.GET_NO_DELETE",
        "NORVA.SET_NLS_PARAMETERS",
        "NORVA.PKG_ERRO.MENSAGEM_ERRO",
        "NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
        "NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
        "NORVA_FIS.PKG_CONTABILIZACAO.REGISTRA_INCONSISTENCIA",
        "NORVA_FIS.PKG_CONTABILIZACAO.VALIDA",
        "SYS.SET_ROLE",
    };
    // Two sides are compared below: the routines the suite defines and those the engine has
    // registered. A name missing from either one fails with its own message.
    QStringList offered;
    for (const RoutineDefinition& routine : suiteRoutines())
        offered << routine.qualifiedName;
    // The embedded engine makes them callable by registering each one.
    auto* embedded = dynamic_cast<norva::db::sqlite::SqliteConnection*>(connection.get());
    // The cast gives null for any other kind of connection, and the assertion then ends the test
    // before the pointer is used.
    ASSERT_NE(embedded, nullptr);
    for (const char* name : routines) {
        EXPECT_TRUE(offered.contains(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(embedded->hasRoutine(QString::fromLatin1(name))) << name;
    }
}

TEST_F(DemoDatabaseTest, HandshakeRowsAreReadInOrderAndDeleted)
{
    auto connection = open();
    const QString insert = QStringLiteral("insert into norva.norva_session (name, c_value, n_value) values (:n, :c, :o)");
    // Only the first two names match '*BDE*%': the third has an "x" in front and the fourth is in
    // lower case, which LIKE must tell apart.
    const std::vector<std::vector<Value>> rows = {
        {"*BDE*USER NAME", "NORVA", 2}, {"*BDE*LANGUAGE", "1", 1}, {"x*BDE*OUTRO", "fica", 3},
        {"*bde*minusculo", "fica", 4}};
    for (const auto& row : rows)
        connection->execute(insert, row);

    // LANGUAGE was inserted second but has n_value 1, so the expected order comes from the ORDER
    // BY and not from insertion.
    EXPECT_EQ(column(*connection,
                     QStringLiteral("select * from norva.norva_session where name like '*BDE*%' order by n_value")),
              QStringList({"*BDE*LANGUAGE", "*BDE*USER NAME"}));

    // A delete yields no rows, so next() returns false; the affected count is read after it.
    auto del = connection->prepare(QStringLiteral("delete norva.norva_session where name like '*BDE*%'"));
    EXPECT_FALSE(del->next());
    EXPECT_EQ(del->rowsAffected(), 2);
    // Four rows less the two deleted: the rows with near-miss names remain.
    EXPECT_EQ(scalar(*connection, QStringLiteral("select count(*) from norva.norva_session")).toInt64(), 2);
}

TEST_F(DemoDatabaseTest, SessionRowsAreInvisibleToAnotherConnection)
{
    auto connection = open();
    connection->execute(QStringLiteral("insert into norva.norva_session (name) values ('*BDE*A')"));
    const auto other = open();
    // Read before this connection inserts its own row, so a row seen here could only belong to the
    // other one.
    EXPECT_EQ(scalar(*other, QStringLiteral("select count(*) from norva.norva_session")).toInt64(), 0);
    other->execute(QStringLiteral("insert into norva.norva_session (name) values ('*BDE*B')"));
    EXPECT_EQ(scalar(*connection, QStringLiteral("select name from norva.norva_session")).toString(),
              QStringLiteral("*BDE*A"));
}

TEST_F(DemoDatabaseTest, EmbeddedRolePasswordIsStoredOnlyAsASaltedHash)
{
    auto connection = open();
    const QString stored =
        scalar(*connection, QStringLiteral("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'NORVA_USER' AND TYPE# = 0"))
            .toString();

    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(rolePassword));
    // The check gets only the plain password and the stored text, so the salt must be recoverable
    // from that text.
    EXPECT_TRUE(verifyPassword(rolePassword, stored));
    EXPECT_FALSE(verifyPassword(QStringLiteral("outra"), stored));

    // A second database with the same password gets another salt.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    createDemoDatabase(at(other.path()), rolePassword);
    auto second = openDatabase(at(other.path()), QStringLiteral("ADMIN"));
    const QString secondStored =
        scalar(*second, QStringLiteral("SELECT PASSWORD FROM SYS.USER$ WHERE NAME = 'NORVA_USER'")).toString();
    // Without a salt of its own, the same password would give the same text in both databases.
    EXPECT_NE(stored, secondStored);
    EXPECT_TRUE(verifyPassword(rolePassword, secondStored));
}

} // namespace
