/*
 * Lets the user pick one or many rows of a statement and turns them into a list of texts. Open
 * drives it all: the bare statement is opened to learn its columns, the grid is laid out from
 * them, a first search runs, and the dialog appears unless that search found one row. Searches,
 * the situation boxes and title clicks each rebuild the statement text and reopen the query. The
 * field names and sort state kept by the layout feed those rebuilds, so the layout must come
 * first. The ticks are edits on the open query, which a reopening discards unless they are copied
 * across.
 */
#include "pesquisa_global5_report.h"

#include "lookup_parts.h"
#include "lookup_row_delegate.h"
#include "lookup_statement.h"
#include "search_condition.h"
#include "word_search_panel.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/busy_cursor.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace norva::framework {

namespace {

// Compared with upper-cased field names, so a column spelled "sel" matches as well.
const QString kMark = QStringLiteral("SEL");

// A selection button's caption, its hint the same words; the button takes
// the room the caption needs.
void setSelectionCaption(QPushButton& button, const QString& caption)
{
    button.setText(caption);
    button.setToolTip(caption);
    // 28 pixels are added to the text width, so a caption 100 wide gives a button at least 128
    // wide. It is set again at each translation because the words change length.
    button.setMinimumWidth(button.fontMetrics().horizontalAdvance(caption) + 28);
}

QCheckBox* makeBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(objectName);
    return box;
}

// Compares as text, so a numeric 1 and a character "1" both count as ticked, and any other text as
// unticked.
bool isTicked(const db::Value& value)
{
    return value.toString() == QLatin1String("1");
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : WordSearchLookup(parent, QStringLiteral("F_PesquisaGlobal5Report"), 640, 440, operatorsStartingWithIniciado(),
                       SearchButton::Localizar)
{
    updateObject = new db::UpdateSql(this);
    updateObject->setObjectName(QStringLiteral("updateObject"));
    // With cached updates on, the edit and post in setMark stay in the query's cache. This has to
    // be in place before marks are written.
    query->setCachedUpdates(true);
    query->setUpdateObject(updateObject);

    selectionBar = new QWidget(this);
    selectionBar->setObjectName(QStringLiteral("selectionBar"));
    selectAllButton = makeDialogButton(selectionBar, QStringLiteral("selectAllButton"));
    clearAllButton = makeDialogButton(selectionBar, QStringLiteral("clearAllButton"));
    invertButton = makeDialogButton(selectionBar, QStringLiteral("invertButton"));
    auto* selectionLayout = new QHBoxLayout(selectionBar);
    selectionLayout->setContentsMargins(0, 0, 0, 0);
    selectionLayout->addWidget(selectAllButton);
    selectionLayout->addWidget(clearAllButton);
    selectionLayout->addWidget(invertButton);
    selectionLayout->addStretch(1);

    situationPanel = new QWidget(this);
    situationPanel->setObjectName(QStringLiteral("situationPanel"));
    activeBox = makeBox(situationPanel, QStringLiteral("activeBox"));
    inactiveBox = makeBox(situationPanel, QStringLiteral("inactiveBox"));
    auto* situationLayout = new QHBoxLayout(situationPanel);
    situationLayout->setContentsMargins(0, 0, 0, 0);
    situationLayout->addWidget(activeBox);
    situationLayout->addWidget(inactiveBox);

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(selectionBar, 1);
    barRow->addStretch(0);
    barRow->addWidget(situationPanel);

    setUpBody(*query, searchPanel, barRow);
    // The cast is unchecked: the grid must hold a LookupRowDelegate by now, which is why this
    // follows setUpBody.
    delegate_ = static_cast<LookupRowDelegate*>(grid->itemDelegate());

    ui::connectGuarded(selectAllButton, &QPushButton::clicked, this, [this] { selectAll(); });
    ui::connectGuarded(clearAllButton, &QPushButton::clicked, this, [this] { clearAll(); });
    ui::connectGuarded(invertButton, &QPushButton::clicked, this, [this] { invertSelection(); });
    // The boxes use clicked, which Qt does not emit for setChecked, so prepareAndShow can preset
    // them without starting a search.
    ui::connectGuarded(activeBox, &QCheckBox::clicked, this, [this] { situationClicked(); });
    ui::connectGuarded(inactiveBox, &QCheckBox::clicked, this, [this] { situationClicked(); });
    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (multiSelect_ && index.column() == kCheckColumn)
            ui::runGuarded(this, [&] { toggleMark(index.row()); });
    });

    // Comes after the buttons and boxes are created, because it dereferences all of them.
    retranslateUi();
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    WordSearchLookup::retranslateUi();
    setSelectionCaption(*selectAllButton, tr("Selecionar Todos"));
    setSelectionCaption(*clearAllButton, tr("Desmarcar Todos"));
    setSelectionCaption(*invertButton, tr("Inverter Seleção"));
    activeBox->setText(tr("Ativos"));
    inactiveBox->setText(tr("Inativos"));
}

