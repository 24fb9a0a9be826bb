// The write-off type editor's list tabs: "Usuários", "Banco" (restricted
// accounts and the default account per company) and "Espécies Cobrança".
// Every add saves the type first, so the dependent row refers to a type that
// exists; the removes leave the type's pending changes alone.

#include "tipo_baixa_detalhe.h"

#include "conta_default.h"
#include "tipo_baixa_detalhe_conta_default.h"
#include "tipo_baixa_lists.h"

#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_background.h"
#include "platform/ui/controls/db_check_box.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace norva::writeoff {

namespace {

// The button starts without text; retranslateLists sets its caption, so a new button needs a line
// there too or it shows blank.
QToolButton* makeListButton(QWidget* parent, const char* objectName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(80, 25);
    return button;
}

// A grid with its buttons in a column at its right.
QHBoxLayout* gridWithButtons(ui::DataGrid* grid, std::initializer_list<QToolButton*> buttons)
{
    // The layout is built without a parent: the caller must add it to a page's layout, which then
    // takes ownership of it and of the button column nested in it.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(grid, 1);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    for (QToolButton* button : buttons)
        column->addWidget(button);
    // The closing stretch takes up the spare height, so the buttons stay together at the top
    // instead of spreading down beside the grid.
    column->addStretch(1);
    row->addLayout(column);
    return row;
}

// The columns come in with field names and empty titles. retranslateLists fills the titles by
// position, so adding or moving a column here means changing the matching setColumnTitles call in
// the same order.
ui::DataGrid* makeListGrid(QWidget* parent, const char* objectName, ui::DataSource* source,
                           std::vector<ui::GridColumn> columns)
{
    auto* grid = new ui::DataGrid(ui::GridFlavour::TableView, parent);
    grid->setObjectName(QLatin1String(objectName));
    grid->setColumns(std::move(columns));
    grid->setDataSource(source);
    return grid;
}

QAction* addListEntry(QMenu& menu, const char* objectName, const QKeySequence& shortcut)
{
    auto* action = new QAction(&menu);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcut(shortcut);
    // The menus repeat the same keys: Insert belongs to both accountsAdd1 and defaultAdd1, which
    // share one page. Limiting the shortcut to the focused widget lets the key act on the grid the
    // user is in; with Qt's default window-wide context the two would be ambiguous and neither
    // would trigger.
    action->setShortcutContext(Qt::WidgetShortcut);
    menu.addAction(action);
    return action;
}

ui::DataSource* listSource(QObject* owner, db::Query* query)
{
    auto* source = new ui::DataSource(owner, query);
    // The lists are changed by statements, never in place.
    source->setAutoEdit(false);
    return source;
}

} // namespace

// The check box edits the type's own row through DS_Tipo_Baixa_, while the grid shows a separate
// query over the dependent rows. That query is created closed here; rows appear when reopenLists
// gives it a type code.
void TF_Tipo_Baixa_Detalhe::buildUsuarios()
{
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QString());

    DBCheckBox2 = new ui::DBCheckBox(QString(), TabSheet2);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    DBCheckBox2->setDataSource(DS_Tipo_Baixa_);
    DBCheckBox2->setDataField(QStringLiteral("UTILIZA_PERMISSAO_USUARIO"));

    Q_Tipo_Baixa_Usuario = createListQuery(this, usersList());
    Q_Tipo_Baixa_Usuario->setObjectName(QStringLiteral("Q_Tipo_Baixa_Usuario"));
    DS_Tipo_Baixa_Usuario = listSource(this, Q_Tipo_Baixa_Usuario);
    usersGrid = makeListGrid(TabSheet2, "usersGrid", DS_Tipo_Baixa_Usuario,
                             {{QStringLiteral("USUARIO"), QString(), 562}});
    b_adiciona = makeListButton(TabSheet2, "b_adiciona");
    b_exclui = makeListButton(TabSheet2, "b_exclui");

    auto* page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(DBCheckBox2);
    page->addLayout(gridWithButtons(usersGrid, {b_adiciona, b_exclui}), 1);

    // The inherited grid menu, without its "&Modifica".
    Modifica1->setVisible(false);
    // Disabled as well as hidden, so its shortcut cannot fire either: a user row is added or
    // removed as a whole and has no edit handler.
    Modifica1->setEnabled(false);
    attachGridMenu(*usersGrid, *PopupMenu2);
    ui::connectGuarded(b_adiciona, &QToolButton::clicked, this, [this] { b_adicionaClick(); });
    ui::connectGuarded(b_exclui, &QToolButton::clicked, this, [this] { b_excluiClick(); });
    // Button and menu entry run the same handler, so the saving and write checks inside it cover
    // both ways in.
    ui::connectGuarded(Adiciona1, &QAction::triggered, this, [this] { b_adicionaClick(); });
    ui::connectGuarded(Exclui1, &QAction::triggered, this, [this] { b_excluiClick(); });
}

