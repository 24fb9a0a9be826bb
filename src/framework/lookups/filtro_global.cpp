/*
 * Runs a dialog in which a filter criterion and a sort order are put together and tried on the
 * database. The caller fills in the statement, the extra condition and the sort order, then calls
 * Filtro, which copies the query's parameters and field names before the dialog is shown or, when
 * hidden, confirmed at once. Buttons turn a chosen column and prompted values into text at the end
 * of the criterion. Confirming composes two statements, opens the rowless one with the saved
 * parameters and closes the dialog if that succeeds. A failure is shown and then raised as
 * db::Abort, which skips the rest of the operation.
 */
#include "filtro_global.h"

#include "comma_text.h"
#include "filter_pieces.h"
#include "filter_statement.h"
#include "lookup_parts.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace norva::framework {

namespace {

// The suffix that marks a descending entry in the order list. Adding, removing and the check in
// Filtro share it, and AjustaOrdenacao looks for the same text before the closing quotation mark,
// so the two must change together.
const QString kDescending = QStringLiteral(" desc");

QLabel* makeLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

// Puts the name among the list's entries in alphabetical order.
void insertSorted(QListWidget& list, const QString& name)
{
    // The list must already be in order under the same caseless comparison, as Filtro leaves it. A
    // name equal to an existing one goes in before it.
    int at = 0;
    while (at < list.count() && list.item(at)->text().compare(name, Qt::CaseInsensitive) < 0)
        ++at;
    list.insertItem(at, name);
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setClientSize(600, 440);

    Query1 = new db::Query(this, session::kDatabaseName);
    Query1->setObjectName(QStringLiteral("Query1"));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* criterionPage = new QWidget;
    criterionPage->setObjectName(QStringLiteral("criterionPage"));
    auto* orderPage = new QWidget;
    orderPage->setObjectName(QStringLiteral("orderPage"));
    // The tab widget takes over both pages, which are created without a parent. Their titles stay
    // empty until retranslateUi sets them.
    pages->addTab(criterionPage, QString());
    pages->addTab(orderPage, QString());
    buildCriterionPage(criterionPage);
    buildOrderPage(orderPage);

    B_OK = makeDialogButton(this, QStringLiteral("B_OK"), ui::Glyph::Ok);
    cancelButton = makeDialogButton(this, QStringLiteral("cancelButton"), ui::Glyph::Cancel);
    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(cancelButton, &QPushButton::clicked, this, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(okCancelRow(B_OK, cancelButton));

    // Must come after both pages and the dialog buttons are built, because it writes to their
    // widgets through the member pointers.
    retranslateUi();
}

void TF_FiltroGlobal::retranslateUi()
{
    ui::Form::retranslateUi();
    setWindowTitle(tr("Filtro"));
    pages->setTabText(0, tr("Critério de Seleção"));
    pages->setTabText(1, tr("Classificação"));
    whereFieldsLabel->setText(tr("Campos disponíveis"));
    orderFieldsLabel->setText(tr("Campos disponíveis"));
    orderSelectLabel->setText(tr("Classificar por"));
    SpeedButton1->setText(tr("&Limpar"));
    SpeedButton2->setText(tr("&Restaurar"));
    // The sign buttons get just a tooltip here; their captions were set once in buildCriterionPage
    // and are the same in all languages.
    SpeedButton3->setToolTip(tr("Igual"));
    SpeedButton4->setToolTip(tr("Abre Parênteses"));
    SpeedButton5->setToolTip(tr("Fecha Parênteses"));
    SpeedButton6->setToolTip(tr("Diferente"));
    // The caption comes from likeCaption, which also titles the prompt in ExpressaoLike, so button
    // and prompt show the same words.
    SpeedButton7->setText(likeCaption(1));
    SpeedButton8->setText(tr("OU"));
    SpeedButton9->setText(tr("E"));
    SpeedButton10->setText(likeCaption(3));
    SpeedButton11->setText(likeCaption(2));
    SpeedButton12->setText(tr("Período"));
    SpeedButton13->setToolTip(tr("Menor ou Igual"));
    SpeedButton14->setToolTip(tr("Menor"));
    SpeedButton15->setToolTip(tr("Maior ou Igual"));
    SpeedButton16->setToolTip(tr("Maior"));
    ckDesc->setText(tr("Decrescente"));
    addOrderButton->setText(tr("&Adiciona >>"));
    removeOrderButton->setText(tr("<< &Remove"));
    B_OK->setText(tr("&OK"));
    cancelButton->setText(tr("&Cancela"));
}

// A button of the criterion page; the comparison signs are its caption
// in every language.
QToolButton* TF_FiltroGlobal::makeButton(QWidget* parent, const QString& objectName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(26);
    return button;
}

void TF_FiltroGlobal::buildCriterionPage(QWidget* page)
{
    ListFieldWhere = new QListWidget(page);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    MemoWhere = new QPlainTextEdit(page);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));

