// The grid over a query: rows and columns as the query and the column list
// say, the current row following the query both ways, title clicks, the
// row-count footer and the band strip of a banded view.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"
#include "platform/db/update_sql.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/query_table_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace norva;
using norva::db::Value;

namespace {

// Runs a grid against a real query over a five-row scratch table. The fixture chains the parts:
// connection, adopted database, query, data source, grid. Each test then moves one end, the query
// or the grid, and reads the other, mostly through the model's cells and signals. Tests that
// change the SQL or the caching mode close the query first and open it again. The footer suite
// reuses the fixture with parameters, while the band test builds a grid of its own with no query
// behind it.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"),
                                                              {QStringLiteral("NORVA_FIN")});
        connection->execute(QStringLiteral(
            "CREATE TABLE NORVA_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE)"));
        // Row n of the grid holds id n + 1 as long as the query orders by id: row 2 is ITEM 3,
        // with VALOR 4.5 and the date 3 March. The id doubles as the day of the month, so the row
        // count cannot pass 31.
        for (int id = 1; id <= rows; ++id) {
            connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.ITEM VALUES (:id, :nome, :valor, :data)"),
                                {Value(id), Value(QStringLiteral("ITEM %1").arg(id)), Value(id * 1.5),
                                 Value(QDateTime(QDate(2024, 3, id), QTime(0, 0)))});
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        // The database works on the connection's own handle, so rows a test inserts through the
        // connection are there for the query. The query is given only the name Data_Base, which
        // has to match the name used here.
        database->adoptHandle(connection->handle());
        query = new db::Query(&window, QStringLiteral("Data_Base"));
        query->setSql(QStringLiteral("select * from norva_fin.item order by id"));
        query->open();
        source = new ui::DataSource(&window, query);
        grid = new ui::DataGrid(ui::GridFlavour::DataGrid, &window);
        // Cells are addressed by position in this list, not in the table: column 2 is DATA,
        // although VALOR stands third in the table. VALOR is left out so that a later test can add
        // it.
        grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Código"), 50, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("NOME"), QStringLiteral("Nome"), 120},
                          {QStringLiteral("DATA"), QStringLiteral("Data"), 80}});
        grid->setDataSource(source);
        grid->resize(400, 300);
    }

    // Takes a zero-based row and the grid's column position, and gives the text as displayed, with
    // the model's formatting already applied.
    QString cell(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }

    static constexpr int rows = 5;
    // The order of these members matters, since they are destroyed from the bottom up: the window
    // goes first and takes its children with it, then the database that borrowed the handle, then
    // the connection that lent it, and last the directory.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;
    QWidget window;
    db::Query* query = nullptr;
    ui::DataSource* source = nullptr;
    ui::DataGrid* grid = nullptr;
};