// Builds two independent lists on one page. The upper one is a DependentList handled by addPicked
// and removeCurrent; the lower one, Q_Conta_Default, is edited row by row through
// F_Tipo_Baixa_Detalhe_Conta_Default. The check box belongs to the upper list.
void TF_Tipo_Baixa_Detalhe::buildBanco()
{
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QString());

    DBCheckBox3 = new ui::DBCheckBox(QString(), TabSheet3);
    DBCheckBox3->setObjectName(QStringLiteral("DBCheckBox3"));
    DBCheckBox3->setDataSource(DS_Tipo_Baixa_);
    DBCheckBox3->setDataField(QStringLiteral("UTILIZA_RESTRICAO_CONTA"));

    Q_Tipo_Baixa_Conta_Corrente = createListQuery(this, accountsList());
    Q_Tipo_Baixa_Conta_Corrente->setObjectName(QStringLiteral("Q_Tipo_Baixa_Conta_Corrente"));
    DS_Tipo_Baixa_Conta_Corrente = listSource(this, Q_Tipo_Baixa_Conta_Corrente);
    accountsGrid = makeListGrid(TabSheet3, "accountsGrid", DS_Tipo_Baixa_Conta_Corrente,
                                {{QStringLiteral("NUMERO_CONTA"), QString(), 47},
                                 {QStringLiteral("NOME_CONTA"), QString(), 155},
                                 {QStringLiteral("AGENCIA"), QString(), 167},
                                 {QStringLiteral("BANCO"), QString(), 188}});
    b_adiciona1 = makeListButton(TabSheet3, "b_adiciona1");
    b_exclui1 = makeListButton(TabSheet3, "b_exclui1");

    // This grid needs a menu of its own because the inherited PopupMenu2 already has its entries
    // wired to the user list; sharing it would add and remove users from here.
    accountsMenu = new QMenu(this);
    accountsMenu->setObjectName(QStringLiteral("accountsMenu"));
    accountsAdd1 = addListEntry(*accountsMenu, "accountsAdd1", Qt::Key_Insert);
    accountsRemove1 = addListEntry(*accountsMenu, "accountsRemove1", Qt::CTRL | Qt::Key_Delete);
    attachGridMenu(*accountsGrid, *accountsMenu);
    ui::connectGuarded(b_adiciona1, &QToolButton::clicked, this, [this] { b_adiciona1Click(); });
    ui::connectGuarded(b_exclui1, &QToolButton::clicked, this, [this] { b_exclui1Click(); });
    ui::connectGuarded(accountsAdd1, &QAction::triggered, this, [this] { b_adiciona1Click(); });
    ui::connectGuarded(accountsRemove1, &QAction::triggered, this, [this] { b_exclui1Click(); });

    defaultAccountsGroup = new QGroupBox(TabSheet3);
    defaultAccountsGroup->setObjectName(QStringLiteral("defaultAccountsGroup"));
    // A title over the lower list, which lines up with the list above.
    defaultAccountsGroup->setFlat(true);
    // The query receives a function rather than the type query itself, so typeQuery() is evaluated
    // when the function is called and not while the page is being built.
    Q_Conta_Default = createContaDefaultQuery(this, [this] { return typeQuery(); });
    DS_Conta_Default = listSource(this, Q_Conta_Default);
    DS_Conta_Default->setObjectName(QStringLiteral("DS_Conta_Default"));
    defaultAccountsGrid = makeListGrid(defaultAccountsGroup, "defaultAccountsGrid", DS_Conta_Default,
                                       {{QStringLiteral("CODIGO_EMPRESA"), QString(), 47},
                                        {QStringLiteral("NOME_CONTA"), QString(), 155},
                                        {QStringLiteral("AGENCIA"), QString(), 167},
                                        {QStringLiteral("BANCO"), QString(), 188}});
    SpeedButton1 = makeListButton(defaultAccountsGroup, "SpeedButton1");
    b_modifica = makeListButton(defaultAccountsGroup, "b_modifica");
    SpeedButton2 = makeListButton(defaultAccountsGroup, "SpeedButton2");
    auto* group = new QVBoxLayout(defaultAccountsGroup);
    group->setContentsMargins(0, 6, 0, 0);
    group->addLayout(gridWithButtons(defaultAccountsGrid, {SpeedButton1, b_modifica, SpeedButton2}));

    // The default-account grid's own menu: its entries act on its rows, as
    // its buttons do.
    defaultAccountsMenu = new QMenu(this);
    defaultAccountsMenu->setObjectName(QStringLiteral("defaultAccountsMenu"));
    defaultAdd1 = addListEntry(*defaultAccountsMenu, "defaultAdd1", Qt::Key_Insert);
    defaultModify1 = addListEntry(*defaultAccountsMenu, "defaultModify1", Qt::ALT | Qt::Key_Return);
    defaultRemove1 = addListEntry(*defaultAccountsMenu, "defaultRemove1", Qt::CTRL | Qt::Key_Delete);
    attachGridMenu(*defaultAccountsGrid, *defaultAccountsMenu);
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(b_modifica, &QToolButton::clicked, this, [this] { b_modificaClick(); });
    ui::connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    // A double click bypasses the button and its enabled state, so b_modificaClick must do its own
    // checks, which it does through saveFirst.
    ui::connectGuarded(defaultAccountsGrid, &ui::DataGrid::rowDoubleClicked, this, [this] { b_modificaClick(); });
    ui::connectGuarded(defaultAdd1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(defaultModify1, &QAction::triggered, this, [this] { b_modificaClick(); });
    ui::connectGuarded(defaultRemove1, &QAction::triggered, this, [this] { SpeedButton2Click(); });

    auto* page = new QVBoxLayout(TabSheet3);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(DBCheckBox3);
    // The list and the group below it carry the same stretch factor of 1, so they share the spare
    // height of the page evenly.
    page->addLayout(gridWithButtons(accountsGrid, {b_adiciona1, b_exclui1}), 1);
    page->addWidget(defaultAccountsGroup, 1);
}