    const auto sign = [this, page](const char* name, const char* sign) {
        QToolButton* button = makeButton(page, QLatin1String(name));
        button->setText(QLatin1String(sign));
        return button;
    };
    SpeedButton3 = sign("SpeedButton3", "=");
    SpeedButton6 = sign("SpeedButton6", "<>");
    SpeedButton14 = sign("SpeedButton14", "<");
    SpeedButton16 = sign("SpeedButton16", ">");
    SpeedButton13 = sign("SpeedButton13", "<=");
    SpeedButton15 = sign("SpeedButton15", ">=");
    SpeedButton7 = makeButton(page, QStringLiteral("SpeedButton7"));
    SpeedButton11 = makeButton(page, QStringLiteral("SpeedButton11"));
    SpeedButton10 = makeButton(page, QStringLiteral("SpeedButton10"));
    SpeedButton12 = makeButton(page, QStringLiteral("SpeedButton12"));
    SpeedButton9 = makeButton(page, QStringLiteral("SpeedButton9"));
    SpeedButton8 = makeButton(page, QStringLiteral("SpeedButton8"));
    SpeedButton4 = sign("SpeedButton4", "(");
    SpeedButton5 = sign("SpeedButton5", ")");
    SpeedButton1 = makeButton(page, QStringLiteral("SpeedButton1"));
    SpeedButton2 = makeButton(page, QStringLiteral("SpeedButton2"));

    // The functions given to appendBy run at the click, not here, so they see the column selected
    // at that moment. One that returns an empty text leaves the criterion as it is.
    appendBy(SpeedButton3, [this] { return Expressao(tr("Valor igual a"), QStringLiteral("=")); });
    appendBy(SpeedButton6, [this] { return Expressao(tr("Diferente de"), QStringLiteral("<>")); });
    appendBy(SpeedButton14, [this] { return Expressao(tr("Menor que"), QStringLiteral("<")); });
    appendBy(SpeedButton16, [this] { return Expressao(tr("Maior que"), QStringLiteral(">")); });
    appendBy(SpeedButton13, [this] { return Expressao(tr("Menor ou igual a"), QStringLiteral("<=")); });
    appendBy(SpeedButton15, [this] { return Expressao(tr("Maior ou igual a"), QStringLiteral(">=")); });
    appendBy(SpeedButton7, [this] { return ExpressaoLike(1); });
    appendBy(SpeedButton11, [this] { return ExpressaoLike(2); });
    appendBy(SpeedButton10, [this] { return ExpressaoLike(3); });
    appendBy(SpeedButton12, [this] { return periodo(); });
    // The inserted words are SQL and stay untranslated, unlike the captions. The blanks around
    // them keep them apart from neighbouring text, since append adds no separator.
    appendBy(SpeedButton9, [] { return QStringLiteral(" AND "); });
    appendBy(SpeedButton8, [] { return QStringLiteral(" OR "); });
    appendBy(SpeedButton4, [] { return QStringLiteral(" ( "); });
    appendBy(SpeedButton5, [] { return QStringLiteral(" ) "); });
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { MemoWhere->clear(); });
    // StrWhere is the criterion as it stood when Filtro was called, so this undoes all edits made
    // since then, including a clear.
    ui::connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { MemoWhere->setPlainText(StrWhere); });

    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    const QList<QToolButton*> comparisons = {SpeedButton3,  SpeedButton6,  SpeedButton14,
                                             SpeedButton16, SpeedButton13, SpeedButton15};
    // Three signs to a row: index 4, the <= button, lands in row 1, column 1. The six fill rows 0
    // and 1, so the other buttons start at row 2.
    for (int i = 0; i < comparisons.size(); ++i)
        buttons->addWidget(comparisons[i], i / 3, i % 3);
    buttons->addWidget(SpeedButton7, 2, 0);
    buttons->addWidget(SpeedButton11, 2, 1);
    buttons->addWidget(SpeedButton10, 2, 2);
    buttons->addWidget(SpeedButton12, 3, 0);
    buttons->addWidget(SpeedButton9, 3, 1);
    buttons->addWidget(SpeedButton8, 3, 2);
    buttons->addWidget(SpeedButton4, 4, 0);
    buttons->addWidget(SpeedButton5, 4, 1);
    buttons->addWidget(SpeedButton1, 5, 0);
    buttons->addWidget(SpeedButton2, 5, 1);
    // The empty row 6 takes the spare height, which keeps the button rows together at the top.
    buttons->setRowStretch(6, 1);

    auto* fields = new QVBoxLayout;
    whereFieldsLabel = makeLabel(page, QStringLiteral("whereFieldsLabel"));
    fields->addWidget(whereFieldsLabel);
    fields->addWidget(ListFieldWhere, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 3);
    layout->addWidget(MemoWhere, 2);
}

