// TF_EntryGrid2 driven offscreen: the tool bar and its menu, the rights read
// at show (each flag, null and other values granting, a failing read), the
// short-cuts gated by the menu entries' state, printing, and the Enter key.

#include "entry_grid2_fixture.h"

#include "platform/db/errors.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace norva;
using test_support::BancoList;

namespace {

// Adds nothing to the shared fixture; it gives the plain tests their suite name, while the
// parameterised rights cases have a class of their own.
class EntryGrid2 : public test_support::EntryGrid2Fixture {};

TEST_F(EntryGrid2, ToolBarButtonsMenuAndWindow)
{
    // The base window carries its own title, which BancoList replaces in its constructor.
    EXPECT_EQ(framework::TF_EntryGrid2().windowTitle(), QStringLiteral("F_EntryGrid2"));
    BancoList list;
    show(list);

    struct Expected {
        QWidget* widget;
        // The position when every captioned button is exactly 67 wide and every separator 8:
        // B_Filtro follows ToolButton5 at 201 + 8 = 209.
        int left;
        // Null marks a separator, which is checked for position and width only.
        const char* caption;
        const char* hint;
    };
    const Expected buttons[] = {
        {list.B_Novo, 0, "&Novo", "Cria um novo registro"},
        {list.B_Altera, 67, "&Altera", "Altera o registro corrente"},
        {list.B_Exclui, 134, "&Exclui", "Exclui o registro corrente"},
        {list.ToolButton5, 201, nullptr, nullptr},
        {list.B_Filtro, 209, "&Filtro", "Filtra os dados"},
        {list.B_Print, 276, "&Imprime", "Imprime relatório de conferência"},
        {list.ToolButton6, 343, nullptr, nullptr},
        {list.B_Sair, 351, "&Sair", "Fechar a tela"},
    };
    // A caption that needs more than 67 pixels widens its button (rather
    // than being cut) and moves the later ones by as much.
    int widened = 0;
    // The order must be left to right, because widened sums the extra width of the buttons already
    // passed. If B_Exclui were 70 wide, ToolButton5 would be expected at 204 and B_Filtro at 212.
    for (const Expected& e : buttons) {
        const QString name = e.widget->objectName();
        EXPECT_EQ(e.widget->mapTo(list.ToolBar1, QPoint(0, 0)).x(), e.left + widened) << name.toStdString();
        if (!e.caption) {
            EXPECT_EQ(e.widget->width(), 8) << name.toStdString();
            continue;
        }
        // Separators have left the loop by now, so the cast meets only the captioned entries,
        // which are tool buttons.
        auto* button = static_cast<QToolButton*>(e.widget);
        EXPECT_EQ(button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(e.hint));
        EXPECT_EQ(button->height(), 26) << name.toStdString();
        EXPECT_GE(button->width(), 67) << name.toStdString();
        EXPECT_TRUE(button->font().bold());
        widened += button->width() - 67;
    }
    // These two must fit in 67 pixels; the Rights test relies on that when it takes a wider
    // B_Altera as the sign of "&Visualiza".
    EXPECT_EQ(list.B_Novo->width(), 67);
    EXPECT_EQ(list.B_Altera->width(), 67);
    EXPECT_FALSE(list.B_Print->isEnabled()) << "printing is the derived window's choice";
    EXPECT_EQ(list.Panel_ToolBar->height(), 37);
    EXPECT_EQ(list.ToolBar1->geometry().top(), 5);
    EXPECT_EQ(list.size(), QSize(630, 341));
    EXPECT_TRUE(list.keyPreview());

    struct Entry {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    const Entry entries[] = {
        {list.Novo1, "&Novo", QKeySequence(Qt::Key_Insert)},
        {list.Altera1, "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return)},
        {list.Exclui1, "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {list.N1, "", QKeySequence()},
        {list.Filtro1, "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {list.Imprime1, "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {list.N2, "", QKeySequence()},
        {list.Sair1, "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {list.N3, "", QKeySequence()},
        {list.Permisses1, "Permissões", QKeySequence()},
    };
    const QList<QAction*> actions = list.PopupMenu1->actions();
    // Stops the test on a different count, since the loop below indexes the menu's actions by the
    // table's positions.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(entries)));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Compares pointers, so the member has to be the very action at this place in the menu,
        // not one that merely looks alike.
        EXPECT_EQ(actions[static_cast<qsizetype>(i)], entries[i].action);
        EXPECT_EQ(entries[i].action->text(), QString::fromUtf8(entries[i].caption));
        EXPECT_EQ(entries[i].action->shortcut(), entries[i].shortcut) << entries[i].caption;
        // An empty caption starts with the terminating zero, so a separator is expected exactly
        // for N1, N2 and N3.
        EXPECT_EQ(entries[i].action->isSeparator(), *entries[i].caption == 0);
    }
}

// The three package functions' answers and what the window makes of them.
struct RightsCase {
    const char* name;
    // What the three functions return; a default db::Value stands for null.
    db::Value noInsert, noUpdate, noDelete;
    bool novo, exclui;
    // A caption rather than a flag, because a missing update right renames the button and leaves
    // it enabled.
    const char* altera;
};

class Rights : public test_support::EntryGrid2Fixture, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(Rights, ReadAtShow)
{
    const RightsCase& c = GetParam();
    // The answers must be in place before show, which is when the window reads them.
    setRestriction("GET_NO_INSERT", c.noInsert);
    setRestriction("GET_NO_UPDATE", c.noUpdate);
    setRestriction("GET_NO_DELETE", c.noDelete);
    BancoList list;
    show(list);

    EXPECT_EQ(list.B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(list.Novo1->isEnabled(), c.novo);
    EXPECT_EQ(list.B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(list.Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(list.B_Altera->text(), QString::fromUtf8(c.altera));
    // Both sides are booleans: the button is wider than 67 exactly when updating is forbidden,
    // since only the longer "&Visualiza" needs more room.
    EXPECT_EQ(list.B_Altera->width() > 67, list.NO_Update);
    if (list.NO_Update) {
        EXPECT_GE(list.B_Altera->width(), list.B_Altera->sizeHint().width()) << "\"&Visualiza\" is not cut";
    }
    EXPECT_TRUE(list.B_Altera->isEnabled()) << "viewing stays allowed";
    EXPECT_TRUE(list.Altera1->isEnabled());
    // The window's flags say what is forbidden, the case says what is allowed, hence the negation.
    EXPECT_EQ(list.NO_Insert, !c.novo);
    EXPECT_EQ(list.NO_Update, QString::fromUtf8(c.altera) == QLatin1String("&Visualiza"));
    EXPECT_EQ(list.NO_Delete, !c.exclui);
    EXPECT_TRUE(list.MainTable->active()) << "opened after the rights";
    EXPECT_EQ(list.GetSQLPrincipal(), test_support::kBancos);
    EXPECT_TRUE(nested.empty());
}

// Only 1 restricts, as a number or as text; null, 2, -1 and 10 all grant. OneAsTextRestricts gives
// "1" for insert and delete but 0 for update, so both buttons are disabled and the caption stays
// "&Altera".
INSTANTIATE_TEST_SUITE_P(
    Flags, Rights,
    ::testing::Values(RightsCase{"AllGranted", db::Value(0), db::Value(0), db::Value(0), true, true, "&Altera"},
                      RightsCase{"NoInsert", db::Value(1), db::Value(0), db::Value(0), false, true, "&Altera"},
                      RightsCase{"NoUpdate", db::Value(0), db::Value(1), db::Value(0), true, true, "&Visualiza"},
                      RightsCase{"NoDelete", db::Value(0), db::Value(0), db::Value(1), true, false, "&Altera"},
                      RightsCase{"NullsGrant", db::Value(), db::Value(), db::Value(), true, true, "&Altera"},
                      RightsCase{"OtherValuesGrant", db::Value(2), db::Value(-1), db::Value(10), true, true, "&Altera"},
                      RightsCase{"OneAsTextRestricts", db::Value(QStringLiteral("1")), db::Value(0),
                                 db::Value(QStringLiteral("1")), false, false, "&Altera"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGrid2, RightsFromTheUsersRestrictionRow)
{
    // No function is replaced here, so the flags come from this row through the package itself.
    // NO_DELETE is NULL, which leaves B_Exclui enabled.
    execute(QStringLiteral("INSERT INTO NORVA.RESTRICAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                           "VALUES ('NORVA', 1, 1, NULL)"));
    BancoList list;
    show(list);
    EXPECT_FALSE(list.B_Novo->isEnabled());
    EXPECT_EQ(list.B_Altera->text(), QStringLiteral("&Visualiza"));
    EXPECT_TRUE(list.B_Exclui->isEnabled());
}

TEST_F(EntryGrid2, FailingRightsReadLeavesTheListClosed)
{
    // Called directly because setRestriction can only supply an answer, while this routine has to
    // fail with the given error text.
    norva::test_support::defineAnsweringRoutine(*session.host.connection, QStringLiteral("NORVA.PKG_NORVA.GET_NO_UPDATE"), 0,
                                                {}, QStringLiteral("ORA-06550: PKG_NORVA.GET_NO_UPDATE is invalid"));
    BancoList list;
    show(list);
    // The rights are read before MainTable is opened, so a failure there leaves the list empty and
    // shows one error window.
    EXPECT_FALSE(list.MainTable->active());
    EXPECT_EQ(nested, std::vector<QString>{"F_Erro"});
}

TEST_F(EntryGrid2, InsertKeyRunsNovoOnlyWhenTheEntryIsEnabled)
{
    for (const int restricted : {0, 1}) {
        setRestriction("GET_NO_INSERT", db::Value(restricted));
        // A new window for each pass starts novoClicks at 0 and reads the rights again.
        // Unrestricted, the key makes it 1 and the button 2; restricted, it stays 0.
        BancoList list;
        show(list);
        list.DBGrid1->setFocus();
        QTest::keyClick(list.DBGrid1, Qt::Key_Insert);
        EXPECT_EQ(list.novoClicks, restricted ? 0 : 1) << "NO_INSERT " << restricted;
        // The button is the derived window's: a disabled one does nothing.
        QTest::mouseClick(list.B_Novo, Qt::LeftButton);
        EXPECT_EQ(list.novoClicks, restricted ? 0 : 2);
    }
}

TEST_F(EntryGrid2, CtrlPRunsThePrintHandlerWhateverTheButton)
{
    BancoList list;
    show(list);
    ASSERT_FALSE(list.B_Print->isEnabled());

    // The short-cut belongs to the menu entry Imprime1, so the disabled B_Print does not hold it
    // back. printGrid is still null, and the handler copies that into Grid before calling the
    // base.
    QTest::keyClick(list.DBGrid1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(list.printClicks, 1);
    EXPECT_TRUE(nested.empty()) << "no grid member: nothing to preview";

    list.printGrid = list.DBGrid1;
    QString previewed;
    // Set before the key press, because the preview opens while that key is being handled.
    onShow([&](QDialog& window) { previewed = window.objectName(); });
    QTest::keyClick(list.DBGrid1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(list.printClicks, 2);
    EXPECT_EQ(previewed, QStringLiteral("PreviewWindow"));
    EXPECT_TRUE(nested.empty());
}

// Which member decides the listing: the TF_Listagem page has no report
// title, the TF_Listagem5 page's preview is titled "Visualização".
TEST_F(EntryGrid2, PrintTakesGridThenTableViewThenBandedView)
{
    BancoList list;
    auto* tableView = new ui::DataGrid(ui::GridFlavour::TableView, list.clientArea());
    tableView->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200}});
    tableView->setDataSource(list.DS_Banco);
    auto* bandedView = new ui::DataGrid(ui::GridFlavour::BandedTableView, list.clientArea());
    bandedView->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200}});
    bandedView->setDataSource(list.DS_Banco);
    show(list);

    const auto previewTitle = [&] {
        QString title;
        onShow([&](QDialog& window) { title = window.windowTitle(); });
        // The qualified call skips BancoList's override, which would overwrite Grid with the null
        // printGrid and spoil the last step.
        list.TF_EntryGrid2::B_PrintClick();
        pending = nullptr;
        return title;
    };
    // Members are filled from the lowest precedence up and never cleared, so each step adds a
    // competitor. With all three set, the changed title shows that Grid wins.
    list.cxGridBandTV = bandedView;
    EXPECT_EQ(previewTitle(), QStringLiteral("Visualização"));
    list.cxGridTV = tableView;
    EXPECT_EQ(previewTitle(), QStringLiteral("Visualização"));
    list.Grid = list.DBGrid1;
    EXPECT_EQ(previewTitle(), QStringLiteral("Visualização de impressão"));
    EXPECT_TRUE(nested.empty());
}

TEST_F(EntryGrid2, EnterMovesToTheNextControlEvenFromTheGrid)
{
    BancoList list;
    auto* edit = new QLineEdit(list.clientArea());
    list.clientLayout()->addWidget(edit);
    show(list);
    list.DBGrid1->setFocus();
    // Column and row are fixed beforehand so that a grid handling Enter itself, by moving either
    // way, would be noticed.
    list.DBGrid1->setSelectedColumn(0);
    const int row = list.MainTable->recNo();

    QTest::keyClick(list.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(list.DBGrid1->selectedColumn(), 0) << "the grid never saw the key";
    EXPECT_EQ(list.MainTable->recNo(), row);
}

TEST_F(EntryGrid2, SairClosesTheWindowAndDestroyClosesMainTable)
{
    // Held by pointer so that the test can destroy the window midway and look at what happened.
    auto list = std::make_unique<BancoList>();
    show(*list);
    QTest::mouseClick(list->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
    // Becomes null when the query is deleted, so it can be checked after the window is gone.
    QPointer<db::Query> query = list->Q_Banco;
    bool closedBeforeDeletion = false;
    QObject::connect(query, &db::Query::notice, [&](const db::RecordNotice& notice) {
        // Once true it stays true, whatever notices follow. The flag is declared outside the
        // window because the notice arrives during reset.
        closedBeforeDeletion = closedBeforeDeletion || notice.kind == db::RecordNotice::Kind::Closed;
    });
    list.reset();
    EXPECT_TRUE(closedBeforeDeletion);
    EXPECT_TRUE(query.isNull());
}

} // namespace