// This page has neither a check box nor a context menu, so no applyListRule call governs it in
// these handlers; SpeedButton3Click and SpeedButton4Click rely on their own write checks.
void TF_Tipo_Baixa_Detalhe::buildEspeciesCobranca()
{
    TabSheet4 = new QWidget(PageControl1);
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(TabSheet4, QString());

    speciesGroup = new QGroupBox(TabSheet4);
    speciesGroup->setObjectName(QStringLiteral("speciesGroup"));
    qryTipoBaixaEspecieCobranca = createListQuery(this, chargeSpeciesList());
    qryTipoBaixaEspecieCobranca->setObjectName(QStringLiteral("qryTipoBaixaEspecieCobranca"));
    dsTipoBaixaEspecieCobranca = listSource(this, qryTipoBaixaEspecieCobranca);
    // The accented column names are the quoted aliases in chargeSpeciesList().select, not
    // captions. They must match that SQL letter for letter and stay untranslated; the visible
    // titles are set separately in retranslateLists.
    speciesGrid = makeListGrid(speciesGroup, "speciesGrid", dsTipoBaixaEspecieCobranca,
                               {{QStringLiteral("Código"), QString(), 83}, {QStringLiteral("Descrição"), QString(), 432}});
    SpeedButton3 = makeListButton(speciesGroup, "SpeedButton3");
    SpeedButton4 = makeListButton(speciesGroup, "SpeedButton4");
    auto* group = new QVBoxLayout(speciesGroup);
    group->setContentsMargins(8, 6, 8, 8);
    group->addLayout(gridWithButtons(speciesGrid, {SpeedButton3, SpeedButton4}));
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    auto* page = new QVBoxLayout(TabSheet4);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(speciesGroup, 1);
}

