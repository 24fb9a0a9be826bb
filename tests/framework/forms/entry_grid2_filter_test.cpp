// TF_EntryGrid2's filter and title sort driven offscreen on the demo banks:
// the filter builder handed the remembered state, cancel and a statement
// equal but for letter case changing nothing, a failing open, AplicaFiltro's
// extra condition, and the title clicks' rewriting of the statement.

#include "entry_grid2_fixture.h"

#include "framework/forms/title_sort.h"
#include "framework/lookups/comma_text.h"
#include "framework/lookups/filtro_global.h"
#include "platform/db/errors.h"

#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QPushButton>

using namespace norva;
using framework::TF_FiltroGlobal;
using test_support::BancoList;

namespace {

// Boundary between the part of a statement that is kept and its order clause. The filter's
// statement carries it as well as the title sort's, so a title click on a filtered list finds it
// and replaces only what follows. The tests compare whole statements, so this text must match the
// framework's to the letter.
const QString kMarker = QStringLiteral("/* Clausula ORDER BY */");

// Helpers shared by the filter and title sort tests. Each test builds its own BancoList and works
// it through real clicks, then compares three things that must stay in step: the remembered filter
// state, the text of the query and the rows it returns.
class EntryGrid2Filter : public test_support::EntryGrid2Fixture {
protected:
    // What the builder was handed when it showed.
    struct Handed {
        // Copied out as plain strings because the builder is only at hand while the show handler
        // runs.
        QString principal, criterion, extra, order;
    };

