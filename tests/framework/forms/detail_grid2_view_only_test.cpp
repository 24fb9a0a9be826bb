// View-only mode of the record editor: what the lock takes (by exact class),
// how long it lasts, what each entry operation gives back, and a window with
// more lockable controls than the suite's table once held.

#include "detail_grid2_fixture.h"

#include "platform/ui/window/tool_buttons.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace norva;
using test_support::BancoEditor;
using test_support::DetailGrid2Fixture;
using test_support::typeInto;

namespace {

// Derived classes: the lock leaves them alone, whatever their meta-object.
class OwnButton : public QToolButton {
public:
    using QToolButton::QToolButton;
};

class OwnGrid : public ui::DataGrid {
public:
    explicit OwnGrid(QWidget* parent) : ui::DataGrid(ui::GridFlavour::DataGrid, parent) {}
};

class DetailGrid2ViewOnly : public DetailGrid2Fixture {
protected:
    DetailGrid2ViewOnly()
    {
        extra = ui::addToolButton(*editor->ToolBar1, QStringLiteral("B_Extra"), QSize(76, 26));
        ui::setToolButtonText(*extra, QStringLiteral("E&xtra"), QString());
        extra->setEnabled(false); // the window's own state, to be given back as it was
        own = new OwnButton(editor->ToolBar1);
        own->setObjectName(QStringLiteral("B_Own"));
        ownGrid = new OwnGrid(editor->clientArea());
        ownGrid->setReadOnly(false);
        ownGrid->hide();
        widgetEntry = new QWidgetAction(editor->PopupMenu2);
        editor->PopupMenu2->addAction(widgetEntry);
        editor->DBGrid1->setReadOnly(false);
    }

    // Everything the lock takes, with the state the window gave it.
    void expectLocked(const char* when)
    {
        SCOPED_TRACE(when);
        for (QToolButton* button : {editor->B_Novo, editor->B_Grava, extra})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        for (QAction* entry : {editor->Novo1, editor->Grava1, editor->N1, editor->Adiciona1, editor->Modifica1,
                               editor->Exclui1})
            EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
        EXPECT_TRUE(editor->DBGrid1->isReadOnly());
        EXPECT_FALSE(editor->showHandlerAttached());
        expectSpared();
    }

    void expectUnlocked(const char* when)
    {
        SCOPED_TRACE(when);
        for (QToolButton* button : {editor->B_Novo, editor->B_Grava})
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_FALSE(extra->isEnabled()) << "back to the window's own state, not simply enabled";
        for (QAction* entry : {editor->Novo1, editor->Grava1, editor->N1, editor->Adiciona1})
            EXPECT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
        EXPECT_FALSE(editor->DBGrid1->isReadOnly());
        EXPECT_EQ(editor->SavedObjectsCount(), 0);
        expectSpared();
    }

    void expectSpared()
    {
        EXPECT_TRUE(editor->B_Sair->isEnabled());
        EXPECT_TRUE(editor->Sair1->isEnabled());
        EXPECT_TRUE(own->isEnabled());
        EXPECT_TRUE(widgetEntry->isEnabled());
        EXPECT_FALSE(ownGrid->isReadOnly());
    }