// Holds the visible texts of the three list pages, so it must run after all three build methods,
// whose widgets it dereferences, and again whenever the interface language changes.
void TF_Tipo_Baixa_Detalhe::retranslateLists()
{
    // Tabs are addressed by index, so Usuarios, Banco and EspeciesCobranca have to agree with the
    // order in which the pages are added to PageControl1.
    PageControl1->setTabText(Usuarios, tr("Usuários"));
    DBCheckBox2->setText(tr("Utiliza Permissão Usuário"));
    usersGrid->setColumnTitles({tr("Usuário")});
    b_adiciona->setText(tr("Adiciona"));
    b_exclui->setText(tr("Exclui"));

    PageControl1->setTabText(Banco, tr("Banco"));
    DBCheckBox3->setText(tr("Utiliza restrição de conta corrente"));
    accountsGrid->setColumnTitles({tr("Conta"), tr("Descrição"), tr("Descrição Agência"), tr("Nome Banco")});
    b_adiciona1->setText(tr("Adiciona"));
    b_exclui1->setText(tr("Exclui"));
    accountsAdd1->setText(tr("&Adiciona"));
    accountsRemove1->setText(tr("&Exclui"));
    defaultAccountsGroup->setTitle(tr("Conta Corrente Default por Empresa"));
    // The first title differs from the upper list's because this grid begins with CODIGO_EMPRESA,
    // not with the account number.
    defaultAccountsGrid->setColumnTitles(
        {tr("Empresa"), tr("Conta Corrente"), tr("Descrição Agência"), tr("Nome Banco")});
    SpeedButton1->setText(tr("Adiciona"));
    b_modifica->setText(tr("Modifica"));
    SpeedButton2->setText(tr("Exclui"));
    defaultAdd1->setText(tr("&Adiciona"));
    defaultModify1->setText(tr("&Modifica"));
    defaultRemove1->setText(tr("&Exclui"));

    PageControl1->setTabText(EspeciesCobranca, tr("Espécies Cobrança"));
    speciesGroup->setTitle(tr(" Não Permitidas "));
    speciesGrid->setColumnTitles({tr("Código"), tr("Descrição")});
    SpeedButton3->setText(tr("&Adiciona"));
    SpeedButton4->setText(tr("&Exclui"));
}

// The four lists follow the type shown, in this order.
void TF_Tipo_Baixa_Detalhe::reopenLists()
{
    // The code is read once, so the four lists are sure to show the same type.
    const db::Value code = typeCode();
    reopenList(*Q_Tipo_Baixa_Usuario, code);
    reopenList(*Q_Tipo_Baixa_Conta_Corrente, code);
    // Q_Conta_Default is not built from a DependentList, so the steps of reopenList are written
    // out: close, bind the new code, open. Binding alone would leave the previous type's rows on
    // screen.
    Q_Conta_Default->close();
    Q_Conta_Default->paramByName(QStringLiteral("codigo_tipo_baixa")).setValue(code);
    Q_Conta_Default->open();
    reopenList(*qryTipoBaixaEspecieCobranca, code);
}

void TF_Tipo_Baixa_Detalhe::applyListRule(ui::DataGrid& grid, bool on, std::initializer_list<QToolButton*> buttons,
                                          std::initializer_list<QAction*> entries)
{
    // The colour follows the check box alone, while the commands also need a writable showing.
    // With the box ticked in a view-only showing, on is true and viewOnly() is true: the grid gets
    // the Window colour, but commands is true && false, so buttons and entries stay off.
    ui::setBackground(grid, on ? ui::Background::Window : ui::Background::ButtonFace);
    const bool commands = on && !viewOnly();
    for (QToolButton* button : buttons)
        button->setEnabled(commands);
    // The menu entries are switched along with the buttons; otherwise Insert or Ctrl+Delete would
    // still start a command whose button is disabled.
    for (QAction* entry : entries)
        entry->setEnabled(commands);
}

