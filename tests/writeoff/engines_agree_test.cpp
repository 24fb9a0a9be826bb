// The module's statements give the same rows on both engines: each runs on
// a demo database of the embedded engine and on one of the server, and the
// rows, read as the data layer reads them, are compared.

#include "framework/forms/row_refresh.h"
#include "framework/forms/title_sort.h"
#include "framework/lookups/search_condition.h"
#include "writeoff/conta_default.h"
#include "writeoff/tipo_baixa_query.h"

#include "server/database_server.h"
#include "support/test_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace norva;

// The SQL goes to both engines unchanged. Only the label and the bound values go with it, so a
// difference in the rows comes from the engine or its demo data.
struct StatementCase {
    const char* name;
    QString sql;
    // rowsOf upper-cases a statement's parameter name before looking it up, so a key with a
    // lower-case letter here would never be found.
    std::map<QString, db::Value> parameters; // by upper-case name
};

// Every row as "COLUMN=value|...", in the statement's order.
QStringList rowsOf(db::Connection& connection, const StatementCase& c)
{
    auto statement = connection.prepare(c.sql);
    // Binding is by position, and the statement itself supplies the names. A parameter without an
    // entry in the map gets a default db::Value on both engines, so a misspelled key raises no
    // failure at this point.
    const QStringList names = statement->parameterNames();
    for (int i = 0; i < names.size(); ++i) {
        const auto found = c.parameters.find(names[i].toUpper());
        statement->bind(i, found == c.parameters.end() ? db::Value() : found->second);
    }
    QStringList rows;
    while (statement->next()) {
        QStringList cells;
        // Column names are part of each cell, in upper case so that the engines may differ in
        // letter case but not in name. Values are compared as text, so a difference of type that
        // prints the same passes.
        for (int column = 0; column < statement->columnCount(); ++column)
            cells << statement->columnName(column).toUpper() + u'=' + statement->column(column).toString();
        // Rows are kept in the order they are fetched, and the comparison is sensitive to it. A
        // new statement that can return several rows needs a definite order, or equal data could
        // still fail.
        rows << cells.join(u'|');
    }
    return rows;
}

// Each test gets its own pair of demo databases, one per engine, with a NORVA session open on
// each.
class EnginesAgree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps GoogleTest from running the test body, which would otherwise
        // dereference two null connections.
        if (test_support::testServerUri().isEmpty())
            GTEST_SKIP() << "NORVA_TEST_SERVER is not set: run the tests through ./test.sh";
        const QString folder = dir.filePath(QStringLiteral("embutido"));
        server::createDemoDatabase(server::DatabaseAddress::folder(folder), test_support::kRolePassword);
        embedded = server::openDatabase(server::DatabaseAddress::folder(folder), QStringLiteral("NORVA"));
        // The server database is obtained by cloning a named template. The callback is what fills
        // an empty database with the same demo data and role password as the embedded one, so both
        // sides start from equal content.
        const QString uri = test_support::ServerTestDatabases::instance().clone(
            dir.filePath(QStringLiteral("servidor")), QStringLiteral("norva_demo_template"), [](const QString& empty) {
                server::createDemoDatabase(server::DatabaseAddress::server(empty), test_support::kRolePassword);
            });
        onServer = server::openDatabase(server::DatabaseAddress::server(uri), QStringLiteral("NORVA"));
        // Both sessions must stand on the same company before a statement runs, because the cases
        // read session state such as GET_EMPRESA.
        for (db::Connection* session : {embedded.get(), onServer.get()})
            session->execute(QStringLiteral("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(1); END;"));
    }

    // Members are destroyed in reverse order, so both connections are released before the
    // temporary folder is removed. Keep the folder declared first.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> embedded;
    std::unique_ptr<db::Connection> onServer;
};

