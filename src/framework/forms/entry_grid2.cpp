/*
 * Runs a list window: tool bar, context menu, filtering, title sorting, printing and the user's
 * rights. Showing the window records the query's statement as the base for filters, reads the
 * rights and then opens the list. Each filter is built anew from that base plus the remembered
 * criterion, extra condition and order, so filters replace one another instead of piling up. Title
 * clicks update the remembered order, and the line under the list tells which conditions are in
 * force.
 */
#include "entry_grid2.h"

#include "access_rights.h"
#include "global_form5.h"
#include "row_refresh.h"
#include "title_sort.h"

#include "framework/listings/listagem.h"
#include "framework/listings/listagem5.h"
#include "framework/lookups/filtro_global.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/report/preview_window.h"
#include "platform/ui/controls/elided_label.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/tool_buttons.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace norva::framework {

namespace {

const QSize kButtonSize(67, 26);
constexpr int kDividerWidth = 8;

// Builds the listing, titles it after the window and shows its preview;
// the listing goes when the preview closes, also on failure.
template <typename Listing>
void previewListing(ui::DataGrid& grid, QWidget& window)
{
    auto listing = std::make_unique<Listing>();
    // The listing is filled from the grid before the preview is given it.
    listing->CriaRelatorio(&grid);
    // A free function has no translation context of its own, so the text is looked up in the
    // window class's.
    listing->QRLabel1->setCaption(TF_EntryGrid2::tr("Listagem %1").arg(window.windowTitle()));
    report::preview(*listing, &window);
}

// The text as a query holds it: lines each ended by CR LF.
QString asQueryText(const QString& text)
{
    // Run through the line holder so that a statement from the builder can be compared with one
    // read back from the query.
    db::SqlLines lines([] {});
    lines.setText(text);
    return lines.text();
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    setWindowTitle(QStringLiteral("F_EntryGrid2"));
    setBorder(Border::Sizeable);
    setClientSize(630, 341);
    setKeyPreview(true);
    auto* layout = TF_Global_Form5::buildFrame(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    clientLayout_ = new QVBoxLayout(clientArea_);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(clientArea_, 1);

    // The order matters: the frame has to create ToolBar1 before the buttons go on it, and
    // retranslateUi writes to the buttons, menu entries and filter bar, so all of them must exist
    // by then.
    buildToolBar();
    buildMenu();
    buildFilterBar();
    layout->addWidget(filterBar);
    retranslateUi();
}

// Runs at the end of the constructor and may run again later, so it sets texts only. The alter
// button's caption also depends on the rights, which is why it has its own method. The filter line
// is rebuilt only while visible; showFilterStatus writes its text afresh whenever it shows the
// line.
void TF_EntryGrid2::retranslateUi()
{
    ui::Form::retranslateUi();
    ui::setToolButtonText(*B_Novo, tr("&Novo"), tr("Cria um novo registro"));
    showAlterCaption();
    ui::setToolButtonText(*B_Exclui, tr("&Exclui"), tr("Exclui o registro corrente"));
    ui::setToolButtonText(*B_Filtro, tr("&Filtro"), tr("Filtra os dados"));
    ui::setToolButtonText(*B_Print, tr("&Imprime"), tr("Imprime relatório de conferência"));
    ui::setToolButtonText(*B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
    Permisses1->setText(tr("Permissões"));
    clearFilterButton->setText(tr("Limpar filtro"));
    clearFilterButton->setToolTip(tr("Mostra de novo todos os registros"));
    if (filterBar->isVisible())
        showFilterStatus();
}

// Called on retranslation and after the rights are read, since both the language and NO_Update
// decide the caption. Before the first reading it follows the flag's initial value.
void TF_EntryGrid2::showAlterCaption()
{
    ui::setToolButtonText(*B_Altera, NO_Update ? tr("&Visualiza") : tr("&Altera"), tr("Altera o registro corrente"));
}

void TF_EntryGrid2::buildFilterBar()
{
    filterBar = new QWidget(this);
    filterBar->setObjectName(QStringLiteral("filterBar"));
    // The colour of a hint, so the line is noticed.
    filterBar->setAutoFillBackground(true);
    QPalette hint = filterBar->palette();
    hint.setColor(QPalette::Window, hint.color(QPalette::ToolTipBase));
    hint.setColor(QPalette::WindowText, hint.color(QPalette::ToolTipText));
    filterBar->setPalette(hint);
    auto* row = new QHBoxLayout(filterBar);
    row->setContentsMargins(6, 2, 6, 2);
    filterStatus = new ui::ElidedLabel(filterBar);
    filterStatus->setObjectName(QStringLiteral("filterStatus"));
    clearFilterButton = new QToolButton(filterBar);
    clearFilterButton->setObjectName(QStringLiteral("clearFilterButton"));
    // The text takes all spare width and is the part that shrinks; the button keeps its size.
    row->addWidget(filterStatus, 1);
    row->addWidget(clearFilterButton);
    // Stays hidden until showFilterStatus finds a condition to tell.
    filterBar->setVisible(false);
    ui::connectGuarded(clearFilterButton, &QToolButton::clicked, this, [this] { clearFilter(); });
}

// The call names this class because the derived part is already destroyed here, and it is guarded
// because an exception leaving a destructor would end the program.
TF_EntryGrid2::~TF_EntryGrid2()
{
    // A derived window's queries are its children and still live here.
    ui::runGuarded(this, [this] { TF_EntryGrid2::FormDestroy(); });
}

void TF_EntryGrid2::buildToolBar()
{
    const auto button = [this](const char* name, ui::Glyph glyph) {
        return ui::addToolButton(*ToolBar1, QString::fromLatin1(name), kButtonSize, glyph);
    };
    B_Novo = button("B_Novo", ui::Glyph::New);
    B_Altera = button("B_Altera", ui::Glyph::Alter);
    B_Exclui = button("B_Exclui", ui::Glyph::Delete);
    ToolButton5 = ui::addDivider(*ToolBar1, QStringLiteral("ToolButton5"), kDividerWidth);
    B_Filtro = button("B_Filtro", ui::Glyph::Filter);
    B_Print = button("B_Print", ui::Glyph::Print);
    // Starts disabled, and nothing in this class enables it: a window that has something to print
    // does so itself. The menu entry Imprime1 does not follow the button's state here.
    B_Print->setEnabled(false);
    ToolButton6 = ui::addDivider(*ToolBar1, QStringLiteral("ToolButton6"), kDividerWidth);
    B_Sair = button("B_Sair", ui::Glyph::Close);

    // Looked up at each click, so a derived window's handler runs.
    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ui::connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    ui::connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    ui::connectGuarded(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    ui::connectGuarded(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_EntryGrid2::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto entry = [this](const char* name, const QKeySequence& shortcut) {
        return ui::addMenuEntry(*PopupMenu1, *this, QString::fromLatin1(name), shortcut);
    };
    Novo1 = entry("Novo1", QKeySequence(Qt::Key_Insert));
    Altera1 = entry("Altera1", QKeySequence(Qt::ALT | Qt::Key_Return));
    // The keypad's Enter is the same key to the user.
    Altera1->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    Exclui1 = entry("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = ui::addMenuSeparator(*PopupMenu1, QStringLiteral("N1"));
    Filtro1 = entry("Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = entry("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = ui::addMenuSeparator(*PopupMenu1, QStringLiteral("N2"));
    Sair1 = entry("Sair1", QKeySequence(Qt::ALT | Qt::Key_F4));
    N3 = ui::addMenuSeparator(*PopupMenu1, QStringLiteral("N3"));
    Permisses1 = entry("Permisses1", QKeySequence());

    ui::connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    ui::connectGuarded(Altera1, &QAction::triggered, this, [this] { Altera1Click(); });
    ui::connectGuarded(Exclui1, &QAction::triggered, this, [this] { Exclui1Click(); });
    ui::connectGuarded(Filtro1, &QAction::triggered, this, [this] { Filtro1Click(); });
    ui::connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
}

// ---- Operations ---------------------------------------------------------------------------

void TF_EntryGrid2::SetMaintableFiltro(db::Query* query)
{
    // Lets a window filter another query than MainTable. It must be set before FormShow, which
    // otherwise falls back to MainTable and reads the base statement from the query chosen here.
    MainTableFiltro = query;
}

// Applies a condition of the program's own on top of the user's last criterion and order. Being a
// hidden run, it also makes the condition the remembered one, which later filters keep.
void TF_EntryGrid2::AplicaFiltro(const QString& Condicao)
{
    runFilter(true, Condicao);
}

// Works from the unfiltered base statement, so it needs FormShow to have run first. Without a
// MainTable it does nothing.
void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable)
        return;
    refreshCurrentRow(*MainTable, SQL_INICIAL_Filtro, pChaveUnica);
}

// Removes only the user's criterion; the extra condition is passed again and stays in force. The
// criterion is emptied first because runFilter hands it to the builder.
void TF_EntryGrid2::clearFilter()
{
    ULTIMO_CRITERIO_Filtro.clear();
    runFilter(true, ULTIMA_CONDICAO_EXTRA);
    // Needed although runFilter updates the line too: it returns early when the statement does not
    // change.
    showFilterStatus();
}

// Shows the criterion and the extra condition joined, or hides the line when both are blank. For
// example, criterion "A = 1" and extra "B = 2" read "A = 1 E B = 2"; with the extra alone, only "B
// = 2" is shown.
void TF_EntryGrid2::showFilterStatus()
{
    // Quoted on one line.
    const QString criterion = ULTIMO_CRITERIO_Filtro.simplified();
    const QString extra = ULTIMA_CONDICAO_EXTRA.simplified();
    if (criterion.isEmpty() && extra.isEmpty()) {
        filterBar->setVisible(false);
        return;
    }
    QString condition = criterion;
    if (!extra.isEmpty())
        condition = condition.isEmpty() ? extra : tr("%1 E %2").arg(condition, extra);
    const db::Query* query = MainTableFiltro.data();
    // A query that is missing or closed counts as 0 rows.
    const int rows = query && query->active() ? query->recordCount() : 0;
    filterStatus->setFullText(tr("Filtro: %1 (%n registro(s))", nullptr, rows).arg(condition));
    // With only an extra condition there is nothing the user could clear, so the button goes.
    clearFilterButton->setVisible(!criterion.isEmpty());
    filterBar->setVisible(true);
}

// Loads the remembered filter into a builder, takes back the statement and its parts, and reopens
// the query with it. If the statement equals the one already in the query, nothing is stored or
// reopened. Throws when no query is set, which is the case until FormShow or SetMaintableFiltro
// has run.
void TF_EntryGrid2::runFilter(bool hidden, const QString& extraCondition)
{
    if (!MainTableFiltro)
        throw std::logic_error(QStringLiteral("%1: no query to filter (MainTable is not set)").arg(objectName()).toStdString());
    db::Query& query = *MainTableFiltro;
    const QString before = query.sql().text();

    auto builder = std::make_unique<TF_FiltroGlobal>(this);
    // The base is the statement recorded at show time, not the current one, so earlier conditions
    // are not added twice.
    builder->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    builder->MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    builder->CONDICAO_EXTRA = extraCondition;
    builder->setOrderCommaText(ULTIMO_ORDER_BY_Filtro);
    const QString statement = builder->Filtro(query, hidden);
    // Copied, like the texts after it, because the builder is destroyed before they are used.
    const std::vector<TF_FiltroGlobal::ParameterValue> params = builder->ParametersValues;
    const QString criterion = builder->MemoWhere->toPlainText();
    const QString order = builder->orderCommaText();
    const QString extra = builder->CONDICAO_EXTRA;
    builder.reset();

    // The builder's text and the query's may differ in the last line break.
    if (asQueryText(statement).compare(before, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterion;
    ULTIMO_ORDER_BY_Filtro = order;
    // Only hidden runs bring a new extra condition; a run from the filter button passes in the
    // remembered one.
    if (hidden)
        ULTIMA_CONDICAO_EXTRA = extra;
    // Said also when the filtered list fails to open: the criterion is kept.
    const auto status = qScopeGuard([this] { showFilterStatus(); });

    ui::BusyCursor busy;
    // The new text goes in before the parameters are looked up, so they are those of the new
    // statement. Saved values whose name it does not contain are skipped.
    query.sql().setText(statement);
    for (const TF_FiltroGlobal::ParameterValue& saved : params) {
        db::Param* param = query.findParam(saved.name);
        if (!param)
            continue;
        param->setDataType(static_cast<db::FieldType>(saved.dataType));
        param->setValue(saved.value);
    }
    query.open();
}

// Sorts the grid's query by the clicked column and ignores clicks without a query or outside the
// columns. The field's existence is checked only on an open query.
void TF_EntryGrid2::OnCliqueTitulo(ui::DataGrid& grid, int column)
{
    db::Query* query = grid.dataSet();
    if (!query || column < 0 || column >= grid.columnCount())
        return;
    const QString fieldName = grid.column(column).fieldName;
    // A column without a field of its query has nothing to order by.
    if (fieldName.isEmpty() || (query->active() && !query->findField(fieldName)))
        return;
    sortByTitle(*query, fieldName);
    // The window is found through the query's owner, not through the grid. The order is remembered
    // only if this is the query that window filters, so that its next filter keeps the sorting.
    auto* owner = qobject_cast<TF_EntryGrid2*>(query->owner());
    if (owner && owner->MainTableFiltro == query)
        owner->ULTIMO_ORDER_BY_Filtro = orderByName(fieldName);
}

void TF_EntryGrid2::bindTitleClick(ui::DataGrid& grid)
{
    // The handler holds a weak pointer and not the grid itself, so it can tell when the grid is
    // gone.
    QPointer<ui::DataGrid> target(&grid);
    connect(&grid, &ui::DataGrid::titleClicked, this, [this, target](int column) {
        ui::runGuarded(this, [&] {
            if (target)
                OnCliqueTitulo(*target, column);
        });
    });
}

// ---- Window events -------------------------------------------------------------------------

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (!MainTableFiltro)
        throw std::logic_error(QStringLiteral("%1: MainTable is not set").arg(objectName()).toStdString());
    // Whatever text the query holds now becomes the base of later filters, so a derived window has
    // to set its statement before calling this.
    SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    // The filter's line follows the rows it leaves.
    QObject::disconnect(filterRows_);
    // The previous connection is dropped first, so showing the window again does not leave two,
    // and a changed filter query is followed instead of the old one.
    filterRows_ = connect(MainTableFiltro.data(), &db::Query::changed, this, [this] {
        if (filterBar->isVisible())
            showFilterStatus();
    });
    // The window's own pending work, but no click before the rights are read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The rights come before the opening, so the buttons are already right when rows appear.
    applyRights();
    if (MainTable)
        MainTable->open();
}

// Lack of the right to alter does not disable B_Altera; it only changes the caption to the viewing
// one. Creating and deleting are switched off outright.
void TF_EntryGrid2::applyRights()
{
    const AccessRights rights = readAccessRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // "&Visualiza" needs more room than "&Altera": the button widens rather than cut it.
    showAlterCaption();
    B_Exclui->setEnabled(!NO_Delete);
    // The entries copy their buttons' state because an entry calls the button's handler directly,
    // without looking at whether the button is enabled.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

void TF_EntryGrid2::FormDestroy()
{
    if (MainTable)
        MainTable->close();
}

bool TF_EntryGrid2::FormKeyPress(QKeyEvent& event)
{
    // Both Enter keys move the focus to the next control. Shift is not tested, so Shift+Enter also
    // moves forward; with Alt or Ctrl the key is left to others.
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Alt+Enter is the short-cut of "&Altera", not a character.
    if (!enter || (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    focusNextPrevChild(true);
    return true;
}

void TF_EntryGrid2::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

// ---- Buttons and menu entries ----------------------------------------------------------------

void TF_EntryGrid2::B_NovoClick()
{
}

// Does nothing in the base. The button and the entry Altera1 both end here, so one override serves
// both.
void TF_EntryGrid2::B_AlteraClick()
{
}

void TF_EntryGrid2::B_ExcluiClick()
{
}

void TF_EntryGrid2::B_FiltroClick()
{
    // Passes the remembered extra condition along, so the user's filter narrows the window's own
    // restriction and does not replace it.
    runFilter(false, ULTIMA_CONDICAO_EXTRA);
}

void TF_EntryGrid2::B_PrintClick()
{
    // The first grid set wins, in this order; with none set, nothing happens. The listing class
    // depends on the kind of grid.
    if (Grid)
        previewListing<TF_Listagem>(*Grid, *this);
    else if (cxGridTV)
        previewListing<TF_Listagem5>(*cxGridTV, *this);
    else if (cxGridBandTV)
        previewListing<TF_Listagem5>(*cxGridBandTV, *this);
}

void TF_EntryGrid2::B_SairClick()
{
    close();
}

// The menu handlers go through the button handlers, so replacing a button's handler changes its
// menu entry as well.
void TF_EntryGrid2::Novo1Click()
{
    B_NovoClick();
}

void TF_EntryGrid2::Altera1Click()
{
    B_AlteraClick();
}

void TF_EntryGrid2::Exclui1Click()
{
    B_ExcluiClick();
}

void TF_EntryGrid2::Filtro1Click()
{
    B_FiltroClick();
}

void TF_EntryGrid2::Imprime1Click()
{
    B_PrintClick();
}

void TF_EntryGrid2::Sair1Click()
{
    B_SairClick();
}

} // namespace norva::framework