// The lists' commands follow their check box, and stay off in a view-only
// showing whatever the box says.
void TF_Tipo_Baixa_Detalhe::DBCheckBox2Click()
{
    applyListRule(*usersGrid, DBCheckBox2->isChecked(), {b_adiciona, b_exclui}, {Adiciona1, Exclui1});
}

// The default-account buttons and entries are not passed here, so ticking or clearing the box
// leaves the lower list's commands as they are.
void TF_Tipo_Baixa_Detalhe::DBCheckBox3Click()
{
    applyListRule(*accountsGrid, DBCheckBox3->isChecked(), {b_adiciona1, b_exclui1}, {accountsAdd1, accountsRemove1});
}

// Brings the type to a stored state before a dependent row is written. Callers must run it before
// they read typeCode(), and an exception thrown on the way leaves the handler before a picker or
// dialog opens.
void TF_Tipo_Baixa_Detalhe::saveFirst()
{
    requireWritable();
    db::Query& type = tipoBaixa();
    // A type that is not being edited has nothing pending, so it is neither saved nor put into
    // edit mode.
    if (!type.editing())
        return;
    Grava();
    // Goes back to editing after the save, so the user can carry on changing the type's fields
    // once the list command is finished.
    Altera();
    // The type now exists: it is no longer chosen, nor its commission set.
    applyNewRowLocks();
}

// The save comes before the picker, so cancelling the pick adds no user but does not undo the save
// of the type. The result of addPicked can be ignored because it refreshes the list itself.
void TF_Tipo_Baixa_Detalhe::b_adicionaClick()
{
    saveFirst();
    addPicked(usersList(), *Q_Tipo_Baixa_Usuario, typeCode());
}

// No check for an empty list is needed here: removeCurrent copes with that case by deleting with a
// key of 0.
void TF_Tipo_Baixa_Detalhe::b_excluiClick()
{
    requireWritable();
    removeCurrent(usersList(), *Q_Tipo_Baixa_Usuario, typeCode());
}

void TF_Tipo_Baixa_Detalhe::b_adiciona1Click()
{
    saveFirst();
    addPicked(accountsList(), *Q_Tipo_Baixa_Conta_Corrente, typeCode());
}

void TF_Tipo_Baixa_Detalhe::b_exclui1Click()
{
    requireWritable();
    removeCurrent(accountsList(), *Q_Tipo_Baixa_Conta_Corrente, typeCode());
}

// The new row is entered in the dialog, whose controls are bound to DS_Conta_Default and so to
// this same query; no picker or insert statement of the list takes part.
void TF_Tipo_Baixa_Detalhe::SpeedButton1Click()
{
    saveFirst();
    F_Tipo_Baixa_Detalhe_Conta_Default->NovoRegistro(*Q_Conta_Default);
}

// Reached from the button, the menu entry and a double click. Unlike the removes, it saves the
// type, and it does so before looking at the list, so the type is saved even when there is no row
// to change.
void TF_Tipo_Baixa_Detalhe::b_modificaClick()
{
    saveFirst();
    // Nothing to change in an empty list.
    if (Q_Conta_Default->isEmpty())
        return;
    F_Tipo_Baixa_Detalhe_Conta_Default->AlteraRegistro(*Q_Conta_Default);
}

// Leaves the type's pending edits unsaved, as the other removes do, but tests for an empty list
// itself, because ExcluiRegistro works on the current row and does not go through removeCurrent.
void TF_Tipo_Baixa_Detalhe::SpeedButton2Click()
{
    requireWritable();
    if (Q_Conta_Default->isEmpty())
        return;
    F_Tipo_Baixa_Detalhe_Conta_Default->ExcluiRegistro(*Q_Conta_Default);
}

// The list holds the species that are not allowed, so adding a row here forbids a species for the
// type.
void TF_Tipo_Baixa_Detalhe::SpeedButton3Click()
{
    saveFirst();
    addPicked(chargeSpeciesList(), *qryTipoBaixaEspecieCobranca, typeCode());
}

// Takes a species off the forbidden list, which allows it again for this type.
void TF_Tipo_Baixa_Detalhe::SpeedButton4Click()
{
    requireWritable();
    removeCurrent(chargeSpeciesList(), *qryTipoBaixaEspecieCobranca, typeCode());
}

} // namespace norva::writeoff