    // Opens the filter dialog by its button, reads what it was handed, lets
    // `act` work in it and confirms (or cancels).
    Handed filterThroughDialog(BancoList& list, const std::function<void(TF_FiltroGlobal&)>& act, bool confirm = true)
    {
        Handed handed;
        // Installed before the click, since the dialog is worked from inside this handler while it
        // is open. The lambda holds references to locals and parameters of this call, so it must
        // have run by the time the function returns.
        onShow([&](QDialog& window) {
            auto& builder = static_cast<TF_FiltroGlobal&>(window);
            // Read before `act` runs, so the result holds what the list passed in and not what the
            // test then typed.
            handed = {builder.SQL_MAINTABLE, builder.MemoWhere->toPlainText(), builder.CONDICAO_EXTRA,
                      builder.orderCommaText()};
            act(builder);
            if (confirm)
                QTest::mouseClick(builder.B_OK, Qt::LeftButton);
            else
                QTest::mouseClick(builder.cancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(list.B_Filtro, Qt::LeftButton);
        // Tests call this helper several times in a row and the count must be 1 after each call,
        // not a running total.
        EXPECT_EQ(shown, 1) << "the filter dialog showed";
        return handed;
    }

    static std::function<void(TF_FiltroGlobal&)> criterion(const QString& text)
    {
        // Captures the text by value: callers pass temporaries, which are gone by the time the
        // dialog runs the function. Only the criterion is set; the sort order stays as the list
        // handed it over.
        return [text](TF_FiltroGlobal& builder) { builder.MemoWhere->setPlainText(text); };
    }

    // Counts the opens of a query from now on.
    static std::shared_ptr<int> countOpens(db::Query& query)
    {
        // Shared between the caller and the connected lambda. The connection has no context object
        // and lasts as long as the query, so a plain local captured by reference would dangle once
        // this function returned.
        auto opens = std::make_shared<int>(0);
        // Other kinds of notice pass through here too and are not counted. Call this after
        // show(list) and any preparatory filter, so that their opens stay out of the count.
        QObject::connect(&query, &db::Query::notice, [opens](const db::RecordNotice& notice) {
            if (notice.kind == db::RecordNotice::Kind::Opened)
                ++*opens;
        });
        return opens;
    }

    static QStringList lines(db::Query& query) { return query.sql().lines(); }
};

TEST_F(EntryGrid2Filter, FilterRemembersItsCriterionAndOrderForTheNextUse)
{
    BancoList list;
    show(list);
    // The first use sets a criterion and a descending order; the second changes the criterion
    // alone, so whatever order it shows must have come from the remembered state.
    const Handed first = filterThroughDialog(list, [](TF_FiltroGlobal& builder) {
        builder.MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO > 100"));
        builder.ListFieldOrder->setCurrentRow(0); // CODIGO_BANCO
        builder.ckDesc->setChecked(true);
        QTest::mouseClick(builder.addOrderButton, Qt::LeftButton);
    });
    EXPECT_EQ(first.principal, test_support::kBancos);
    EXPECT_EQ(first.criterion, QString());

    EXPECT_EQ(list.GetCriterioFiltro(), QStringLiteral("CODIGO_BANCO > 100"));
    // Decoded before comparing, so the check does not depend on how an entry containing a space is
    // written in the comma text.
    EXPECT_EQ(framework::fromCommaText(list.ULTIMO_ORDER_BY_Filtro), QStringList{"CODIGO_BANCO desc"});
    // The principal statement, with its own ORDER BY NOME, goes whole into the subquery; the order
    // after the marker is the one that decides. Here the marker follows the condition directly,
    // whereas a title click puts it on a line of its own.
    EXPECT_EQ(list.Q_Banco->sql().text(),
              QStringLiteral("SELECT * FROM ( ") + test_support::kBancos
                  + QStringLiteral(") X where (CODIGO_BANCO > 100)/* Clausula ORDER BY */ order by \"CODIGO_BANCO\" desc\r\n"));
    EXPECT_EQ(names(*list.Q_Banco), (QStringList{"Sicredi", "Itaú Unibanco", "Bradesco", "Caixa Econômica Federal"}));
    EXPECT_EQ(list.GetSQLPrincipal(), test_support::kBancos) << "the principal statement stays";

    const Handed second = filterThroughDialog(list, criterion(QStringLiteral("CODIGO_BANCO < 300")));
    EXPECT_EQ(second.principal, test_support::kBancos);
    EXPECT_EQ(second.criterion, QStringLiteral("CODIGO_BANCO > 100"));
    EXPECT_EQ(framework::fromCommaText(second.order), QStringList{"CODIGO_BANCO desc"});
    // Still descending by code, from Bradesco (237) down to Banco do Brasil (1), although this use
    // never touched the order. By name, Banco do Brasil would come first.
    EXPECT_EQ(names(*list.Q_Banco), (QStringList{"Bradesco", "Caixa Econômica Federal", "Banco do Brasil"}));
    EXPECT_TRUE(nested.empty());
}

TEST_F(EntryGrid2Filter, CancelChangesNothing)
{
    BancoList list;
    show(list);
    filterThroughDialog(list, criterion(QStringLiteral("CODIGO_BANCO > 100")));
    // Taken after an accepted filter, so the cancel is measured against a remembered criterion and
    // a rewritten statement rather than a fresh list.
    const QString criterionBefore = list.ULTIMO_CRITERIO_Filtro;
    const QString orderBefore = list.ULTIMO_ORDER_BY_Filtro;
    const QString sqlBefore = list.Q_Banco->sql().text();
    const auto opens = countOpens(*list.Q_Banco);

    filterThroughDialog(
        list,
        [](TF_FiltroGlobal& builder) {
            // Both the criterion and the order are edited, so the cancel has to discard each of
            // them.
            builder.MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = 1"));
            builder.ListFieldOrder->setCurrentRow(0);
            QTest::mouseClick(builder.addOrderButton, Qt::LeftButton);
        },
        false);

    EXPECT_EQ(list.ULTIMO_CRITERIO_Filtro, criterionBefore);
    EXPECT_EQ(list.ULTIMO_ORDER_BY_Filtro, orderBefore);
    EXPECT_EQ(list.Q_Banco->sql().text(), sqlBefore);
    EXPECT_EQ(*opens, 0);
    EXPECT_TRUE(list.Q_Banco->active());
}

TEST_F(EntryGrid2Filter, StatementEqualButForLetterCaseChangesNothing)
{
    BancoList list;
    show(list);
    filterThroughDialog(list, criterion(QStringLiteral("NOME LIKE 'B%'")));
    const QString sqlBefore = list.Q_Banco->sql().text();
    const auto opens = countOpens(*list.Q_Banco);

    // The second spelling differs only in the case of the column and the operator. The first
    // accepted spelling must stay remembered, and since the counter is never reset, 0 after the
    // second pass covers both.
    for (const char* same : {"NOME LIKE 'B%'", "nome like 'B%'"}) {
        filterThroughDialog(list, criterion(QString::fromUtf8(same)));
        EXPECT_EQ(list.ULTIMO_CRITERIO_Filtro, QStringLiteral("NOME LIKE 'B%'")) << same;
        EXPECT_EQ(list.Q_Banco->sql().text(), sqlBefore) << same;
        EXPECT_EQ(*opens, 0) << same;
    }
    EXPECT_EQ(names(*list.Q_Banco), (QStringList{"Banco do Brasil", "Bradesco"}));
}

// The failing routine is C++ that watches the cursor: the embedded engine only.
TEST_F(EntryGrid2Filter, EmbeddedFailingOpenKeepsTheNewCriterionAndRestoresThePointer)
{
    // Fails for every row it is asked about; the builder's check, which
    // finds no row, never asks.
    bool busyWhileOpening = false;
    // The return type is spelled out because the body only throws; deduction would make it void.
    // The busy pointer has to be sampled in here, during the open, as it is already restored when
    // the click returns.
    norva::test_support::defineTestRoutine(*session.host.connection, QStringLiteral("NORVA.PKG_TESTE.FALHA"), 1, [&](auto&, const auto&) -> db::Value {
        busyWhileOpening = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        throw db::DatabaseError(QStringLiteral("ORA-20999: falha de teste"));
    });
    BancoList list;
    show(list);
    const QString failing = QStringLiteral("NORVA.PKG_TESTE.FALHA(CODIGO_BANCO) = 1");

    filterThroughDialog(list, criterion(failing));

    EXPECT_EQ(nested, std::vector<QString>{"F_Erro"});
    EXPECT_TRUE(errorShown().contains(QStringLiteral("falha de teste"))) << errorShown().toStdString();
    EXPECT_TRUE(busyWhileOpening);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The criterion is remembered and the statement replaced before the open is known to succeed.
    // A failed open therefore leaves the query closed on the new text, and the next use offers the
    // failing criterion for correction.
    EXPECT_EQ(list.ULTIMO_CRITERIO_Filtro, failing);
    EXPECT_FALSE(list.Q_Banco->active());
    EXPECT_TRUE(list.Q_Banco->sql().text().contains(failing));

    // The next use starts again from the principal statement.
    const Handed next = filterThroughDialog(list, criterion(QStringLiteral("CODIGO_BANCO = 237")));
    EXPECT_EQ(next.principal, test_support::kBancos);
    EXPECT_EQ(next.criterion, failing);
    EXPECT_EQ(names(*list.Q_Banco), QStringList{"Bradesco"});
}

TEST_F(EntryGrid2Filter, AplicaFiltroKeepsTheExtraCondition)
{
    BancoList list;
    show(list);
    list.AplicaFiltro(QStringLiteral("CODIGO_BANCO > 100"));
    EXPECT_EQ(shown, 0) << "no dialog";
    EXPECT_EQ(list.ULTIMA_CONDICAO_EXTRA, QStringLiteral("CODIGO_BANCO > 100"));
    // The condition drops only Banco do Brasil (1). The other four keep the name order of the
    // principal statement, as no order was chosen.
    EXPECT_EQ(names(*list.Q_Banco), (QStringList{"Bradesco", "Caixa Econômica Federal", "Itaú Unibanco", "Sicredi"}));

    const Handed handed = filterThroughDialog(list, criterion(QStringLiteral("NOME LIKE 'B%'")));
    EXPECT_EQ(handed.extra, QStringLiteral("CODIGO_BANCO > 100"));
    // Each condition has its own brackets, so an OR inside the user's criterion cannot loosen the
    // extra one. Of the four banks above 100, only Bradesco also starts with B.
    EXPECT_TRUE(list.Q_Banco->sql().text().contains(QStringLiteral("where (NOME LIKE 'B%') AND (CODIGO_BANCO > 100)")));
    EXPECT_EQ(names(*list.Q_Banco), QStringList{"Bradesco"});
    EXPECT_EQ(list.ULTIMA_CONDICAO_EXTRA, QStringLiteral("CODIGO_BANCO > 100"));

    // A later programmatic filter keeps the user's criterion with its own condition.
    list.AplicaFiltro(QStringLiteral("CODIGO_BANCO < 100"));
    // The new condition replaces the earlier one instead of adding to it: "> 100" and "< 100"
    // together would leave no row, while "< 100" with the user's NOME LIKE 'B%' leaves Banco do
    // Brasil.
    EXPECT_EQ(list.ULTIMA_CONDICAO_EXTRA, QStringLiteral("CODIGO_BANCO < 100"));
    EXPECT_EQ(names(*list.Q_Banco), QStringList{"Banco do Brasil"});
}

TEST_F(EntryGrid2Filter, AplicaFiltroWithACriterionTheDatabaseRejectsEndsSilently)
{
    BancoList list;
    show(list);
    // Set directly, bypassing the builder, so that AplicaFiltro is the first to put this criterion
    // to the database.
    list.ULTIMO_CRITERIO_Filtro = QStringLiteral("COLUNA_QUE_NAO_EXISTE = 1");
    const QString sqlBefore = list.Q_Banco->sql().text();
    // Unlike an open that fails after the builder has confirmed, a rejected criterion stops
    // everything before any state changes: the extra condition stays empty and the query stays
    // open on its old statement.
    EXPECT_THROW(list.AplicaFiltro(QStringLiteral("CODIGO_BANCO > 100")), db::Abort);
    EXPECT_TRUE(prompts.messages().join(QString()).contains(QStringLiteral("Erro no filtro!")));
    EXPECT_EQ(list.ULTIMA_CONDICAO_EXTRA, QString());
    EXPECT_EQ(list.Q_Banco->sql().text(), sqlBefore);
    EXPECT_TRUE(list.Q_Banco->active());
}

// ---- Title sort ------------------------------------------------------------------------------

TEST_F(EntryGrid2Filter, ThreeTitleClicksAlternateWithOneMarkerAndOneOrderLine)
{
    BancoList list;
    show(list);
    // The principal statement ends with a line break, which is why the closing bracket starts a
    // line of its own.
    const QStringList wrapped{"SELECT * FROM (SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO", "ORDER BY NOME", ") X",
                              kMarker};
    const QString asc = QStringLiteral("ORDER BY \"CODIGO_BANCO\" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral("ORDER BY \"CODIGO_BANCO\" DESC /* ORDER DESC */");
    struct Click {
        const QString& orderLine;
        int firstCode;
    };
    // The direction is read back from the previous order line: ascending puts code 1 first,
    // descending 748, and a third click returns to ascending.
    const Click clicks[] = {{asc, 1}, {desc, 748}, {asc, 1}};
    for (const Click& click : clicks) {
        clickTitle(*list.DBGrid1, 0);
        EXPECT_EQ(lines(*list.Q_Banco), QStringList(wrapped) << click.orderLine);
        // A repeated click must swap the order line only. Wrapping the statement again would add a
        // second marker and one more subquery per click.
        EXPECT_EQ(list.Q_Banco->sql().text().count(kMarker), 1);
        ASSERT_TRUE(list.Q_Banco->active());
        EXPECT_EQ(list.Q_Banco->recNo(), 0);
        EXPECT_EQ(list.Q_Banco->fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(), click.firstCode);
    }
    // The last of the three clicks was ascending, which is remembered as the bare column name,
    // with no direction after it.
    EXPECT_EQ(framework::fromCommaText(list.ULTIMO_ORDER_BY_Filtro), QStringList{"CODIGO_BANCO"});
    EXPECT_EQ(list.GetSQLPrincipal(), test_support::kBancos) << "a later filter starts from the principal statement";

    // A different column starts ascending and replaces the remembered order rather than being
    // appended to it.
    clickTitle(*list.DBGrid1, 1);
    EXPECT_EQ(lines(*list.Q_Banco), QStringList(wrapped) << QStringLiteral("ORDER BY \"NOME\" ASC /* ORDER ASC */"));
    EXPECT_EQ(framework::fromCommaText(list.ULTIMO_ORDER_BY_Filtro), QStringList{"NOME"});
    EXPECT_TRUE(nested.empty());
}

TEST_F(EntryGrid2Filter, TitleClickAfterAFilterCutsAtTheFirstMarker)
{
    BancoList list;
    show(list);
    filterThroughDialog(list, [](TF_FiltroGlobal& builder) {
        builder.MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO > 100"));
        builder.ListFieldOrder->setCurrentRow(1); // NOME
        QTest::mouseClick(builder.addOrderButton, Qt::LeftButton);
    });
    const QString filtered = list.Q_Banco->sql().text();
    // Everything before the marker, including the filter's condition, must survive the click
    // unchanged.
    const QString kept = filtered.left(filtered.indexOf(kMarker));

    clickTitle(*list.DBGrid1, 0);
    // The statement already has a marker, so it is not wrapped again. The sort by NOME chosen in
    // the builder is cut off with the rest of the tail.
    EXPECT_EQ(list.Q_Banco->sql().text(),
              kept + QStringLiteral("\r\n") + kMarker + QStringLiteral("\r\nORDER BY \"CODIGO_BANCO\" ASC /* ORDER ASC */\r\n"));
    EXPECT_EQ(names(*list.Q_Banco), (QStringList{"Caixa Econômica Federal", "Bradesco", "Itaú Unibanco", "Sicredi"}));
    EXPECT_EQ(framework::fromCommaText(list.ULTIMO_ORDER_BY_Filtro), QStringList{"CODIGO_BANCO"});

    // The remembered order goes back to the builder as its sort order.
    const Handed handed = filterThroughDialog(list, [](TF_FiltroGlobal&) {});
    EXPECT_EQ(framework::fromCommaText(handed.order), QStringList{"CODIGO_BANCO"});
}

TEST_F(EntryGrid2Filter, TitleSortOfAnotherQueryLeavesTheRememberedOrder)
{
    BancoList list;
    // A second query in the same window, with its own grid bound to the title click. The click
    // must sort this query while the remembered order, which belongs to the filtered Q_Banco,
    // stays empty.
    auto* other = new db::Query(&list, session::kDatabaseName);
    other->setSql(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO\r\n"));
    auto* source = new ui::DataSource(&list, other);
    auto* grid = new ui::DataGrid(ui::GridFlavour::TableView, list.clientArea());
    grid->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200}});
    grid->setDataSource(source);
    list.clientLayout()->addWidget(grid);
    list.bindTitleClick(*grid);
    show(list);
    other->open();

    clickTitle(*grid, 0);
    EXPECT_EQ(lines(*other).last(), QStringLiteral("ORDER BY \"NOME\" ASC /* ORDER ASC */"));
    EXPECT_EQ(list.ULTIMO_ORDER_BY_Filtro, QString()) << "not the filtered query";
}

// The routine fails when the test says so, from C++: the embedded engine only.
TEST_F(EntryGrid2Filter, EmbeddedFailingReopenAfterATitleClickKeepsTheRememberedOrder)
{
    // Declared before the list because the routine holds a reference to it. While it is false the
    // routine returns 1, the WHERE holds for every row and the list opens normally.
    bool failing = false;
    norva::test_support::defineTestRoutine(*session.host.connection, QStringLiteral("NORVA.PKG_TESTE.DISPONIVEL"), 0, [&](auto&, const auto&) {
        if (failing)
            throw db::DatabaseError(QStringLiteral("ORA-20998: indisponível"));
        return db::Value(1);
    });
    BancoList list(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO WHERE NORVA.PKG_TESTE.DISPONIVEL = 1\r\n"));
    show(list);
    // A column other than the one clicked below, so an order overwritten too early would show.
    list.ULTIMO_ORDER_BY_Filtro = QStringLiteral("NOME");
    failing = true;

    clickTitle(*list.DBGrid1, 0);

    EXPECT_EQ(nested, std::vector<QString>{"F_Erro"});
    EXPECT_FALSE(list.Q_Banco->active());
    // The statement is rewritten before the reopen, but the order is remembered only once the
    // reopen succeeds. After a failure the two differ: the text sorts by CODIGO_BANCO, the memory
    // still says NOME.
    EXPECT_EQ(lines(*list.Q_Banco).last(), QStringLiteral("ORDER BY \"CODIGO_BANCO\" ASC /* ORDER ASC */"));
    EXPECT_EQ(list.ULTIMO_ORDER_BY_Filtro, QStringLiteral("NOME"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One call of titleSortedStatement and its exact result. The name becomes the suffix of the test's
// name, so it must be unique and free of spaces and punctuation.
struct SortCase {
    const char* name;
    const char* statement;
    const char* field;
    const char* expected;
};

class TitleSortedStatement : public ::testing::TestWithParam<SortCase> {};

// Checks the rewriting on text alone, with no window or database, so the statements need not refer
// to real tables.
TEST_P(TitleSortedStatement, Text)
{
    const SortCase& c = GetParam();
    EXPECT_EQ(framework::titleSortedStatement(QString::fromUtf8(c.statement), QString::fromUtf8(c.field)),
              QString::fromUtf8(c.expected));
}

// A statement without the marker is wrapped, even if it has an ORDER BY; one with it is cut at the
// first marker. A line break goes before the marker only if the kept text lacks one:
// CutAtTheFirstMarker gains it, SecondClickDescends does not get a second. A quote inside a field
// name is doubled, so X"Y becomes "X""Y".
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleSortedStatement,
    ::testing::Values(
        SortCase{"WrappedOnce", "SELECT A FROM T\r\nORDER BY A\r\n", "A",
                 "SELECT * FROM (SELECT A FROM T\r\nORDER BY A\r\n) X\r\n/* Clausula ORDER BY */\r\n"
                 "ORDER BY \"A\" ASC /* ORDER ASC */\r\n"},
        SortCase{"SecondClickDescends",
                 "SELECT * FROM (SELECT A FROM T\r\n) X\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\" ASC /* ORDER ASC */\r\n",
                 "A",
                 "SELECT * FROM (SELECT A FROM T\r\n) X\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\" DESC /* ORDER DESC */\r\n"},
        SortCase{"OtherColumnAscends",
                 "SELECT * FROM (SELECT A, B FROM T\r\n) X\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\" ASC /* ORDER ASC */\r\n",
                 "B",
                 "SELECT * FROM (SELECT A, B FROM T\r\n) X\r\n/* Clausula ORDER BY */\r\nORDER BY \"B\" ASC /* ORDER ASC */\r\n"},
        SortCase{"CutAtTheFirstMarker",
                 "SELECT A FROM T/* Clausula ORDER BY */ order by A\r\n/* Clausula ORDER BY */\r\nORDER BY B\r\n", "A",
                 "SELECT A FROM T\r\n/* Clausula ORDER BY */\r\nORDER BY \"A\" ASC /* ORDER ASC */\r\n"},
        SortCase{"QuoteInsideTheName", "SELECT 1 \"X\"\"Y\" FROM DUAL\r\n", "X\"Y",
                 "SELECT * FROM (SELECT 1 \"X\"\"Y\" FROM DUAL\r\n) X\r\n/* Clausula ORDER BY */\r\n"
                 "ORDER BY \"X\"\"Y\" ASC /* ORDER ASC */\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A filtered list says so: the criterion and the rows left, under the list,
// with a button that shows every row again; new rows never seem to vanish.
TEST_F(EntryGrid2Filter, AFilterOnIsShownWithItsRowsAndCanBeCleared)
{
    BancoList list;
    show(list);
    EXPECT_FALSE(list.filterBar->isVisible()) << "no filter, no line";

    // The line break in the criterion must come out as a space, since the status shows it on one
    // line. Three banks lie between 100 and 700; Sicredi (748) and Banco do Brasil (1) fall
    // outside.
    filterThroughDialog(list, criterion(QStringLiteral("CODIGO_BANCO > 100\nAND CODIGO_BANCO < 700")));
    EXPECT_TRUE(list.filterBar->isVisible());
    EXPECT_EQ(list.filterStatus->fullText(),
              QStringLiteral("Filtro: CODIGO_BANCO > 100 AND CODIGO_BANCO < 700 (3 registros)"));
    EXPECT_TRUE(list.clearFilterButton->isVisible());

    // The count follows the rows: one more bank that the filter keeps.
    otherSession()->execute(QStringLiteral("INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (422, 'Safra')"));
    // The row came from another session, so the query has to be reopened to fetch it. The count
    // must follow this plain reopen, without a new pass through the filter dialog.
    list.Q_Banco->close();
    list.Q_Banco->open();
    EXPECT_EQ(list.filterStatus->fullText(),
              QStringLiteral("Filtro: CODIGO_BANCO > 100 AND CODIGO_BANCO < 700 (4 registros)"));

    QTest::mouseClick(list.clearFilterButton, Qt::LeftButton);
    EXPECT_FALSE(list.filterBar->isVisible());
    EXPECT_TRUE(list.GetCriterioFiltro().isEmpty());
    // The five demo banks plus the one inserted above.
    EXPECT_EQ(list.Q_Banco->recordCount(), 6) << "every bank again";
    EXPECT_TRUE(errorShown().isEmpty()) << errorShown().toStdString();
}

// A condition the window applied itself is shown but is not the user's to
// clear.
TEST_F(EntryGrid2Filter, AnExtraConditionIsShownWithoutAClearButton)
{
    BancoList list;
    show(list);
    // Applied without the dialog, so the user's criterion is empty and the status shows the extra
    // condition alone. It excludes one of the five banks, leaving 4.
    list.AplicaFiltro(QStringLiteral("CODIGO_BANCO <> 1"));
    EXPECT_TRUE(list.filterBar->isVisible());
    EXPECT_EQ(list.filterStatus->fullText(), QStringLiteral("Filtro: CODIGO_BANCO <> 1 (4 registros)"));
    EXPECT_FALSE(list.clearFilterButton->isVisible());
}

} // namespace
