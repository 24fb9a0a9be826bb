#include "pesquisa_global2.h"

#include "lookup_parts.h"
#include "lookup_statement.h"
#include "search_condition.h"
#include "word_search_panel.h"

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

ui::CaptionTable captions()
{
    ui::CaptionTable table;
    addLookupCaptions(table);
    table.add({QStringLiteral("searchButton"), QStringLiteral("&Pesquisar"), QStringLiteral("&Buscar"),
               QStringLiteral("&Search")});
    addCaseOptionCaptions(table);
    return table;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setClientSize(600, 420);
    setKeyPreview(true);

    query = new db::Query(this, session::kDatabaseName);
    query->setObjectName(QStringLiteral("query"));

    searchPanel = new WordSearchPanel(operatorsStartingWithContendo(), this);
    searchPanel->searchButton->setText(QStringLiteral("&Pesquisar"));
    searchPanel->searchButton->setIcon(ui::glyphIcon(ui::Glyph::Search));
    const LookupBody body = makeLookupBody(*this, *query, [this](int column) { reorder(column); });
    dataSource = body.dataSource;
    grid = body.grid;
    okButton = body.okButton;
    cancelButton = body.cancelButton;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchPanel);
    layout->addWidget(grid, 1);
    layout->addLayout(okCancelRow(okButton, cancelButton, body.emptyNote));

    ui::connectGuarded(searchPanel->searchButton, &QPushButton::clicked, this, [this] { search(); });
    ui::connectGuarded(grid, &ui::DataGrid::rowDoubleClicked, this, [this] { accept(); });

    ui::attachCaptions(*this, captions());
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style)
{
    QueryCloser closer(*query);
    {
        ui::BusyCursor busy;
        query->close();
        query->sql().setLines(lookupLayout(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")")));
        query->open();
        grid->setColumns(columnsForFields(*query, grid->fontMetrics(), false));
    }
    wordSearch_ = Style == pgWordSearch;
    searchPanel->setVisible(wordSearch_);
    if (wordSearch_) {
        QStringList names;
        for (int i = 0; i < query->fieldCount(); ++i)
            names << query->field(i).fieldName();
        searchPanel->setColumns(names, DefaultField - 1);
        searchPanel->selectOperator(DefaultOperator - 1);
    }
    if (ui::execModal(*this) != QDialog::Accepted)
        return {};
    if (!query->active() || !query->hasCurrentRecord() || ResultField < 1 || ResultField > query->fieldCount())
        return {};
    return query->field(ResultField - 1).value();
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const
{
    return searchPredicate(operador, valor);
}

void TF_PesquisaGlobal2::search()
{
    ui::BusyCursor busy;
    const QString condition = searchPanel->condition();
    query->sql().setLines(withCondition(query->sql().lines(), condition));
    query->open();
}

void TF_PesquisaGlobal2::reorder(int column)
{
    if (column < 0 || column >= grid->columnCount())
        return;
    ui::BusyCursor busy;
    query->sql().setLines(withTitleOrder(query->sql().lines(), grid->column(column).fieldName));
    query->open();
}

void TF_PesquisaGlobal2::FormShow()
{
    captions().apply(*this, currentLanguage());
    if (wordSearch_)
        searchPanel->searchEdit->setFocus();
}

bool TF_PesquisaGlobal2::FormKeyPress(QKeyEvent& event)
{
    if (event.key() == Qt::Key_F3) {
        if (wordSearch_)
            ui::runGuarded(this, [this] { search(); });
        return wordSearch_;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    QWidget* focused = focusWidget();
    if (focused == searchPanel->searchEdit || searchPanel->isChoice(focused)) {
        ui::runGuarded(this, [this] {
            search();
            focusAfterSearch(*grid, *searchPanel->searchEdit, *query);
        });
        return true;
    }
    if (focused == grid) {
        accept();
        return true;
    }
    return pressFocusedButton(focused);
}

} // namespace norva::framework
