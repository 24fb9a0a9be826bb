#include "detail_grid2.h"

#include "access_rights.h"
#include "detail_grid2_exit_handler.h"
#include "detail_grid2_grid_menu.h"
#include "global_form5.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "platform/ui/window/enter_key.h"
#include "platform/ui/window/tool_buttons.h"
#include "session/database_routines.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace norva::framework {

namespace {

constexpr QSize kButtonSize(76, 26);

// Rolls back and restores after a failed save or delete without letting a
// second failure hide the first one, which is the one the user must see.
template <typename Work>
void quietly(Work&& work)
{
    try {
        work();
    } catch (...) {
    }
}

// A sub-table menu's entry: its short-cut belongs to the grid the menu is
// attached to, never to the whole window.
QAction* addGridMenuEntry(QMenu& menu, const QString& objectName, const QKeySequence& shortcut)
{
    auto* action = new QAction(&menu);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    menu.addAction(action);
    return action;
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    setWindowTitle(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setBorder(Border::Sizeable);
    setClientSize(535, 245);
    setKeyPreview(true);
    auto* layout = TF_Global_Form5::buildFrame(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);

    buildToolBar();
    buildMenus();
    retranslateUi();
    FormCreate();
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::buildToolBar()
{
    B_Novo = ui::addToolButton(*ToolBar1, QStringLiteral("B_Novo"), kButtonSize, ui::Glyph::New);
    B_Grava = ui::addToolButton(*ToolBar1, QStringLiteral("B_Grava"), kButtonSize, ui::Glyph::Save);
    B_Sair = ui::addToolButton(*ToolBar1, QStringLiteral("B_Sair"), kButtonSize, ui::Glyph::Close);
    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_DetailGrid2::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = ui::addMenuEntry(*PopupMenu1, *this, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert));
    Grava1 = ui::addMenuEntry(*PopupMenu1, *this, QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = ui::addMenuSeparator(*PopupMenu1, QStringLiteral("N1"));
    Sair1 = ui::addMenuEntry(*PopupMenu1, *this, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    ui::connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    ui::connectGuarded(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = addGridMenuEntry(*PopupMenu2, QStringLiteral("Adiciona1"), QKeySequence(Qt::Key_Insert));
    Modifica1 = addGridMenuEntry(*PopupMenu2, QStringLiteral("Modifica1"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addGridMenuEntry(*PopupMenu2, QStringLiteral("Exclui1"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TF_DetailGrid2::retranslateUi()
{
    ui::Form::retranslateUi();
    ui::setToolButtonText(*B_Novo, tr("&Novo"), tr("Grava e insere um novo registro"));
    ui::setToolButtonText(*B_Grava, tr("&Grava"), tr("Grava e fecha a tela"));
    ui::setToolButtonText(*B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid2::FormCreate()
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    SavedObjects_.restore();
}

db::Query& TF_DetailGrid2::mainTable() const
{
    if (!MainTable)
        throw std::logic_error("The record editor has no query to work on");
    return *MainTable;
}

void TF_DetailGrid2::readRights()
{
    const AccessRights rights = readAccessRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// Shows the window modally; when it closes, an edit the user left in
// progress is cancelled, so the opener gets its query back in browse state.
void TF_DetailGrid2::runModal()
{
    ui::execModal(*this);
    if (MainTable && MainTable->editing())
        MainTable->cancel();
}

void TF_DetailGrid2::NovoRegistro(db::Query& table)
{
    readRights();
    viewOnly_ = false;
    if (!SavedObjects_.empty())
        showHandlerAttached_ = true;
    SavedObjects_.restore();
    MainTable = &table;
    SaveObjectsNow = false;
    Novo();
    runModal();
}

void TF_DetailGrid2::AlteraRegistro(db::Query& table)
{
    MainTable = &table;
    readRights();
    // Controls locked by an earlier view stay locked until NovoRegistro.
    showHandlerAttached_ = true;
    SaveObjectsNow = NO_Update;
    viewOnly_ = NO_Update;
    Altera();
    runModal();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& table)
{
    const QString description = recordDescription ? recordDescription(table) : QString();
    if (ui::prompts().question(tr("Deseja excluir registro?"), description, false) != ui::Answer::Yes)
        return;
    MainTable = &table;
    // The record the user chose, found again if the delete is refused:
    // cancelling brings it back, but its neighbour would be current.
    const std::optional<db::Query::Bookmark> chosen = table.bookmark();
    try {
        table.database().atomically([&] {
            table.remove();
            table.applyUpdates();
            if (OnCommit)
                OnCommit(true);
        });
    } catch (...) {
        quietly([&] {
            Cancela();
            if (chosen)
                table.gotoBookmark(*chosen);
        });
        throw;
    }
    table.commitUpdates();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query& table)
{
    MainTable = &table;
    setSaveControlsEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setSaveControlsEnabled(true); });
    ui::execModal(*this);
}

void TF_DetailGrid2::setSaveControlsEnabled(bool enabled)
{
    B_Grava->setEnabled(enabled);
    B_Novo->setEnabled(enabled);
    Grava1->setEnabled(enabled);
    Novo1->setEnabled(enabled);
}

void TF_DetailGrid2::Novo()
{
    mainTable().insert();
}

void TF_DetailGrid2::Altera()
{
    mainTable().edit();
}

void TF_DetailGrid2::Cancela()
{
    mainTable().cancelUpdates();
}

void TF_DetailGrid2::requireWritable() const
{
    if (!viewOnly_)
        return;
    ui::showMessage(tr("Este registro está aberto somente para visualização: nada foi gravado."),
                    ui::MessageIcon::Warning);
    throw db::Abort();
}

void TF_DetailGrid2::checkSaveRights(const db::Query& table) const
{
    requireWritable();
    if (!table.editing())
        return;
    const bool inserting = table.state() == db::Query::State::Insert;
    if (inserting ? !NO_Insert : !NO_Update)
        return;
    ui::showMessage(inserting ? tr("Você não tem permissão para incluir registros: nada foi gravado.")
                              : tr("Você não tem permissão para alterar registros: nada foi gravado."),
                    ui::MessageIcon::Warning);
    throw db::Abort();
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    db::Query& table = mainTable();
    checkSaveRights(table);
    // Validate first: the before-post checks may show a message, and none
    // may wait for the user while the write lock is held. A refusal leaves
    // the record in edit with the user's values; nothing was written.
    table.post();

    try {
        table.database().atomically([&] {
            table.applyUpdates();
            if (OnCommit)
                OnCommit(false);
        });
    } catch (...) {
        // The write was undone before this point, so whatever shows the
        // failure waits for the user with no lock held. The user's values are still in the record (or the cache): edit
        // them again so they can be corrected and saved.
        quietly([this] { Altera(); });
        throw;
    }
    table.commitUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit*>(focusWidget());
    if (!edit)
        return;
    ExitHandler handler = detachExitHandler(*edit);
    const auto giveBack = qScopeGuard([&] {
        if (!edit)
            return;
        restoreExitHandler(*edit, handler);
        if (edit->isEnabled() && edit->isVisibleTo(this) && edit->focusPolicy() != Qt::NoFocus)
            edit->setFocus();
    });
    // A typed text the field refuses has been reported by the edit; saving
    // the value the field still holds would lose what the user typed.
    if (edit->hasPendingText() && !edit->commit())
        throw db::Abort();
    edit->clearFocus();
    if (handler)
        handler(edit);
}

void TF_DetailGrid2::setExitHandler(ui::DBEdit& edit, std::function<void(QObject* sender)> handler)
{
    framework::setExitHandler(edit, *this, std::move(handler));
}

void TF_DetailGrid2::attachGridMenu(QWidget& grid, QMenu& menu)
{
    framework::attachGridMenu(grid, menu);
}

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    if (showHandlerAttached_)
        FormShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

void TF_DetailGrid2::B_SairClick()
{
    close();
}

// A menu entry runs its button's handler whatever the button's own state,
// as the suite's menus do; view-only mode disables both.
void TF_DetailGrid2::Novo1Click()
{
    B_NovoClick();
}

void TF_DetailGrid2::Grava1Click()
{
    B_GravaClick();
}

void TF_DetailGrid2::Sair1Click()
{
    B_SairClick();
}

void TF_DetailGrid2::FormShow()
{
    QWidget* field = FirstTabField.data();
    if (field && field->isEnabled() && field->isVisibleTo(this) && field->focusPolicy() != Qt::NoFocus)
        field->setFocus();
}

void TF_DetailGrid2::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    raise();
    activateWindow();
    showHandlerAttached_ = false;
    SavedObjects_.lock(*this, {B_Sair, Sair1});
    SaveObjectsNow = false;
}

bool TF_DetailGrid2::FormClose()
{
    db::Query* table = MainTable.data();
    if (!table || NO_Update || !table->cachedUpdates())
        return true;
    if (!table->updatesPending() && !session::RegistroAlterado(table))
        return true;
    switch (ui::prompts().question(tr("Dados alterados. Deseja gravar o registro?"), true)) {
    case ui::Answer::Yes:
        Grava();
        return true;
    case ui::Answer::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

bool TF_DetailGrid2::FormKeyPress(QKeyEvent& event)
{
    return ui::applyEnterRule(*this, event);
}

bool TF_DetailGrid2::FormCloseQuery()
{
    return FormClose();
}

bool TF_DetailGrid2::event(QEvent* event)
{
    const bool handled = ui::Form::event(event);
    if (event->type() == QEvent::WindowActivate)
        ui::runGuarded(this, [this] { FormActivate(); });
    return handled;
}

void TF_DetailGrid2::showEvent(QShowEvent* event)
{
    // A show handler detached by view-only mode does not run: the window
    // only appears (it was placed on the screen when first shown).
    if (showHandlerAttached_)
        ui::Form::showEvent(event);
    else
        QDialog::showEvent(event);
}

void TF_DetailGrid2::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

} // namespace norva::framework
