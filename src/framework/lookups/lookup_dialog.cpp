/*
 * Builds the shell a lookup stands on, in two steps. The constructor sets only the window's own
 * properties; a derived constructor then makes its query and search controls and hands them to
 * setUpBody, which creates the grid, note and buttons, lays them out and connects their signals to
 * accept, reject and the virtual handlers. The captions come from retranslateUi.
 */
#include "lookup_dialog.h"

#include "lookup_parts.h"

#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace norva::framework {

LookupDialog::LookupDialog(QWidget* parent, const QString& objectName, int clientWidth, int clientHeight)
    : ui::Form(parent)
{
    setObjectName(objectName);
    setClientSize(clientWidth, clientHeight);
    setKeyPreview(true);
}

void LookupDialog::setUpBody(db::Query& query, QWidget* searchArea, QLayout* extraRow)
{
    dataSource = new ui::DataSource(this, &query);
    dataSource->setObjectName(QStringLiteral("dataSource"));
    dataSource->setAutoEdit(false);
    grid = new ui::DataGrid(ui::GridFlavour::TableView, this);
    grid->setObjectName(QStringLiteral("grid"));
    setUpLookupGrid(*grid);
    grid->setDataSource(dataSource);
    emptyNote = new QLabel(this);
    emptyNote->setObjectName(QStringLiteral("emptyNote"));
    emptyNote->setVisible(false);
    QLabel* note = emptyNote;
    // Runs on each change the query signals: a closed query hides the note, an open one shows it
    // only when it has no rows. The label is the connection's context, so the connection ends with
    // the label.
    connect(&query, &db::Query::changed, note, [note, &query] { note->setVisible(query.active() && query.isEmpty()); });
    okButton = makeDialogButton(this, QStringLiteral("okButton"), ui::Glyph::Ok);
    cancelButton = makeDialogButton(this, QStringLiteral("cancelButton"), ui::Glyph::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchArea);
    if (extraRow)
        layout->addLayout(extraRow);
    layout->addWidget(grid, 1);
    layout->addLayout(okCancelRow(okButton, cancelButton, emptyNote));

    ui::connectGuarded(okButton, &QPushButton::clicked, this, [this] { accept(); });
    ui::connectGuarded(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid, &ui::DataGrid::titleClicked, this,
            [this](int column) { ui::runGuarded(this, [&] { titleClicked(column); }); });
    ui::connectGuarded(grid, &ui::DataGrid::rowDoubleClicked, this, [this] { rowDoubleClicked(); });
}

void LookupDialog::rowDoubleClicked()
{
    accept();
}

void LookupDialog::retranslateUi()
{
    ui::Form::retranslateUi();
    setWindowTitle(tr("Pesquisa "));
    // Before setUpBody these pointers are null, so only the window title is set. One test covers
    // both buttons and the note, since setUpBody makes them together.
    if (!okButton)
        return;
    okButton->setText(tr("&OK"));
    cancelButton->setText(tr("&Cancela"));
    emptyNote->setText(tr("Nenhum registro encontrado."));
}

} // namespace norva::framework