TEST_F(DataGridTest, ShowsTheRowsWithColumnSettings)
{
    ASSERT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(cell(0, 1), QStringLiteral("ITEM 1"));
    // Row 2 is id 3. The stored midnight is left out of the text.
    EXPECT_EQ(cell(2, 2), QStringLiteral("03/03/2024"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(grid->columnWidth(1), 120);
    // The column was set up with vertical bits as well, so the mask leaves only the horizontal
    // part to compare.
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    grid->setColumnVisible(1, false);
    EXPECT_TRUE(grid->isColumnHidden(1));
}

TEST_F(DataGridTest, CurrentRowFollowsTheQueryAndTheOtherWayRound)
{
    // Record numbers count from zero here, as grid rows do, so 3 is the fourth record and needs no
    // conversion.
    query->setRecNo(3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    grid->setCurrentIndex(grid->model()->index(1, 1));
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ITEM 2"));
}

TEST_F(DataGridTest, FollowsEditsAndReopeningWithOtherColumns)
{
    // The query is closed while the caching mode changes; the edit below then stays in memory and
    // never alters the table the later part reads.
    query->close();
    query->setCachedUpdates(true);
    query->open();
    query->setRecNo(0);
    query->edit();
    // Nothing is posted, so the cell can only be showing the pending edit, and cancel brings back
    // the stored name.
    query->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("MUDADO"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("MUDADO")) << "the edit buffer shows";
    query->cancel();
    EXPECT_EQ(cell(0, 1), QStringLiteral("ITEM 1"));

    query->close();
    // The fields now come in the reverse order and the ids descend. Grid column 0 must still show
    // ID, so its first cell reads 2; going by field position it would show a date.
    query->setSql(QStringLiteral("select data, nome, id from norva_fin.item where id <= 2 order by id desc"));
    query->open();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("2")) << "columns are found by name again";
    EXPECT_EQ(cell(0, 1), QStringLiteral("ITEM 2"));

    query->close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

// Each change of the query reaches the view as the matching model signal:
// a keystroke repaints its row, a move repaints nothing, a post of a new
// row inserts one row; only opening resets the model.
TEST_F(DataGridTest, ChangesReachTheViewRowByRowWithoutAReset)
{
    query->close();
    query->setCachedUpdates(true);
    db::UpdateSql update;
    query->setUpdateObject(&update);
    query->open();
    QAbstractItemModel* model = grid->model();
    // The spies are attached after the open, so the reset that opening causes is not in their
    // counts.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(model, &QAbstractItemModel::rowsRemoved);

    query->setRecNo(2);
    query->next();
    EXPECT_EQ(changes.count(), 0) << "a move shows nothing new";
    EXPECT_EQ(grid->currentIndex().row(), 3);

    query->edit();
    query->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DIGITADO"));
    ASSERT_EQ(changes.count(), 1);
    // The signal carries the top left and bottom right cells. Both in row 3 means that just the
    // edited row is repainted.
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 3);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 3);
    EXPECT_EQ(cell(3, 1), QStringLiteral("DIGITADO"));
    query->post();

    // Inserting while on record 1 puts the new row in that place: NOVO becomes row 1 and ITEM 2
    // moves down to row 2.
    query->setRecNo(1);
    query->insert();
    query->fieldByName(QStringLiteral("ID")).setAsInteger(77);
    query->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NOVO"));
    EXPECT_EQ(inserts.count(), 0) << "a row shows once it is posted";
    query->post();
    ASSERT_EQ(inserts.count(), 1);
    // The arguments are parent, first and last, so index 1 is the first inserted row.
    EXPECT_EQ(inserts.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model->rowCount(), rows + 1);
    EXPECT_EQ(cell(1, 1), QStringLiteral("NOVO"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("ITEM 2"));
    EXPECT_EQ(grid->currentIndex().row(), 1);

    // Six rows drop back to five, and NOVO moves up from row 1 to row 0.
    query->setRecNo(0);
    query->remove();
    ASSERT_EQ(removes.count(), 1);
    EXPECT_EQ(removes.at(0).at(1).toInt(), 0);
    EXPECT_EQ(model->rowCount(), rows);
    EXPECT_EQ(cell(0, 1), QStringLiteral("NOVO"));
    EXPECT_EQ(resets.count(), 0);

    // The edit, the insert and the delete are all still cached and go together. Row 3 reads ITEM 4
    // again where DIGITADO had been typed, and the single reset stands for all of it.
    query->cancelUpdates();
    EXPECT_EQ(resets.count(), 1) << "dropping the cache changes every row";
    EXPECT_EQ(model->rowCount(), rows);
    EXPECT_EQ(cell(3, 1), QStringLiteral("ITEM 4"));
}

// Deleting the current row of a cached query leaves the grid and the query
// on the same row, wherever the row was: removing a row must not move the
// query through the view to a row it no longer has.
TEST_F(DataGridTest, DeletingTheCurrentRowKeepsGridAndQueryTogether)
{
    // Every position is tried, first and last included. The cancelUpdates at the end of a turn
    // discards the deletion, so each turn starts with five rows again.
    for (int deleted = 0; deleted < rows; ++deleted) {
        SCOPED_TRACE(deleted);
        query->close();
        query->setCachedUpdates(true);
        query->open();
        window.show();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(deleted, 1));
        ASSERT_EQ(query->recNo(), deleted);

        ASSERT_NO_THROW(query->remove());
        ASSERT_EQ(grid->model()->rowCount(), rows - 1);
        // The row after the deleted one moves up into its place, except at the end, where the new
        // last row is taken. With five rows, deleting row 2 stays on 2, and deleting row 4 gives
        // min(4, 3) = 3.
        const int expected = std::min(deleted, rows - 2);
        EXPECT_EQ(query->recNo(), expected);
        EXPECT_EQ(grid->currentIndex().row(), expected);
        EXPECT_EQ(query->fieldByName(QStringLiteral("NOME")).asString(), cell(expected, 1));
        query->cancelUpdates();
    }
}

TEST_F(DataGridTest, ColumnSettingsLiveInTheModel)
{
    auto* model = grid->tableModel();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, ui::QueryTableModel::WidthRole).toInt(), 120);
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, ui::QueryTableModel::VisibleRole).toBool());
    grid->setColumnVisible(1, false);
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, ui::QueryTableModel::VisibleRole).toBool());
    EXPECT_TRUE(grid->isColumnHidden(1));
    // This goes from model to view, the opposite way from the setColumnVisible call above, which
    // starts at the grid and must show up in the model.
    model->setColumnWidth(2, 150);
    EXPECT_EQ(grid->columnWidth(2), 150) << "the view applies what the model holds";
    EXPECT_EQ(grid->column(2).width, 150);

    // Widths and visibility survive the reset of a re-open.
    query->close();
    query->open();
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(2), 150);

    // The new column lands after the existing three, so its index is 3. The model counts four
    // columns although column 1 is hidden. Row 1 is id 2, whose VALOR is 2 * 1.5, shown as 3
    // without decimals.
    const int added = grid->addColumn({QStringLiteral("VALOR"), QStringLiteral("Valor"), 70, Qt::AlignRight});
    EXPECT_EQ(added, 3);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(grid->columnWidth(3), 70);
    EXPECT_EQ(cell(1, 3), QStringLiteral("3"));
}