// Assigns a fresh object instead of clearing fields one by one, so a field added to the structure
// later is reset as well.
void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

// The caller's Sql becomes a derived table named T. Conditions and ordering can then be added
// outside it, whatever clauses it has itself.
QStringList TF_PesquisaGlobal5Report::statementLines() const
{
    return lookupLayout(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "));
}

void TF_PesquisaGlobal5Report::PreparaConsulta()
{
    query->close();
    query->sql().setLines(statementLines());
    query->open();
}

// A confirmed dialog with nothing ticked gives an empty list, while cancel gives no list. The list
// is created before it is filled, so a failure halfway leaves the values gathered so far. The
// parameters may be reset only after fillResult, which still reads ResultField.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        if (prepareAndShow()) {
            result.emplace();
            fillResult(*result);
        }
    } catch (...) {
        // Nothing is shown: the caller gets no list, or the list so far.
    }
    LimpaParametros();
    QueryCloser closer(*query);
    return result;
}

// Lays the dialog out for the parameters, runs the first search and shows
// the dialog unless that search found exactly one row. Whether confirmed.
bool TF_PesquisaGlobal5Report::prepareAndShow()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    multiSelect_ = p.utilizaMultiplasSelecao;
    selectionBar->setVisible(multiSelect_);
    // Without a field name from the caller, the word ATIVO anywhere in the statement text turns
    // the situation filter on. The text is used because the query has not been opened yet.
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    situationOn_ = !p.nomeCampoAtivo.isEmpty();
    situationPanel->setVisible(situationOn_);
    // A sort left from the previous use would make runSearch order by a column of the old layout.
    // At -1 no title matches either, so the first click sorts ascending.
    sortColumn_ = -1;
    grid->horizontalHeader()->setSortIndicatorShown(false);

    // Opened once without condition, because layOutColumns needs the field list before a search
    // can be composed.
    PreparaConsulta();
    layOutColumns();

    // Set by code, the boxes run no search (they do on the user's click).
    activeBox->setChecked(true);
    // The first search therefore lists only rows whose flag is 1.
    inactiveBox->setChecked(false);
    if (runSearch(true) == 1)
        return true;
    query->first();
    return ui::execModal(*this) == QDialog::Accepted;
}

// The grid's places and the search-column list for the statement's columns.
// The mark (SEL, multi-select only) feeds the check column and the active
// flag the hidden flag column; neither takes a data place, so every other
// column shows, up to nine.
void TF_PesquisaGlobal5Report::layOutColumns()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const QString flagName = p.nomeCampoAtivo.toUpper();
    int flag = -1;
    int mark = -1;
    QStringList names;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const QString name = query->field(i).fieldName();
        names << name;
        // The first match wins for each role, and a column taken as the flag is not considered as
        // the mark.
        if (situationOn_ && flag < 0 && name.toUpper() == flagName)
            flag = i;
        else if (multiSelect_ && mark < 0 && name.toUpper() == kMark)
            mark = i;
    }
    // The spelling reported by the query is preferred, since quotedName makes the name
    // case-sensitive in SQL. If the flag is not among the columns, the caller's name is kept and
    // the filter still uses it.
    flagField_ = flag >= 0 ? names.at(flag) : p.nomeCampoAtivo;
    markField_ = mark >= 0 ? names.at(mark) : QString();

    std::vector<ui::GridColumn> columns(kFlagColumn + 1);
    columns[kCheckColumn].fieldName = markField_;
    columns[kCheckColumn].width = 26;
    columns[kCheckColumn].alignment = Qt::AlignCenter;
    columns[kCheckColumn].visible = multiSelect_;
    // For SEL, CODE, ATIVO, NAME with both special columns in use, CODE takes place 1 and NAME
    // place 2; places 3 to 9 are then hidden.
    int place = kCheckColumn + 1;
    for (int i = 0; i < names.size() && place <= kDataColumns; ++i) {
        if (i != flag && i != mark)
            columns[static_cast<size_t>(place++)] = columnForField(*query, i, grid->fontMetrics());
    }
    for (; place <= kDataColumns; ++place)
        columns[static_cast<size_t>(place)].visible = false;
    columns[kFlagColumn].fieldName = situationOn_ ? flagField_ : QString();
    columns[kFlagColumn].visible = false;
    grid->setColumns(columns);
    delegate_->setCheckColumn(multiSelect_ ? kCheckColumn : -1);
    delegate_->setFlagColumn(situationOn_ ? kFlagColumn : -1);

    QStringList searchable = names;
    // Removed by index while the indexes still match those of the query.
    if (flag >= 0)
        searchable.removeAt(flag);
    // Many columns keep their own widths; a few share the grid's width.
    const bool fitToContents = searchable.size() > 3;
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    for (int column = kCheckColumn + 1; column <= kDataColumns; ++column)
        header->setSectionResizeMode(column, fitToContents ? QHeaderView::Interactive : QHeaderView::Stretch);
    header->setSectionResizeMode(kCheckColumn, QHeaderView::Fixed);
    // The mark leaves the list only after the width choice, so it counts there: SEL plus three
    // data columns makes four, and the columns keep their own widths. It is removed by name
    // because taking out the flag may have shifted the indexes.
    if (mark >= 0)
        searchable.removeAll(names.at(mark));
    // DefaultField counts from 1 among the searchable columns, without flag and mark: for SEL,
    // CODE, NAME in multi-select mode, 2 means NAME. A value of 0 becomes -1, no choice.
    searchPanel->setColumns(searchable, p.DefaultField - 1);
    searchPanel->selectOperator(p.DefaultOperator - 1);
}

