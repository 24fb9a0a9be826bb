#pragma once

// The base of every record editor. The opener hands it a query whose current
// record is to be created, altered, deleted or looked at; the derived window
// shows the record in data-bound controls it places in clientArea(), and the
// base saves it by posting, applying the query's cached updates and
// committing, all in one transaction. It also locks the window for users who
// may only view, asks before unsaved changes are lost, and moves between
// fields on Enter.
//
// What a derived window does:
// - sets its caption and size, and places its controls in clientArea();
// - overrides FormShow to set FirstTabField (and re-initialise itself for
//   the record), then calls TF_DetailGrid2::FormShow, which focuses it;
// - replaces any handler below by overriding it, calling the base handler
//   where it wants the base behaviour (Novo and Grava are the overridable
//   operations proper);
// - binds the exit handlers of its data-bound edits with setExitHandler, so
//   a save started from the edit runs the handler exactly once;
// - sets OnCommit to write further rows inside the save's transaction;
// - may hang PopupMenu2 on a sub-table grid with attachGridMenu and bind its
//   entries.
//
// The save's commit ends whatever transaction is open on the connection,
// including one the editor did not start (an outer editor's, for instance).
// A save validates before it writes: the record is posted (the query's
// before-post checks run and may show their messages) before the write
// transaction begins, so no message waits for the user while this process
// holds the database's write lock. A refused save or delete leaves the
// record the user was on current.

#include "saved_objects.h"

#include "platform/ui/window/form.h"

#include <QPointer>

#include <functional>

class QAction;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;

namespace norva::db {
class Query;
}

namespace norva::ui {
class DBEdit;
}

namespace norva::framework {

class TF_DetailGrid2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
    ~TF_DetailGrid2() override;

    // The tool-bar strip and its buttons.
    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;

    // The window's context menu.
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;

    // Offered to derived windows for their sub-table grids; no actions here.
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

    // The query being edited, set by each entry operation.
    QPointer<db::Query> MainTable;
    // The user may not create, may not alter (may only view), may not
    // delete; read by NovoRegistro and AlteraRegistro.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Focused when the window is shown.
    QPointer<QWidget> FirstTabField;
    // Run inside the save (false) or delete (true) transaction, after the
    // cached updates were applied and before the commit.
    std::function<void(bool deleting)> OnCommit;
    // Offered to derived windows; never called by the base.
    std::function<void()> OnCancel;
    // Names the current record of a query for the delete question (what is
    // about to go); empty, or returning an empty text: the question names
    // nothing.
    std::function<QString(db::Query& table)> recordDescription;

    // The area under the tool-bar strip, for the derived window's controls;
    // it has no layout of its own.
    QWidget* clientArea() const { return clientArea_; }

    // Entry operations, called by the opener with its query. The first,
    // second and fourth show the window modally and return when it closed,
    // with any edit still in progress on the query cancelled.
    void NovoRegistro(db::Query& table);
    void AlteraRegistro(db::Query& table);
    void ExcluiRegistro(db::Query& table);
    void ConsultaRegistro(db::Query& table);

    // Starts a new record: MainTable enters insert state.
    virtual void Novo();
    // Saves: runs the focused edit's exit handler, then posts, applies and
    // commits in one transaction. On failure the transaction is rolled back,
    // the record is in edit state again with the user's values, and the
    // error propagates.
    virtual void Grava();
    void Altera();
    // Discards every cached change of MainTable and any edit in progress.
    void Cancela();
    // Runs the exit handler of the focused data-bound edit exactly once,
    // after its text reached the field. A refusal propagates.
    void ExecutaOnExit();

    // Whether this showing is view-only: the user may look, never save.
    // Set by AlteraRegistro for a user without the right to alter, until
    // the next NovoRegistro or AlteraRegistro.
    bool viewOnly() const { return viewOnly_; }
    // Refuses, with a message and the silent abort, any write a view-only
    // showing reaches by a path the lock does not cover.
    void requireWritable() const;

    // Binds the exit handler of one of the window's data-bound edits.
    void setExitHandler(ui::DBEdit& edit, std::function<void(QObject* sender)> handler);
    // Makes the menu the grid's context menu, with short-cuts that work
    // while the grid has the focus and take precedence there over the
    // window's own (Ins adds to the grid's list rather than starting a new
    // record).
    void attachGridMenu(QWidget& grid, QMenu& menu);

    // Whether the window's show handler runs when the window is shown;
    // view-only mode detaches it until the next NovoRegistro or
    // AlteraRegistro.
    bool showHandlerAttached() const { return showHandlerAttached_; }
    // Entries in use, the show handler's included; 0 when nothing is saved.
    int SavedObjectsCount() const { return SavedObjects_.count(); }

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Grava1Click();
    virtual void Sair1Click();

protected:
    void FormShow() override;
    // Runs each time the window becomes the active window; locks the
    // window when view-only mode asked for it.
    virtual void FormActivate();
    // Whether the window may close: asks about unsaved changes.
    virtual bool FormClose();
    // The Enter-key rule of the suite's single windows.
    bool FormKeyPress(QKeyEvent& event) override;
    void retranslateUi() override;

    bool FormCloseQuery() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormCreate();
    void buildToolBar();
    void buildMenus();
    db::Query& mainTable() const;
    void readRights();
    void runModal();
    void setSaveControlsEnabled(bool enabled);
    // The save checks the rights itself, not only the buttons.
    void checkSaveRights(const db::Query& table) const;

    QWidget* clientArea_;
    SavedObjects SavedObjects_;
    bool SaveObjectsNow = false;
    bool showHandlerAttached_ = true;
    bool viewOnly_ = false;
};

} // namespace norva::framework