TEST_F(EnginesAgree, TheModulesStatementsGiveTheSameRows)
{
    // This is a piece of SQL, not a value: the accent-free filter case below puts it on the left
    // of its LIKE, where the unaccented %COMPENSACAO% can then match an accented description.
    const QString accentFree = framework::accentFreeUpper(QStringLiteral("DESCRICAO"));
    const StatementCase cases[] = {
        {"write-off list", writeoff::tipoBaixaSelect(), {}},
        {"write-off list sorted by a title", framework::titleSortedStatement(writeoff::tipoBaixaSelect(),
                                                                              QStringLiteral("DESCRICAO")), {}},
        {"write-off editor's row", framework::rowRefreshStatement(writeoff::tipoBaixaSelect(),
                                                                  QStringLiteral("CODIGO_TIPO_BAIXA")),
         {{QStringLiteral("PCHAVEUNICA"), db::Value(2)}}},
        {"default accounts of a type", writeoff::contaDefaultSelect(),
         {{QStringLiteral("CODIGO_TIPO_BAIXA"), db::Value(2)}}},
        {"company lookup", writeoff::companyLookupSql(), {{QStringLiteral("WORDSEARCH"), db::Value(QStringLiteral("%"))}}},
        {"account lookup of the current company", writeoff::accountLookupSql(),
         {{QStringLiteral("EMPRESA"), db::Value(0)}, {QStringLiteral("WORDSEARCH"), db::Value(QStringLiteral("%"))}}},
        {"history lookup", writeoff::historyLookupSql(false),
         {{QStringLiteral("WORDSEARCH"), db::Value(QStringLiteral("%"))},
          {QStringLiteral("CODIGO_TIPO_BAIXA"), db::Value(2)}}},
        {"demonstrative history lookup", writeoff::historyLookupSql(true),
         {{QStringLiteral("WORDSEARCH"), db::Value(QStringLiteral("%"))},
          {QStringLiteral("CODIGO_TIPO_BAIXA"), db::Value(8)}}},
        {"accent-free filter", QStringLiteral("SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM NORVA_FIN.TIPO_BAIXA WHERE ")
                                   + accentFree + QStringLiteral(" LIKE :W ORDER BY 1"),
         {{QStringLiteral("W"), db::Value(QStringLiteral("%COMPENSACAO%"))}}},
        {"dependent list of users", QStringLiteral("SELECT * FROM NORVA_FIN.TIPO_BAIXA_USUARIO ORDER BY 1"), {}},
        {"rights of the session", QStringLiteral("SELECT NORVA.PKG_NORVA.GET_NO_INSERT I, NORVA.PKG_NORVA.GET_NO_UPDATE U, "
                                                 "NORVA.PKG_NORVA.GET_NO_DELETE D, NORVA.PKG_NORVA.GET_EMPRESA E FROM DUAL"),
         {}},
        {"error route", QStringLiteral("SELECT NORVA.PKG_ERRO.MENSAGEM_ERRO(:RAW) M FROM DUAL"),
         {{QStringLiteral("RAW"), db::Value(QStringLiteral("ORA-20001: Empresa 99 não cadastrada."))}}},
        {"custody batches with counts and totals",
         QStringLiteral("SELECT C.ID_CUSTODIA_CHEQUE, COUNT(*) N, SUM(P.VALOR) TOTAL, TO_CHAR(SUM(P.VALOR), "
                        "'FM00000000000V00') CAMPO FROM NORVA_FIN.CUSTODIA_CHEQUE C, "
                        "NORVA_FIN.CUSTODIA_CHEQUE_ITEM I, NORVA_FIN.CHEQUE_PRE P "
                        "WHERE I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE "
                        "AND P.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE "
                        "GROUP BY C.ID_CUSTODIA_CHEQUE ORDER BY 1"),
         {}},
    };
    for (const StatementCase& c : cases) {
        // The trace adds the case's name to a failure reported in this pass, since the
        // expectations are the same two lines for all statements.
        SCOPED_TRACE(c.name);
        const QStringList local = rowsOf(*embedded, c);
        const QStringList server = rowsOf(*onServer, c);
        // Two empty lists would be equal, so emptiness is checked on its own. As an EXPECT it lets
        // the comparison and the remaining cases still run.
        EXPECT_FALSE(local.isEmpty()) << "a case that reads nothing compares nothing";
        // The local variable named server hides the namespace of that name until the end of the
        // loop body.
        EXPECT_EQ(server, local);
    }
}

} // namespace