// Begins with AND, so a WHERE line must already stand before it. With both boxes ticked the line
// is empty and rows with any flag value, null included, are listed; runSearch refuses the case of
// neither.
QString TF_PesquisaGlobal5Report::situationLine() const
{
    const QString name = quotedName(flagField_);
    if (activeBox->isChecked() && !inactiveBox->isChecked())
        return QStringLiteral(" AND ") + name + QStringLiteral(" = 1 ");
    if (inactiveBox->isChecked() && !activeBox->isChecked())
        return QStringLiteral(" AND ") + name + QStringLiteral(" = 0 ");
    return QString();
}

// Needs sortColumn_ to be a data place of the grid; the place is turned back into the field name
// shown there.
QString TF_PesquisaGlobal5Report::sortLine() const
{
    return QStringLiteral("ORDER BY ") + quotedName(grid->column(sortColumn_).fieldName)
           + (sortDescending_ ? QStringLiteral(" DESC") : QString());
}

int TF_PesquisaGlobal5Report::runSearch(bool initial)
{
    // Checked before the query is closed, so the rows on screen survive the refusal.
    if (situationOn_ && !activeBox->isChecked() && !inactiveBox->isChecked()) {
        ui::showMessage(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::MessageIcon::Information);
        throw db::Abort();
    }
    ui::BusyCursor busy;
    // Shown with no column to search in, the dialog lists every row.
    const bool unchosen = searchPanel->columnList->currentIndex() < 0
                          || searchPanel->operatorList->currentIndex() < 0;
    // "WHERE 1 = 1" holds for every row and still gives the AND of situationLine a WHERE to
    // follow.
    const QString condition = initial && unchosen ? QStringLiteral("WHERE 1 = 1") : searchPanel->condition();
    QStringList lines = withCondition(statementLines(), condition);
    if (situationOn_)
        lines << situationLine();
    // The order of a title click follows the last line written above.
    if (sortColumn_ >= 0)
        lines << sortLine();
    // Reopening discards the cached ticks; the marks start again from the statement's own values.
    query->close();
    query->sql().setLines(lines);
    query->open();
    return query->recordCount();
}

void TF_PesquisaGlobal5Report::search()
{
    const int rows = runSearch(false);
    // No rows: the dialog stays open so that the search can be changed.
    if (rows == 0)
        return;
    query->first();
    if (rows > 1)
        throw db::Abort();
    accept();
}

// A box click is a full search: if it leaves exactly one row, that row is accepted and the dialog
// closes.
void TF_PesquisaGlobal5Report::situationClicked()
{
    search();
}

void TF_PesquisaGlobal5Report::fillResult(QStringList& list)
{
    const int resultField = parametrosPesquisa.ResultField;
    // ResultField is 1-based here: 1 reads field 0.
    if (!multiSelect_) {
        if (query->hasCurrentRecord())
            list << query->field(resultField - 1).value().toString();
        return;
    }
    const int rows = query->recordCount();
    // A lone row is returned even if unticked, which is what lets Open skip the dialog. valueAt
    // counts fields from 0, so with SEL at 0 a ResultField of 1 reads the first column after the
    // mark.
    if (rows == 1) {
        list << query->valueAt(0, resultField).toString();
        return;
    }
    // Throws when the statement has no SEL column; Open catches that and returns the list still
    // empty.
    const int marks = markField();
    for (int row = 0; row < rows; ++row) {
        if (isTicked(query->valueAt(row, marks)))
            list << query->valueAt(row, resultField).toString();
    }
}

int TF_PesquisaGlobal5Report::markField() const
{
    if (markField_.isEmpty())
        throw db::DatabaseError(QStringLiteral("Field 'SEL' not found"));
    return query->fieldByName(markField_).index();
}