void TF_FiltroGlobal::buildOrderPage(QWidget* page)
{
    ListFieldOrder = new QListWidget(page);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrderSelect = new QListWidget(page);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    ckDesc = new QCheckBox(page);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    addOrderButton = makeDialogButton(page, QStringLiteral("addOrderButton"));
    removeOrderButton = makeDialogButton(page, QStringLiteral("removeOrderButton"));

    ui::connectGuarded(addOrderButton, &QPushButton::clicked, this, [this] { addOrderClick(); });
    ui::connectGuarded(removeOrderButton, &QPushButton::clicked, this, [this] { removeOrderClick(); });
    // A double click does the same as the button between the lists, in both directions.
    ui::connectGuarded(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { addOrderClick(); });
    ui::connectGuarded(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { removeOrderClick(); });

    auto* available = new QVBoxLayout;
    orderFieldsLabel = makeLabel(page, QStringLiteral("orderFieldsLabel"));
    available->addWidget(orderFieldsLabel);
    available->addWidget(ListFieldOrder, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(addOrderButton);
    middle->addWidget(removeOrderButton);
    middle->addWidget(ckDesc);
    middle->addStretch(1);
    auto* chosen = new QVBoxLayout;
    orderSelectLabel = makeLabel(page, QStringLiteral("orderSelectLabel"));
    chosen->addWidget(orderSelectLabel);
    chosen->addWidget(ListFieldOrderSelect, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(available, 1);
    layout->addLayout(middle);
    layout->addLayout(chosen, 1);
}

void TF_FiltroGlobal::appendBy(QToolButton* button, std::function<QString()> piece)
{
    // The piece is computed before append is called, so a function that throws, as FormataValor
    // does on a bad date, leaves the criterion untouched.
    ui::connectGuarded(button, &QToolButton::clicked, this, [this, piece = std::move(piece)] { append(piece()); });
}

void TF_FiltroGlobal::append(const QString& piece)
{
    if (piece.isEmpty())
        return;
    // A separate cursor is moved to the end, so the piece goes there wherever the user's caret
    // stands, and selected text is not replaced.
    QTextCursor end(MemoWhere->document());
    end.movePosition(QTextCursor::End);
    end.insertText(piece);
}

QString TF_FiltroGlobal::selectedColumn() const
{
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    // A list can have a current item that is not selected, so both are required. An empty result
    // means that no column is chosen, and callers test for that.
    return item && item->isSelected() ? item->text() : QString();
}

QStringList TF_FiltroGlobal::order() const
{
    QStringList entries;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        entries << ListFieldOrderSelect->item(i)->text();
    return entries;
}

QString TF_FiltroGlobal::orderCommaText() const
{
    return toCommaText(order());
}

void TF_FiltroGlobal::setOrderCommaText(const QString& text)
{
    // Replaces the whole order. Call it before Filtro, which reads this list to decide which
    // columns are still on offer.
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(fromCommaText(text));
}

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto)
{
    // The pointer is kept for FormataValor, which looks up column types during the dialog, so the
    // query must stay alive as long as this form is used with it.
    MTable = &MainTable;
    ParametersValues.clear();
    // The parameters are copied because B_OKClick tries the new statement on Query1, a separate
    // query that needs the same values. The type is stored as a number and cast back there.
    for (int i = 0; i < MainTable.paramCount(); ++i) {
        const db::Param& param = MainTable.param(i);
        ParametersValues.push_back({param.value(), param.name(), static_cast<int>(param.dataType())});
    }
    ParametersCount = static_cast<int>(ParametersValues.size());

    QStringList names;
    for (int i = 0; i < MainTable.fieldCount(); ++i)
        names << MainTable.field(i).fieldName();
    names.sort(Qt::CaseInsensitive);
    ListFieldWhere->clear();
    ListFieldWhere->addItems(names);
    const QStringList chosen = order();
    ListFieldOrder->clear();
    for (const QString& name : names) {
        // A column counts as chosen in either direction: with "NOME desc" in the order, NOME is
        // not offered again and so cannot be added twice.
        const bool inOrder = chosen.contains(name, Qt::CaseInsensitive)
                             || chosen.contains(name + kDescending, Qt::CaseInsensitive);
        if (!inOrder)
            ListFieldOrder->addItem(name);
    }
    // Taken before the user can edit, so that the restore button has the starting text to go back
    // to.
    StrWhere = MemoWhere->toPlainText();

    if (Oculto) {
        // If the database rejects the statement, this throws db::Abort and the return below is not
        // reached.
        B_OKClick();
        return ResultCommand;
    }
    if (ui::execModal(*this) == QDialog::Accepted)
        return ResultCommand;
    // On cancel the query's own text is returned rather than ResultCommand, which may already hold
    // a statement from an earlier OK that the database rejected.
    return MainTable.sql().text();
}

QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    // The value is asked first, before anything is checked.
    const QString value = ui::prompts().input(titulo, QString(), QString()).value_or(QString());
    const QString column = selectedColumn();
    if (column.isEmpty()) {
        ui::showMessage(tr("Selecione um campo disponível!"), ui::MessageIcon::Error);
        return QString();
    }
    if (value.isEmpty())
        return QString();
    // For a text column NOME and the value Ana this gives "NOME" = 'Ana' with a blank in front. On
    // a date column an unreadable date leaves through the exception from FormataValor.
    return comparisonPiece(column, operador, FormataValor(value));
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString column = selectedColumn();
    // Unlike Expressao, the column is checked before the prompt, and a missing one is reported by
    // an exception instead of a message box.
    if (column.isEmpty())
        throw std::runtime_error(tr("Nenhum campo foi selecionado !").toStdString());
    const QString value = ui::prompts().input(likeCaption(opcao), QString(), QString()).value_or(QString());
    if (value.isEmpty())
        return QString();
    // The raw value is passed on without FormataValor: a pattern is written as text whatever the
    // column's type, so part of a date is not refused here.
    return likePiece(column, opcao, value);
}

