#include "pesquisa_global.h"

#include "lookup_parts.h"
#include "ordena_grid_por_titulo.h"
#include "search_condition.h"

#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/window/captions.h"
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

QRadioButton* makeOption(QWidget* parent, const QString& objectName, const QString& caption, const QString& hint)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(objectName);
    option->setToolTip(hint);
    return option;
}

ui::CaptionTable captions()
{
    ui::CaptionTable table;
    addLookupCaptions(table);
    table.add({QStringLiteral("searchButton"), QStringLiteral("&Pesquisar"), QStringLiteral("&Buscar"),
               QStringLiteral("&Search")});
    table.add({QStringLiteral("searchModes"), QStringLiteral("Modo de Pesquisa:"), QStringLiteral("Modo de Búsqueda:"),
               QStringLiteral("Search Mode:")});
    table.add({QStringLiteral("containsOption"), QStringLiteral("Conteúdo"), QStringLiteral("Contenido"),
               QStringLiteral("Contents")});
    table.add({QStringLiteral("containsOption"), QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"),
               QStringLiteral("Considera el contenido del campo para ejecutar la búsqueda"),
               QStringLiteral("Searches the contents of the field"), ui::CaptionProperty::Hint});
    table.add({QStringLiteral("startsOption"), QStringLiteral("Iniciado por"), QStringLiteral("Iniciado por"),
               QStringLiteral("Starting with")});
    table.add({QStringLiteral("startsOption"), QStringLiteral("Considera o início do campo para executar a pesquisa"),
               QStringLiteral("Considera el inicio del campo para ejecutar la búsqueda"),
               QStringLiteral("Searches the start of the field"), ui::CaptionProperty::Hint});
    table.add({QStringLiteral("endsOption"), QStringLiteral("Finalizado por"), QStringLiteral("Finalizado por"),
               QStringLiteral("Ending with")});
    table.add({QStringLiteral("endsOption"), QStringLiteral("Considera o final do campo para executar a pesquisa"),
               QStringLiteral("Considera el final del campo para ejecutar la búsqueda"),
               QStringLiteral("Searches the end of the field"), ui::CaptionProperty::Hint});
    return table;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(600, 420);
    setKeyPreview(true);

    Query = new db::Query(this, session::kDatabaseName);
    Query->setObjectName(QStringLiteral("Query"));

    searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("searchPanel"));
    searchEdit = new QLineEdit(searchPanel);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchButton = makeDialogButton(searchPanel, QStringLiteral("searchButton"), QStringLiteral("&Pesquisar"),
                                    ui::Glyph::Search);
    searchModes = new QGroupBox(QStringLiteral("Modo de Pesquisa:"), searchPanel);
    searchModes->setObjectName(QStringLiteral("searchModes"));
    containsOption = makeOption(searchModes, QStringLiteral("containsOption"), QStringLiteral("Conteúdo"),
                                QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    startsOption = makeOption(searchModes, QStringLiteral("startsOption"), QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    endsOption = makeOption(searchModes, QStringLiteral("endsOption"), QStringLiteral("Finalizado por"),
                            QStringLiteral("Considera o final do campo para executar a pesquisa"));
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

    const LookupBody body = makeLookupBody(*this, *Query, [this](int column) { OrdenaGridPorTitulo(*grid, column); });
    dataSource = body.dataSource;
    grid = body.grid;
    okButton = body.okButton;
    cancelButton = body.cancelButton;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchPanel);
    layout->addWidget(grid, 1);
    layout->addLayout(okCancelRow(okButton, cancelButton, body.emptyNote));

    ui::connectGuarded(searchButton, &QPushButton::clicked, this, [this] { search(); });
    ui::connectGuarded(grid, &ui::DataGrid::rowDoubleClicked, this, [this] { accept(); });

    ui::attachCaptions(*this, captions());
}

db::Value TF_PesquisaGlobal::Open()
{
    QueryCloser closer(*Query);
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    Results.clear();
    if (!Query->active() || !Query->hasCurrentRecord())
        return {};
    for (int i = 0; i < Query->fieldCount(); ++i)
        Results.push_back(Query->field(i).value());
    return GetResults(ResultField);
}

db::Value TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > static_cast<int>(Results.size()))
        return {};
    return Results[static_cast<size_t>(index - 1)];
}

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
    framework::OrdenaGridPorTitulo(grid, column);
}

void TF_PesquisaGlobal::FormShow()
{
    captions().apply(*this, currentLanguage());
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
        if (inList && WordSearch)
            ui::runGuarded(this, [this] { search(); });
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inSearchArea) {
            ui::runGuarded(this, [this] {
                search();
                focusAfterSearch(*grid, *searchEdit, *Query);
            });
            return true;
        }
        if (inList) {
            accept();
            return true;
        }
        return pressFocusedButton(focused);
    default:
        return false;
    }
}

} // namespace norva::framework