// Moves the current record to the row and leaves it there; a caller that needs the old position
// must restore it.
void TF_PesquisaGlobal5Report::setMark(int row, const db::Value& value)
{
    query->setRecNo(row);
    query->edit();
    query->fieldByName(markField_).setValue(value);
    query->post();
}

void TF_PesquisaGlobal5Report::toggleMark(int row)
{
    // Guards against a row outside the list, such as one given for an empty query.
    if (!query->active() || row < 0 || row >= query->recordCount())
        return;
    setMark(row, isTicked(query->valueAt(row, markField())) ? 0 : 1);
}

// Applies the rule to each row of the list: it receives the old mark and returns the new one. The
// current row is remembered first, because setMark moves it, and restored at the end.
template <typename Rule>
void TF_PesquisaGlobal5Report::changeMarks(Rule rule)
{
    if (!query->active() || query->isEmpty())
        return;
    const int marks = markField();
    const int current = query->recNo();
    for (int row = 0; row < query->recordCount(); ++row)
        setMark(row, rule(query->valueAt(row, marks)));
    query->setRecNo(current);
}

void TF_PesquisaGlobal5Report::selectAll()
{
    changeMarks([](const db::Value&) { return 1; });
}

void TF_PesquisaGlobal5Report::clearAll()
{
    changeMarks([](const db::Value&) { return 0; });
}

void TF_PesquisaGlobal5Report::invertSelection()
{
    // A 0 becomes 1, and anything else becomes 0.
    changeMarks([](const db::Value& mark) { return mark.toString() == QLatin1String("0") ? 1 : 0; });
}

void TF_PesquisaGlobal5Report::rowDoubleClicked()
{
    if (!query->active() || query->isEmpty())
        return;
    // Sets the tick instead of toggling it, so a row already ticked stays in the result. Rows
    // ticked earlier are returned along with it.
    if (multiSelect_)
        setMark(query->recNo(), 1);
    accept();
}

// The statement is ordered again; the marks, which live only in the change
// cache, are carried over to the same rows.
void TF_PesquisaGlobal5Report::sortByTitle(int column)
{
    if (column <= kCheckColumn || column > kDataColumns || grid->column(column).fieldName.isEmpty()
        || !query->active())
        return;
    // Clicking column 3 three times gives ascending, descending, ascending; moving to another
    // column starts ascending again.
    sortDescending_ = column == sortColumn_ && !sortDescending_;
    // Must be read before sortColumn_ is overwritten; it tells whether the statement already ends
    // in an order line.
    const bool replacing = sortColumn_ >= 0;
    sortColumn_ = column;

    QHash<QString, db::Value> marks;
    const int marked = markField_.isEmpty() ? -1 : markField();
    // Identifies a row by the text of all its fields but the mark, since its position changes with
    // the order. The separator keeps "a", "bc" apart from "ab", "c".
    auto rowKey = [&](int row) {
        QStringList values;
        for (int field = 0; field < query->fieldCount(); ++field) {
            if (field != marked)
                values << query->valueAt(row, field).toString();
        }
        return values.join(QChar(0x1f));
    };
    // The marks are copied while the query is open, because closing it drops them.
    if (marked >= 0) {
        for (int row = 0; row < query->recordCount(); ++row)
            marks.insert(rowKey(row), query->valueAt(row, marked));
    }

    ui::BusyCursor busy;
    // Starts from the statement last run, not from the search box, so text typed but not yet
    // searched has no effect on the order.
    QStringList lines = query->sql().lines();
    // Both this method and runSearch write the order line last, so the last line is the one to
    // replace. A line added after it would be removed instead.
    if (replacing)
        lines.removeLast();
    lines << sortLine();
    query->close();
    query->sql().setLines(lines);
    query->open();
    for (int row = 0; marked >= 0 && row < query->recordCount(); ++row) {
        const auto kept = marks.constFind(rowKey(row));
        // Only marks that differ from the reopened values are written. A row that was not in the
        // list before keeps the value the statement gave it.
        if (kept != marks.constEnd() && *kept != query->valueAt(row, marked))
            setMark(row, *kept);
    }
    // setMark may have moved the current record, so the list is put back to its top.
    query->first();
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(column, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TF_PesquisaGlobal5Report::FormShow()
{
    searchPanel->searchEdit->setFocus();
    // The old text is selected, so typing replaces it.
    searchPanel->searchEdit->selectAll();
}

bool TF_PesquisaGlobal5Report::FormKeyPress(QKeyEvent& event)
{
    // Space ticks the current row only while the grid has the focus; in the search box it remains
    // an ordinary character.
    if (event.key() == Qt::Key_Space && focusWidget() == grid && multiSelect_) {
        ui::runGuarded(this, [this] { toggleMark(query->recNo()); });
        return true;
    }
    return searchKey(event, true, false, {activeBox, inactiveBox});
}

} // namespace norva::framework
