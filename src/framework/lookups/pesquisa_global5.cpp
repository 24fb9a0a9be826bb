#include "pesquisa_global5.h"

#include "lookup_parts.h"
#include "lookup_statement.h"
#include "search_condition.h"
#include "word_search_panel.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/window/captions.h"
#include "session/database_name.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace norva::framework {

namespace {

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

ui::CaptionTable captions()
{
    ui::CaptionTable table;
    addLookupCaptions(table);
    table.add({QStringLiteral("searchButton"), QStringLiteral("&Localizar"), QStringLiteral("&Localizar"),
               QStringLiteral("&Find")});
    table.add({QStringLiteral("searchButton"), QStringLiteral("Localiza um registro"),
               QStringLiteral("Localiza un registro"), QStringLiteral("Finds a record"), ui::CaptionProperty::Hint});
    addCaseOptionCaptions(table);
    return table;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(600, 420);
    setKeyPreview(true);

    query = new db::Query(this, session::kDatabaseName);
    query->setObjectName(QStringLiteral("query"));

    searchPanel = new WordSearchPanel(operatorsStartingWithIniciado(), this);
    searchPanel->searchButton->setText(QStringLiteral("&Localizar"));
    searchPanel->searchButton->setToolTip(QStringLiteral("Localiza um registro"));
    searchPanel->searchButton->setIcon(ui::glyphIcon(ui::Glyph::Search));
    searchPanel->searchButton->setEnabled(false);
    const LookupBody body = makeLookupBody(*this, *query, [this](int column) { reorder(column); });
    dataSource = body.dataSource;
    grid = body.grid;
    okButton = body.okButton;
    cancelButton = body.cancelButton;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchPanel);
    layout->addWidget(grid, 1);
    layout->addLayout(okCancelRow(okButton, cancelButton, body.emptyNote));

    // The button waits for a search text; Enter and F3 do not.
    connect(searchPanel->searchEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { searchPanel->searchButton->setEnabled(!text.isEmpty()); });
    ui::connectGuarded(searchPanel->searchButton, &QPushButton::clicked, this, [this] { search(); });
    ui::connectGuarded(grid, &ui::DataGrid::rowDoubleClicked, this, [this] { accept(); });

    ui::attachCaptions(*this, captions());
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField)
{
    QueryCloser closer(*query);
    {
        ui::BusyCursor busy;
        query->close();
        QStringList lines = lookupLayout(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"));
        if (!OrderField.isEmpty())
            lines << QStringLiteral("ORDER BY ") + quotedName(OrderField.trimmed());
        query->sql().setLines(lines);
        query->open();
        grid->setColumns(columnsForFields(*query, grid->fontMetrics(), true));
    }
    wordSearch_ = Style == pgWordSearch;
    searchPanel->setVisible(wordSearch_);
    if (wordSearch_) {
        showSearchColumns(DefaultField);
        searchPanel->selectOperator(DefaultOperator - 1);
    }
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    if (!query->active() || !query->hasCurrentRecord() || ResultField < 1 || ResultField > query->fieldCount())
        return {};
    return query->field(ResultField - 1).value();
}

// The entry at DefaultField is chosen among all columns, ROWID included;
// ROWID then leaves the list, so it is never offered. When DefaultField
// points at ROWID itself, no column is chosen.
void TF_PesquisaGlobal5::showSearchColumns(int defaultField)
{
    QStringList names;
    int rowId = -1;
    for (int i = 0; i < query->fieldCount(); ++i) {
        names << query->field(i).fieldName();
        if (rowId < 0 && names.last().toUpper() == QLatin1String("ROWID"))
            rowId = i;
    }
    int selected = defaultField >= 1 && defaultField <= names.size() ? defaultField - 1 : -1;
    if (rowId >= 0) {
        names.removeAt(rowId);
        if (selected == rowId)
            selected = -1;
        else if (selected > rowId)
            --selected;
    }
    searchPanel->setColumns(names, selected);
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const
{
    return searchPredicate(operador, valor);
}

void TF_PesquisaGlobal5::search()
{
    {
        ui::BusyCursor busy;
        const QString condition = searchPanel->condition();
        query->sql().setLines(withCondition(query->sql().lines(), condition));
        query->open();
    }
    if (query->isEmpty())
        return;
    query->first();
    if (query->recordCount() > 1)
        throw db::Abort();
    accept();
}

void TF_PesquisaGlobal5::reorder(int column)
{
    if (column < 0 || column >= grid->columnCount())
        return;
    ui::BusyCursor busy;
    query->sql().setLines(withTitleOrder(query->sql().lines(), grid->column(column).fieldName));
    query->open();
}

void TF_PesquisaGlobal5::FormShow()
{
    captions().apply(*this, currentLanguage());
    if (!wordSearch_) {
        grid->setFocus();
        return;
    }
    searchPanel->searchEdit->setFocus();
    searchPanel->searchEdit->selectAll();
}

bool TF_PesquisaGlobal5::FormKeyPress(QKeyEvent& event)
{
    if (event.key() == Qt::Key_F3) {
        if (wordSearch_)
            ui::runGuarded(this, [this] { search(); });
        return wordSearch_;
    }
    if (!isEnter(event))
        return false;
    QWidget* focused = focusWidget();
    if (focused == searchPanel->searchEdit) {
        // Two rows or more end the search silently: the focus stays. None
        // are said in the dialog, and the focus stays too.
        ui::runGuarded(this, [this] {
            search();
            focusAfterSearch(*grid, *searchPanel->searchEdit, *query);
        });
        return true;
    }
    if (focused == grid || searchPanel->isChoice(focused)) {
        accept();
        return true;
    }
    return pressFocusedButton(focused);
}

} // namespace norva::framework
