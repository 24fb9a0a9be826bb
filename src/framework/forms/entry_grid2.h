#pragma once

// TF_EntryGrid2, the base of every list window: a tool bar to create,
// alter, delete, filter and print, a context menu with short-cuts, the
// user's rights read from the database at each showing, filtering through
// the filter builder, re-sorting by a click on a column title, the refresh
// of one row, and a printed listing of the grid.
//
// The base knows neither the grid nor the record editor. A derived list
// window:
//  1. in its constructor (the create handler; the base's has run by then)
//     sets MainTable to its query, a query with cached updates and an
//     update object, and creates its record editor if it uses one;
//  2. optionally, before the window is shown, calls SetMaintableFiltro
//     when filtering and title sorting act on another query;
//  3. overrides B_NovoClick (the base's does nothing);
//  4. overrides B_AlteraClick and B_ExcluiClick, calling the base ones
//     first (they do nothing);
//  5. to print, enables B_Print and overrides B_PrintClick to set Grid (or
//     cxGridTV, or cxGridBandTV) and then call the base one;
//  6. binds its grid's title click to OnCliqueTitulo (bindTitleClick does
//     it), and usually its double click to B_Altera;
//  7. may override FormDestroy, calling the base one, to release what it
//     made; the base destructor closes MainTable.
// Every handler runs guarded: what it throws reaches the module's error
// handler. The menu entries run their button's handler whether or not the
// button is enabled; the entry's own enabled state decides.

#include "platform/ui/window/form.h"

#include <QPointer>
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace norva::db {
class Query;
}

namespace norva::ui {
class DataGrid;
class ElidedLabel;
}

namespace norva::framework {

class TF_EntryGrid2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    // ---- What a derived window sets or reads
    QPointer<db::Query> MainTable;
    // The query filtering acts on; MainTable at show when still empty.
    QPointer<db::Query> MainTableFiltro;
    // The text of MainTableFiltro at show (lines ended by CR LF): filters
    // start from it, never from the current, filtered text.
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    // The last order list, as comma text.
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid to print, the first one set in this order.
    QPointer<ui::DataGrid> Grid;
    QPointer<ui::DataGrid> cxGridTV;
    QPointer<ui::DataGrid> cxGridBandTV;

    // ---- The tool-bar strip and the buttons
    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QWidget* ToolButton5;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QWidget* ToolButton6;
    QToolButton* B_Sair;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* N1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;
    QAction* N3;
    QAction* Permisses1;

    // The area under the tool bar, for the derived window's grid.
    QWidget* clientArea() const { return clientArea_; }
    QVBoxLayout* clientLayout() const { return clientLayout_; }

    // The line under the list that says a filter is on: its criterion and
    // the rows it leaves, with a button that clears it. Hidden while no
    // filter is on, so rows never seem to vanish without a sign.
    QWidget* filterBar;
    ui::ElidedLabel* filterStatus;
    QToolButton* clearFilterButton;

    // ---- Operations
    // To act on the principal statement, call before the window is shown.
    void SetMaintableFiltro(db::Query* query);
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The filter with `Condicao` as extra condition, without the dialog.
    void AplicaFiltro(const QString& Condicao);
    // Re-reads the current row of MainTable; see row_refresh.h.
    void AtualizaValueFields(const QString& pChaveUnica);
    // Drops the user's criterion: the list shows every row again, in the
    // order chosen; an extra condition the window applied stays.
    void clearFilter();

    // Sorts by the clicked column (index into the grid's columns) the
    // query the grid shows.
    virtual void OnCliqueTitulo(ui::DataGrid& grid, int column);
    // Binds the grid's title clicks to OnCliqueTitulo.
    void bindTitleClick(ui::DataGrid& grid);

    // ---- Event handlers; a derived window overrides them by name
    virtual void FormDestroy();
    virtual void B_NovoClick();
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();

protected:
    void FormShow() override;
    // Enter moves the focus to the next control, whatever has it.
    bool FormKeyPress(QKeyEvent& event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void retranslateUi() override;

private:
    void buildToolBar();
    void buildMenu();
    void applyRights();
    // The filter steps: the dialog shown, or hidden with an extra condition.
    void runFilter(bool hidden, const QString& extraCondition);
    void buildFilterBar();
    void showFilterStatus();
    // "&Altera", or "&Visualiza" for a user who may only look.
    void showAlterCaption();

    QWidget* clientArea_;
    QVBoxLayout* clientLayout_;
    QMetaObject::Connection filterRows_;
};

} // namespace norva::framework