    QToolButton* extra;
    OwnButton* own;
    OwnGrid* ownGrid;
    QWidgetAction* widgetEntry;
};

TEST_F(DetailGrid2ViewOnly, LockOutlivesTheShowingUntilANewRecordRestoresIt)
{
    restrictUpdates();
    moveTo(1);

    // Viewing: everything locked, typing allowed but never saved or asked.
    onShow([&](BancoEditor& window) {
        EXPECT_TRUE(window.NO_Update);
        expectLocked("while viewing");
        // Buttons and menu entries of the tool bar, its menus and the grid.
        EXPECT_EQ(window.SavedObjectsCount(), 1 + 3 + 3 + 3 + 1);
        typeInto(*window.DBEdit2, QStringLiteral("Digitado"));
        QTest::keyClick(window.DBEdit2, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(window.isVisible()) << "Ctrl+S is locked too";
        QTest::keyClick(window.DBEdit2, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    editor->AlteraRegistro(*banks);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_FALSE(banks->editing());
    EXPECT_FALSE(banks->updatesPending());
    EXPECT_EQ(field("NOME"), QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(editor->shows, 1);
    expectLocked("after the view closed");

    // ConsultaRegistro: the show handler stays detached; its four controls
    // come back when it closes, the rest stays locked.
    onShow([&](BancoEditor& window) {
        EXPECT_FALSE(window.B_Grava->isEnabled());
        EXPECT_FALSE(window.Novo1->isEnabled());
    });
    editor->ConsultaRegistro(*banks);
    EXPECT_EQ(editor->shows, 1);
    EXPECT_TRUE(editor->B_Grava->isEnabled());
    EXPECT_TRUE(editor->Novo1->isEnabled());
    EXPECT_FALSE(editor->N1->isEnabled());
    EXPECT_TRUE(editor->DBGrid1->isReadOnly());

    // Viewing again: the show handler is attached again and the window is
    // locked over the earlier lock.
    onShow([&](BancoEditor&) { expectLocked("viewing again"); });
    editor->AlteraRegistro(*banks);
    EXPECT_EQ(editor->shows, 2);

    // A new record gives every control back its state from before the first
    // lock, and runs the show handler.
    grantUpdates();
    onShow([&](BancoEditor& window) {
        EXPECT_FALSE(window.NO_Update);
        expectUnlocked("new record");
        EXPECT_EQ(window.shows, 3);
    });
    editor->NovoRegistro(*banks);
    expectUnlocked("after the new record");
}

TEST_F(DetailGrid2ViewOnly, AlteringWithTheRightLocksNothing)
{
    moveTo(1);
    onShow([&](BancoEditor& window) {
        EXPECT_FALSE(window.NO_Update);
        EXPECT_EQ(window.SavedObjectsCount(), 0);
        EXPECT_TRUE(window.B_Grava->isEnabled());
        EXPECT_FALSE(window.DBGrid1->isReadOnly());
    });
    editor->AlteraRegistro(*banks);
}

TEST_F(DetailGrid2ViewOnly, ConsultaRegistroReenablesItsFourControlsWhateverTheyWere)
{
    editor->B_Grava->setEnabled(false);
    editor->Novo1->setEnabled(false);
    moveTo(1);
    onShow([&](BancoEditor& window) {
        for (QToolButton* button : {window.B_Grava, window.B_Novo})
            EXPECT_FALSE(button->isEnabled());
        for (QAction* entry : {window.Grava1, window.Novo1})
            EXPECT_FALSE(entry->isEnabled());
        EXPECT_EQ(banks->state(), db::Query::State::Browse) << "the record is only looked at";
        EXPECT_EQ(window.shows, 1);
    });
    editor->ConsultaRegistro(*banks);
    for (QToolButton* button : {editor->B_Grava, editor->B_Novo})
        EXPECT_TRUE(button->isEnabled());
    for (QAction* entry : {editor->Grava1, editor->Novo1})
        EXPECT_TRUE(entry->isEnabled());
}

TEST_F(DetailGrid2ViewOnly, MoreThan512LockableControlsAreAllLockedAndRestored)
{
    constexpr int kButtons = 600;
    constexpr int kEntries = 40;
    auto* panel = new QWidget(editor->clientArea());
    panel->hide();
    std::vector<QToolButton*> buttons;
    for (int i = 0; i < kButtons; ++i)
        buttons.push_back(new QToolButton(panel));
    auto* menu = new QMenu(editor);
    std::vector<QAction*> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back(menu->addAction(QStringLiteral("Entrada %1").arg(i)));
    buttons.back()->setEnabled(false);

    restrictUpdates();
    moveTo(1);
    onShow([&](BancoEditor& window) {
        EXPECT_EQ(window.SavedObjectsCount(), 1 + 3 + 3 + 3 + 1 + kButtons + kEntries);
        EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](QToolButton* b) { return b->isEnabled(); }), 0);
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](QAction* a) { return a->isEnabled(); }), 0);
        expectLocked("many controls");
    });
    editor->AlteraRegistro(*banks);

    grantUpdates();
    onShow([&](BancoEditor&) { expectUnlocked("many controls"); });
    editor->NovoRegistro(*banks);
    EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](QToolButton* b) { return b->isEnabled(); }),
              kButtons - 1);
    EXPECT_FALSE(buttons.back()->isEnabled());
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](QAction* a) { return a->isEnabled(); }), kEntries);
}

} // namespace
