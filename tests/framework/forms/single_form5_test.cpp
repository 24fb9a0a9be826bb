// The single-purpose window: closing by "&Sair" and Esc through the close
// query, and the Enter-key rule, driven through real widgets offscreen.

#include "framework/forms/single_form5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/data_grid.h"
#include "session/database_name.h"
#include "support/module_session.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace norva;
using framework::TF_Single_Form5;

namespace {

// A descendant whose close handling can refuse, as the record editors do.
class RefusingForm : public TF_Single_Form5 {
public:
    // Refuses by default, so a case that forgets to set it finds the window still open.
    bool allowClose = false;
    // Counts calls whatever the answer, so a close request that asks twice, or not at all, shows
    // up even when the window ends in the right state.
    int closeQueries = 0;

protected:
    bool FormCloseQuery() override
    {
        ++closeQueries;
        return allowClose;
    }
};

// One way of closing combined with one answer of the query. The name becomes the suffix of the
// test's name, so it has to be unique and hold only letters, digits and underscores.
struct CloseCase {
    const char* name;
    bool byEsc;
    bool allow;
};

class SingleFormClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SingleFormClose, SairAndEscGoThroughTheCloseQuery)
{
    // The form lives on the stack and owns the edit through its client area, so a refused close
    // leaves nothing to clean up.
    RefusingForm form;
    form.allowClose = GetParam().allow;
    // The edit holds the focus when Esc is pressed. The key therefore arrives at a child control
    // and still has to reach the form's close handling.
    auto* edit = new QLineEdit(form.clientArea());
    form.clientLayout()->addWidget(edit);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    // Keyboard focus and window shortcuts work in Qt only within the active window, so the test
    // stops here if activation fails instead of reporting a misleading close result.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    if (GetParam().byEsc)
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        QTest::mouseClick(form.B_Sair, Qt::LeftButton);

    // One request asks once, whichever way it came. With EscRefused the count is 1 and the window
    // stays visible; with SairClosed it is 1 and the window is gone.
    EXPECT_EQ(form.closeQueries, 1);
    EXPECT_EQ(form.isVisible(), !GetParam().allow);
}

INSTANTIATE_TEST_SUITE_P(Ways, SingleFormClose,
                         ::testing::Values(CloseCase{"SairClosed", false, true}, CloseCase{"SairRefused", false, false},
                                           CloseCase{"EscClosed", true, true}, CloseCase{"EscRefused", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleForm, ToolBarStripAndSairButtonLayout)
{
    TF_Single_Form5 form;
    form.show();
    EXPECT_EQ(form.Panel_ToolBar->height(), 37);
    EXPECT_EQ(form.ToolBar1->geometry().top(), 5);
    EXPECT_EQ(form.ToolBar1->height(), 30);
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(form.B_Sair->size(), QSize(65, 26));
    // The button's own x is relative to its parent widget, so its left edge is mapped into the
    // tool bar's coordinates before it is compared with the separator's right edge.
    EXPECT_EQ(form.B_Sair->mapTo(form.ToolBar1, QPoint(0, 0)).x(), form.Panel_Separator_1->width()
                                                                    + form.Panel_Separator_1->x());
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
}

class EnterRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ORDER BY keeps the rows in a fixed order, which the test that starts from a given
        // record relies on.
        query = new db::Query(&form, session::kDatabaseName);
        query->setSql(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE FROM NORVA_FIS.EMPRESA "
                                     "ORDER BY CODIGO_EMPRESA"));
        query->open();
        source = new ui::DataSource(&form, query);
        // The four controls are created in the order in which they are laid out. Qt's default tab
        // order follows creation, so first leads to grid, then memo, then last.
        first = new QLineEdit(form.clientArea());
        grid = new ui::DataGrid(ui::GridFlavour::DataGrid, form.clientArea());
        grid->setColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código")},
                          {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão social")},
                          {QStringLiteral("RAMO_ATIVIDADE"), QStringLiteral("Ramo")}});
        grid->setDataSource(source);
        memo = new QPlainTextEdit(form.clientArea());
        last = new QLineEdit(form.clientArea());
        // The list type is spelled out because the pointers have different types and a bare braced
        // list could not be deduced.
        for (QWidget* widget : std::initializer_list<QWidget*>{first, grid, memo, last})
            form.clientLayout()->addWidget(widget);
        form.show();
        QApplication::setActiveWindow(&form);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no key is sent to an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Declared before the form, so the form and its child widgets are destroyed while the session
    // still exists.
    test_support::ModuleSession session;
    TF_Single_Form5 form;
    db::Query* query = nullptr;
    ui::DataSource* source = nullptr;
    QLineEdit* first = nullptr;
    ui::DataGrid* grid = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* last = nullptr;
};

TEST_F(EnterRule, EnterInAnEditMovesToTheNextControl)
{
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(EnterRule, EnterInTheGridStepsColumnsAndWrapsToTheFirst)
{
    grid->setFocus();
    // Record numbers count from 0, so 1 is the second row, the same number that the grid's current
    // index reports below.
    query->setRecNo(1);
    grid->setSelectedColumn(1);
    // Return is the main key and Enter the one on the numeric pad; both must follow the rule. From
    // column 1 of 0 to 2 the first press gives 2, and the second wraps to 0 on the same row.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedColumn(), 2);
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(grid->selectedColumn(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 1) << "the row stays";
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the focus stays in the grid";
}

TEST_F(EnterRule, EnterInAMultiLineBoxStartsANewLine)
{
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("linha 1"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("linha 2"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    // The box keeps the key for itself, so the rule for single-line edits must not take the focus
    // away.
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

TEST_F(EnterRule, OtherKeysPassUnchanged)
{
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("abc"));
    EXPECT_EQ(first->text(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::focusWidget(), first);
}

} // namespace