QString TF_FiltroGlobal::FormataValor(const QString& value)
{
    const db::Field* field = MTable ? MTable->findField(selectedColumn()) : nullptr;
    // Without a query, or when it has no such field, the value is treated as text and so ends up
    // quoted.
    const db::FieldType type = field ? field->dataType() : db::FieldType::String;
    const std::optional<QString> formatted = formatFilterValue(type, value);
    if (formatted)
        return *formatted;
    ui::showMessage(tr("Data Inválida!\nEstilo válido : DD/MM/AAAA"), ui::MessageIcon::Error);
    // Throwing after the message stops the caller from building a piece around a value that could
    // not be read.
    throw db::Abort();
}

QString TF_FiltroGlobal::periodo()
{
    const QString column = selectedColumn();
    if (column.isEmpty()) {
        ui::showMessage(tr("Selecione um campo disponível!"), ui::MessageIcon::Error);
        return QString();
    }
    const QString first = ui::prompts().input(tr("Valor Inicial"), QString(), QString()).value_or(QString());
    const QString last = ui::prompts().input(tr("Valor Final"), QString(), QString()).value_or(QString());
    // Both ends are formatted by the same selected column. If either is not a date on a date
    // column, the exception leaves before any part of the period is appended.
    return periodPiece(column, FormataValor(first), FormataValor(last));
}

void TF_FiltroGlobal::addOrderClick()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    // The direction is fixed when the column is added; changing the check box later does not alter
    // entries already in the list.
    ListFieldOrderSelect->addItem(item->text() + (ckDesc->isChecked() ? kDescending : QString()));
    // takeItem hands the item over to the caller, so it has to be deleted here. Its text was read
    // above, while the item still existed.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
}

void TF_FiltroGlobal::removeOrderClick()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    QString name = item->text();
    // The suffix is cut off so that the plain column name returns to the available list: "NOME
    // desc" loses five characters and becomes NOME.
    if (name.endsWith(kDescending))
        name.chop(kDescending.size());
    insertSorted(*ListFieldOrder, name);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
}

void TF_FiltroGlobal::B_OKClick()
{
    const FilterStatements statements =
        composeFilter(SQL_MAINTABLE, MemoWhere->toPlainText(), CONDICAO_EXTRA, order());
    // Set before the statement is tried, so a filled ResultCommand alone does not mean that the
    // database accepted it; reaching accept does.
    ResultCommand = statements.resultCommand;
    try {
        QueryCloser closer(*Query1);
        Query1->close();
        Query1->setSql(statements.testStatement);
        for (const ParameterValue& saved : ParametersValues) {
            db::Param* param = Query1->findParam(saved.name);
            // A parameter of the caller's query that does not occur in the composed statement is
            // skipped.
            if (!param)
                continue;
            param->setValue(saved.value);
            param->setDataType(static_cast<db::FieldType>(saved.dataType));
        }
        // Opening makes the database check the criterion, the extra condition and the sort
        // columns, while 1 = 0 keeps rows from coming back.
        Query1->open();
    } catch (const db::Abort&) {
        throw;
    } catch (...) {
        ui::showMessage(tr("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n%1")
                            .arg(ui::exceptionMessage(std::current_exception())),
                        ui::MessageIcon::Error);
        // Leaves before accept, so a shown dialog stays open with the criterion still there to
        // correct, and a hidden run ends the caller's operation.
        throw db::Abort();
    }
    accept();
}

} // namespace norva::framework