TEST_F(DataGridTest, TitleClickReportsTheColumn)
{
    // The window is shown first because the click position is computed from the header's laid-out
    // sections.
    window.show();
    QSignalSpy clicks(grid, &ui::DataGrid::titleClicked);
    QHeaderView* header = grid->horizontalHeader();
    // The click goes to the viewport, where a header view receives its mouse events, 5 pixels
    // inside the left edge of section 1 and halfway down.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
}

// One footer format with the text it should give; extraRows come on top of the five rows the
// fixture inserts.
struct FooterCase {
    const char* format;
    int extraRows;
    const char* expected;
};

class GridFooter : public DataGridTest, public ::testing::WithParamInterface<FooterCase> {};

TEST_P(GridFooter, CountsTheRowsInTheFormat)
{
    // Ids start at 100 to stay clear of the fixture's 1 to 5, since ID is the primary key. The
    // open query does not have these rows yet, hence the close and open below.
    for (int id = 100; id < 100 + GetParam().extraRows; ++id)
        connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.ITEM (ID) VALUES (:id)"), {Value(id)});
    query->close();
    query->open();
    grid->setFooterCountFormat(QString::fromUtf8(GetParam().format));
    // A child widget counts as visible only once its window is shown, which the footer check below
    // depends on.
    window.show();
    EXPECT_EQ(grid->footerText(), QString::fromUtf8(GetParam().expected));
    auto* footer = grid->findChild<QLabel*>(QStringLiteral("Footer"));
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_GE(footer->geometry().top(), grid->viewport()->geometry().bottom()) << "under the rows, not over them";
}

// A comma before the 0 asks for thousands grouping, written with a dot: 5 + 1995 rows give 2.000.
// Without the comma the plain number replaces the 0, and the text around it is kept.
INSTANTIATE_TEST_SUITE_P(Formats, GridFooter,
                         ::testing::Values(FooterCase{"Total:,0", 0, "Total:5"},
                                           FooterCase{"Total:,0", 1995, "Total:2.000"},
                                           FooterCase{"Registros: 0", 0, "Registros: 5"}));

TEST_F(DataGridTest, FooterFollowsTheQuery)
{
    // The format is set once; closing and opening must each refresh the text by themselves. A
    // closed query counts as 0 rather than leaving the footer blank.
    grid->setFooterCountFormat(QStringLiteral("Total:,0"));
    query->close();
    EXPECT_EQ(grid->footerText(), QStringLiteral("Total:0"));
    query->setSql(QStringLiteral("select * from norva_fin.item where id = 1"));
    query->open();
    EXPECT_EQ(grid->footerText(), QStringLiteral("Total:1"));
}

TEST(DataGridBands, BandedViewShowsItsBandsAboveTheTitles)
{
    QWidget window;
    ui::DataGrid grid(ui::GridFlavour::BandedTableView, &window);
    // The last value of each column is the index of its band in the list given to setBands: A
    // belongs to Conta, B to Banco.
    grid.setColumns({{QStringLiteral("A"), QStringLiteral("A"), 60, Qt::AlignLeft, Qt::AlignLeft, true, 0},
                     {QStringLiteral("B"), QStringLiteral("B"), 60, Qt::AlignLeft, Qt::AlignLeft, true, 1}});
    grid.setBands({QStringLiteral("Conta"), QStringLiteral("Banco")});
    grid.resize(300, 200);
    window.show();
    QWidget* strip = grid.findChild<QWidget*>(QStringLiteral("BandStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    // Touching is allowed, overlapping is not: the strip has to end no lower than where the titles
    // begin.
    EXPECT_LE(strip->geometry().bottom(), grid.horizontalHeader()->geometry().top());
    EXPECT_GT(strip->height(), 0);
}

} // namespace
