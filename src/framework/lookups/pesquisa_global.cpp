/*
 * Runs a caller's statement as a pick list. Open shows the dialog modally; FormShow opens the
 * query, search binds a new pattern and runs it again, and on confirmation Open copies the current
 * row into Results before the query is closed. Query, ResultField and WordSearch have to be set
 * before Open, since FormShow and Open read them.
 */
#include "pesquisa_global.h"

#include "lookup_parts.h"
#include "ordena_grid_por_titulo.h"
#include "search_condition.h"

#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "session/database_name.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace norva::framework {

namespace {

QRadioButton* makeOption(QWidget* parent, const QString& objectName)
{
    auto* option = new QRadioButton(parent);
    option->setObjectName(objectName);
    return option;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : LookupDialog(parent, QStringLiteral("F_PesquisaGlobal"), 600, 420)
{
    Query = new db::Query(this, session::kDatabaseName);
    Query->setObjectName(QStringLiteral("Query"));

    searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("searchPanel"));
    searchEdit = new QLineEdit(searchPanel);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchButton = makeDialogButton(searchPanel, QStringLiteral("searchButton"), ui::Glyph::Search);
    searchModes = new QGroupBox(searchPanel);
    searchModes->setObjectName(QStringLiteral("searchModes"));
    containsOption = makeOption(searchModes, QStringLiteral("containsOption"));
    startsOption = makeOption(searchModes, QStringLiteral("startsOption"));
    endsOption = makeOption(searchModes, QStringLiteral("endsOption"));
    containsOption->setChecked(true);
    auto* modes = new QHBoxLayout(searchModes);
    modes->addWidget(containsOption);
    modes->addWidget(startsOption);
    modes->addWidget(endsOption);
    modes->addStretch(1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchEdit, 1);
    searchRow->addWidget(searchButton);
    auto* panelLayout = new QVBoxLayout(searchPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(searchRow);
    panelLayout->addWidget(searchModes);

    setUpBody(*Query, searchPanel);
    ui::connectGuarded(searchButton, &QPushButton::clicked, this, [this] { search(); });
    // Comes last because this class's retranslateUi uses the search controls without testing for
    // null.
    retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi()
{
    LookupDialog::retranslateUi();
    searchButton->setText(tr("&Pesquisar"));
    searchModes->setTitle(tr("Modo de Pesquisa:"));
    containsOption->setText(tr("Conteúdo"));
    containsOption->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    startsOption->setText(tr("Iniciado por"));
    startsOption->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    endsOption->setText(tr("Finalizado por"));
    endsOption->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
}

db::Value TF_PesquisaGlobal::Open()
{
    // Closes the query on each way out, an exception included, but only after the values to return
    // have been copied.
    QueryCloser closer(*Query);
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    // Cleared only after a confirmation, so a cancelled use leaves the previous row for
    // GetResults; a confirmation without a current row leaves none.
    Results.clear();
    if (!Query->active() || !Query->hasCurrentRecord())
        return {};
    for (int i = 0; i < Query->fieldCount(); ++i)
        Results.push_back(Query->field(i).value());
    return GetResults(ResultField);
}

db::Value TF_PesquisaGlobal::GetResults(int index) const
{
    // With three columns, 3 reads Results[2], while 0 and 4 give null.
    if (index < 1 || index > static_cast<int>(Results.size()))
        return {};
    return Results[static_cast<size_t>(index - 1)];
}

// For a cleaned word ABC the parameter becomes %ABC%, ABC% or %ABC by the mode. Contents is the
// fallback, so its button is not tested. An empty word gives %% or %, which in a LIKE matches any
// text that is not null.
void TF_PesquisaGlobal::setWordSearch(const QString& text)
{
    const QString v = trimControls(accentFreeUpperWord(text));
    const QString percent = QStringLiteral("%");
    QString pattern = percent + v + percent;
    if (startsOption->isChecked())
        pattern = v + percent;
    else if (endsOption->isChecked())
        pattern = percent + v;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::openQuery()
{
    ui::BusyCursor busy;
    // Closed first so that opening runs the statement again with the parameter's new value.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::search()
{
    setWordSearch(searchEdit->text());
    openQuery();
}

void TF_PesquisaGlobal::OrdenaGridPorTitulo(ui::DataGrid& grid, int column)
{
    // The namespace is needed: without it the name finds this member and the call never ends.
    framework::OrdenaGridPorTitulo(grid, column);
}

// The pattern is bound before the query opens, and the columns are made after it, because their
// names and widths come from the open query. Without WordSearch the parameter is left as the
// caller set it.
void TF_PesquisaGlobal::FormShow()
{
    searchEdit->clear();
    searchPanel->setVisible(WordSearch);
    if (WordSearch) {
        searchEdit->setFocus();
        setWordSearch(QString());
    }
    openQuery();
    grid->setColumns(columnsForFields(*Query, grid->fontMetrics(), false));
}

bool TF_PesquisaGlobal::FormKeyPress(QKeyEvent& event)
{
    QWidget* focused = focusWidget();
    const bool inList = focused == grid;
    const bool inSearchArea = focused == searchEdit || focused == containsOption || focused == startsOption
                              || focused == endsOption;
    switch (event.key()) {
    case Qt::Key_Escape:
        // Esc cancels from the list and from the search box; elsewhere it
        // does nothing.
        if (inList || focused == searchEdit)
            reject();
        return true;
    case Qt::Key_F3:
        // F3 works from the list only and searches with whatever text the box still holds.
        if (inList && WordSearch)
            ui::runGuarded(this, [this] { search(); });
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inSearchArea) {
            // Both calls share one guard, so a search that throws skips the focus change.
            ui::runGuarded(this, [this] {
                search();
                focusAfterSearch(*grid, *searchEdit, *Query);
            });
            return true;
        }
        if (inList) {
            // The list may be empty here; Open tests for a current record before it reads the row.
            accept();
            return true;
        }
        return pressFocusedButton(focused);
    default:
        return false;
    }
}

} // namespace norva::framework
