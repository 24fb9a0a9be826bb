/*
 * Builds two windows for cheque custody: one sends a batch as a remittance file, the other checks
 * or imports a bank's return file. Each loads its choices for the session's company while it is
 * constructed, and disables its action buttons when there are none. A click then reads the
 * widgets, refuses a blank path, runs the operation through underProgress and shows the outcome,
 * or goes to reportFailure. The click handlers catch what the operation throws, whereas an
 * exception from loading in a constructor passes to whoever creates the window. Numbers needed
 * after loading travel as Qt::UserRole data on the list items.
 */
#include "custody_dialogs.h"

#include "operations/custody_operations.h"
#include "runtime/failure_text.h"
#include "file_chooser.h"
#include "runtime/host_session.h"
#include "progress_dialog.h"
#include "platform/db/query.h"
#include "platform/ui/seams/prompts.h"
#include "platform/ui/window/display_text.h"
#include "return_report_model.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace norva::host {

namespace {

const QString kDatabase = QString::fromLatin1(HostSession::kDatabaseName);

// The custody windows' texts, in one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(norva::host::CustodyDialogs)
};

// The "..." button never takes Enter: Enter sends or imports.
QPushButton* browseButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QStringLiteral("B_Arquivo"));
    button->setFixedWidth(32);
    button->setAutoDefault(false);
    button->setToolTip(Texts::tr("Escolher o arquivo"));
    return button;
}

// A QPushButton inside a QDialog starts as auto-default, so while focused it would take Enter from
// the window's default button. Turning that off here leaves Enter to Send or Import.
QPushButton* plainButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A label that shows its text as it is: a name holding "<b>" is a name.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The failure being handled, said in a message box parented to and titled
// by the active window. The silent abort was said by the module already.
void reportFailure()
{
    const QString text = currentFailureText();
    if (!text.isEmpty())
        ui::showMessage(text, ui::MessageIcon::Error);
}

// Runs custody work under a progress box, with every message it says held
// back until the box is gone and the work's transaction has ended: a message
// never stands under a progress box, nor waits while the database is locked.
template <typename Work>
void underProgress(QWidget* window, Work&& work)
{
    // Wraps the prompts in force before the scope below replaces them. It stands outside the try
    // so that it outlives the progress box and can replay on both the normal and the failing way
    // out.
    ui::DeferredPrompts held(ui::prompts());
    try {
        // Teardown runs in reverse: the progress scope ends, then the box goes, then the prompts
        // scope. On a throw, unwinding destroys all three before the handler's body runs, so
        // neither replay happens with the box still up.
        ui::PromptsScope promptsScope(held);
        ProgressDialog progress(window);
        db::ProgressScope progressScope(progress);
        work();
    } catch (...) {
        // Messages from the work come out before the rethrow, so the user reads them ahead of the
        // failure text that the caller's handler shows.
        held.replay();
        throw;
    }
    held.replay();
}

bool askYes(const QString& text)
{
    // Only an explicit Yes counts; any other answer is taken as a refusal.
    return ui::prompts().question(text, false) == ui::Answer::Yes;
}

QTableWidgetItem* cell(const QString& text, bool number)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(number ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    return item;
}

// Rows of one text line each, however long a cell.
void oneLinePerRow(QTableView* view)
{
    QHeaderView* rows = view->verticalHeader();
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The height comes from the view's font, so a 16-pixel font gives 24-pixel rows. Fixed mode
    // then keeps both the user and the contents from changing it.
    rows->setDefaultSectionSize(view->fontMetrics().height() + 8);
    rows->hide();
}

QString importSummary(const ReturnReport& report)
{
    // The tr call fills %n and picks the plural from the line count; the single arg call then
    // fills %1 to %3 in one pass, so a path that happens to contain "%3" is left as it is.
    return Texts::tr("Retorno %1 gravado do arquivo %2: %n cheque(s), total %3.", nullptr,
                     static_cast<int>(report.lines.size()))
        .arg(db::formatNumber(report.returnId), report.path, ui::amountText(report.total()));
}

// The %n count changes meaning with the outcome: with nothing refused it is the number of lines,
// otherwise the number of refused ones. Ten lines with two refused read as 2 refused out of 10,
// and no total is given.
QString checkSummary(const ReturnReport& report)
{
    const qsizetype refused = report.refusedCount();
    if (refused == 0) {
        return Texts::tr("O arquivo %1 pode ser importado: %n cheque(s), total %2. Nada foi gravado.", nullptr,
                         static_cast<int>(report.lines.size()))
            .arg(report.path, ui::amountText(report.total()));
    }
    return Texts::tr("O arquivo %1 não seria importado: %n linha(s) recusada(s) de %2. Nada foi gravado.", nullptr,
                     static_cast<int>(refused))
        .arg(report.path)
        .arg(report.lines.size());
}

} // namespace

// ---- Remittance --------------------------------------------------------------

namespace {

// The order must match the header labels set in the constructor, since both are applied by
// position. BatchColumns is not a column: standing last, it equals the number of columns before
// it, 8, so a new column goes ahead of it and needs a label too.
enum BatchColumn { BatchId, Bank, Agency, Account, BatchDate, SentAt, Cheques, Total, BatchColumns };

} // namespace

RemittanceDialog::RemittanceDialog(HostSession& session, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("F_RemessaCustodiaCheque"));
    setWindowTitle(Texts::tr("Remessa de Custódia de Cheques - Bradesco"));
    resize(820, 400);

    auto* layout = new QVBoxLayout(this);
    listTitle_ = plainLabel(QString(), this);
    listTitle_->setObjectName(QStringLiteral("L_Lotes"));
    layout->addWidget(listTitle_);
    batches_ = new QTableWidget(this);
    batches_->setObjectName(QStringLiteral("DBGrid1"));
    batches_->setColumnCount(BatchColumns);
    batches_->setHorizontalHeaderLabels({Texts::tr("Lote"), Texts::tr("Banco"),
                                         Texts::tr("Agência"),
                                         Texts::tr("Conta"), Texts::tr("Data"),
                                         Texts::tr("Enviado em"),
                                         Texts::tr("Cheques"),
                                         Texts::tr("Valor total")});
    batches_->setSelectionBehavior(QAbstractItemView::SelectRows);
    batches_->setSelectionMode(QAbstractItemView::SingleSelection);
    batches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    batches_->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the list: moving through its cells would choose another batch.
    batches_->setTabKeyNavigation(false);
    oneLinePerRow(batches_);
    layout->addWidget(batches_);

    auto* fileRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("E_Arquivo"));
    QPushButton* browse = browseButton(this);
    auto* fileLabel = new QLabel(Texts::tr("&Arquivo:"), this);
    fileLabel->setBuddy(path_);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(path_);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    auto* buttons = new QHBoxLayout;
    chosenBatch_ = plainLabel(QString(), this);
    chosenBatch_->setObjectName(QStringLiteral("L_LoteEscolhido"));
    send_ = new QPushButton(Texts::tr("&Enviar"), this);
    send_->setObjectName(QStringLiteral("B_Enviar"));
    send_->setDefault(true);
    auto* close = plainButton(QStringLiteral("B_Sair"), Texts::tr("&Sair"), this);
    buttons->addWidget(chosenBatch_, 1);
    buttons->addWidget(send_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, [this] {
        if (const auto file = chooseCustodyFile(this, CustodyFile::Remittance, path_->text()))
            path_->setText(*file);
    });
    connect(send_, &QPushButton::clicked, this, &RemittanceDialog::sendSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before loadBatches runs, so the row selected there already reaches batchChosen.
    // The lambda drops the signal's four cell numbers because batchChosen asks the table for the
    // current row.
    connect(batches_, &QTableWidget::currentCellChanged, this, [this] { batchChosen(); });
    loadBatches();
    // Sets the label from the current row even if loading raised no signal, as with an empty list.
    batchChosen();
}

// Refills the table from the database, both at construction and after a send, so that the sent
// date shows up. The current row is noted first and selected again at the end by position, not by
// batch number.
void RemittanceDialog::loadBatches()
{
    const int previous = batches_->currentRow();
    db::Query list(nullptr, kDatabase);
    // Only the session's company's batches: the others are not its to send.
    list.setSql(QStringLiteral(
        "SELECT C.ID_CUSTODIA_CHEQUE, A.CODIGO_BANCO, B.NOME BANCO, A.CODIGO_AGENCIA, CC.NUMERO_CONTA, CC.DIGITO,\n"
        "       C.DATA, C.DATA_ENVIO,\n"
        "       (SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I\n"
        "         WHERE I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE) CHEQUES,\n"
        "       (SELECT NVL(SUM(CP.VALOR), 0) FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I\n"
        "          JOIN NORVA_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE\n"
        "         WHERE I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE) VALOR_TOTAL\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE C\n"
        "JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "LEFT JOIN NORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        "WHERE C.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA\n"
        "ORDER BY C.ID_CUSTODIA_CHEQUE"));
    list.open();
    batches_->setRowCount(list.recordCount());
    // Reads the row the query stands on at the time of the call, so it is only meaningful inside
    // the loop below.
    auto text = [&list](const char* name) { return ui::displayText(list.fieldByName(QLatin1String(name)).value()); };
    for (int row = 0; !list.eof(); list.next(), ++row) {
        QTableWidgetItem* id = cell(text("ID_CUSTODIA_CHEQUE"), true);
        // The cell text is for reading; the number itself is kept beside it for sendSelected and
        // suggestFileName, which would otherwise have to parse displayed text.
        id->setData(Qt::UserRole, list.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).asFloat());
        batches_->setItem(row, BatchId, id);
        const QString bankName = text("BANCO");
        // Without a bank name the code stands alone, so no dangling " - " appears. The account
        // below treats a missing digit the same way: 12345 with digit 6 shows as 12345-6, without
        // one as 12345.
        batches_->setItem(row, Bank, cell(bankName.isEmpty() ? text("CODIGO_BANCO")
                                                             : text("CODIGO_BANCO") + QStringLiteral(" - ") + bankName,
                                          false));
        batches_->setItem(row, Agency, cell(text("CODIGO_AGENCIA"), true));
        const QString digit = text("DIGITO");
        batches_->setItem(row, Account, cell(digit.isEmpty() ? text("NUMERO_CONTA")
                                                             : text("NUMERO_CONTA") + u'-' + digit,
                                             true));
        batches_->setItem(row, BatchDate, cell(text("DATA"), false));
        batches_->setItem(row, SentAt, cell(text("DATA_ENVIO"), false));
        QTableWidgetItem* cheques = cell(text("CHEQUES"), true);
        // Kept as an integer because batchChosen passes it to tr as the plural count.
        cheques->setData(Qt::UserRole, list.fieldByName(QStringLiteral("CHEQUES")).asInteger());
        batches_->setItem(row, Cheques, cheques);
        batches_->setItem(row, Total, cell(ui::amountText(list.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat()), true));
    }
    batches_->resizeColumnsToContents();

    const bool any = batches_->rowCount() > 0;
    send_->setEnabled(any);
    // A disabled Send says why, where the user looks.
    listTitle_->setText(any ? Texts::tr("Lotes de custódia da empresa atual:")
                            : Texts::tr("Nenhum lote de custódia da empresa atual: não há o que enviar."));
    // The first load has previous at -1, which clamps to row 0; a previous 4 with three rows left
    // gives row 2. The test for rows is needed because clamp requires its upper bound not to be
    // below the lower. Selecting comes after filling since batchChosen dereferences the row's
    // items. If the row is already current, no signal is raised and the path in the edit stays.
    if (any)
        batches_->selectRow(std::clamp(previous, 0, batches_->rowCount() - 1));
}

void RemittanceDialog::batchChosen()
{
    const int row = batches_->currentRow();
    // currentRow is -1 when the table has no current cell; the item calls below would then return
    // null.
    if (row < 0) {
        chosenBatch_->clear();
        return;
    }
    const int cheques = batches_->item(row, Cheques)->data(Qt::UserRole).toInt();
    chosenBatch_->setText(Texts::tr("Lote a enviar: %1 (%n cheque(s), total %2)", nullptr, cheques)
                              .arg(batches_->item(row, BatchId)->text(), batches_->item(row, Total)->text()));
    suggestFileName();
}

// Replaces the file name but keeps the folder the user is working in. With /out/old.REM in the
// edit, another batch gives a new name under /out; with the edit blank, the folder used last is
// taken. A name typed without a folder resolves against the working directory.
void RemittanceDialog::suggestFileName()
{
    const int row = batches_->currentRow();
    if (row < 0)
        return;
    const double batch = batches_->item(row, BatchId)->data(Qt::UserRole).toDouble();
    const QString current = path_->text().trimmed();
    const QString folder = current.isEmpty() ? lastCustodyFolder() : QFileInfo(current).absolutePath();
    path_->setText(QDir(folder).filePath(suggestedRemittanceName(batch)));
}

// Asks up to two questions, and stops at the first one declined. A filled sent-date cell is what
// marks a batch as already sent, so this relies on the table as last loaded.
bool RemittanceDialog::confirmSending(int row, const QString& path)
{
    const QString sentAt = batches_->item(row, SentAt)->text();
    if (!sentAt.isEmpty()) {
        const QString batch = batches_->item(row, BatchId)->text();
        if (!askYes(Texts::tr("O lote %1 já foi enviado em %2. Deseja enviá-lo de novo?")
                        .arg(batch, sentAt)))
            return false;
    }
    // The chooser has its own overwrite question turned off, and the path may have been typed by
    // hand, so this is where replacing a file is agreed to.
    if (QFileInfo::exists(path)) {
        if (!askYes(Texts::tr("O arquivo %1 já existe. Deseja substituí-lo?")
                        .arg(path)))
            return false;
    }
    return true;
}

// Nothing is written until the path is filled in and confirmSending agrees. Its questions come
// before the progress box opens, not under it.
void RemittanceDialog::sendSelected()
{
    const int row = batches_->currentRow();
    if (row < 0)
        return;
    // A copy, because loadBatches may select another row and so rewrite the edit; the closing
    // message must still name the file that was written. Trimming serves only the blank test, and
    // the path is passed on as typed.
    const QString path = path_->text();
    if (path.trimmed().isEmpty()) {
        ui::showMessage(Texts::tr("Informe o arquivo de remessa."),
                        ui::MessageIcon::Warning);
        path_->setFocus();
        return;
    }
    if (!confirmSending(row, path))
        return;
    try {
        const double batch = batches_->item(row, BatchId)->data(Qt::UserRole).toDouble();
        int cheques = 0;
        // underProgress returns nothing, so the lambda hands the count back through the captured
        // variable. On a throw the folder, the list and the success message are all skipped.
        underProgress(this, [&] { cheques = sendRemittance(session_, batch, path); });
        rememberCustodyFolder(path);
        loadBatches();
        ui::showMessage(Texts::tr("Arquivo %1 gravado com %n cheque(s).", nullptr, cheques).arg(path),
                        ui::MessageIcon::Information);
    } catch (...) {
        reportFailure();
    }
}

// ---- Return --------------------------------------------------------------------

ReturnImportDialog::ReturnImportDialog(HostSession& session, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("F_RetornoCustodiaChequeDetalhe"));
    setWindowTitle(Texts::tr("Retorno de Custódia de Cheques - Bradesco"));
    resize(760, 420);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    accounts_ = new QComboBox(this);
    accounts_->setObjectName(QStringLiteral("CB_Conta"));
    accountsNote_ = plainLabel(QString(), this);
    accountsNote_->setObjectName(QStringLiteral("L_Contas"));
    auto* accountColumn = new QVBoxLayout;
    accountColumn->addWidget(accounts_);
    accountColumn->addWidget(accountsNote_);
    form->addRow(Texts::tr("Conta corrente:"), accountColumn);
    auto* fileRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("E_Arquivo"));
    QPushButton* browse = browseButton(this);
    fileRow->addWidget(path_);
    fileRow->addWidget(browse);
    form->addRow(Texts::tr("Arquivo de retorno:"), fileRow);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    // Made by plainButton so that Enter, even with the focus here, goes to Import.
    check_ = plainButton(QStringLiteral("B_Conferir"), Texts::tr("&Conferir"), this);
    check_->setToolTip(Texts::tr("Lê o arquivo e diz o que cada linha encontrou, sem gravar nada"));
    import_ = new QPushButton(Texts::tr("&Importar"), this);
    import_->setObjectName(QStringLiteral("B_Importar"));
    import_->setDefault(true);
    auto* close = plainButton(QStringLiteral("B_Sair"), Texts::tr("&Sair"), this);
    buttons->addStretch();
    buttons->addWidget(check_);
    buttons->addWidget(import_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    resultTitle_ = plainLabel(QString(), this);
    resultTitle_->setObjectName(QStringLiteral("L_Resultado"));
    resultTitle_->setWordWrap(true);
    layout->addWidget(resultTitle_);
    result_ = new ReturnReportModel(this);
    resultView_ = new QTableView(this);
    resultView_->setObjectName(QStringLiteral("DBGridResultado"));
    resultView_->setModel(result_);
    resultView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultView_->horizontalHeader()->setStretchLastSection(true);
    resultView_->setTabKeyNavigation(false);
    oneLinePerRow(resultView_);
    // Only the columns before StatusColumn get a width; the stretched last section takes the space
    // that remains.
    for (int column = 0; column < ReturnReportModel::StatusColumn; ++column)
        resultView_->setColumnWidth(column, column == ReturnReportModel::ItemColumn ? 120 : 90);
    layout->addWidget(resultView_, 1);

    connect(browse, &QPushButton::clicked, this, [this] {
        if (const auto file = chooseCustodyFile(this, CustodyFile::Return, path_->text()))
            path_->setText(*file);
    });
    connect(check_, &QPushButton::clicked, this, &ReturnImportDialog::checkChosen);
    connect(import_, &QPushButton::clicked, this, &ReturnImportDialog::importChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    path_->setPlaceholderText(Texts::tr("Escolha o arquivo do banco com \"...\""));
    loadAccounts();
}

// Fills the combo box and settles whether the window can be used at all. It appends without
// clearing, so it suits the single call from the constructor; a second call would list every
// account twice.
void ReturnImportDialog::loadAccounts()
{
    db::Query list(nullptr, kDatabase);
    // Accounts a return can answer: those holding custody batches of the
    // session's company.
    list.setSql(QStringLiteral(
        "SELECT CC.NUMERO_CONTA, CC.DIGITO, CC.NOME, A.CODIGO_AGENCIA, B.NOME BANCO\n"
        "FROM NORVA_FIN.CONTA_CORRENTE CC\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "LEFT JOIN NORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        "WHERE CC.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA\n"
        "  AND EXISTS (SELECT 1 FROM NORVA_FIN.CUSTODIA_CHEQUE C\n"
        "               WHERE C.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE\n"
        "                 AND C.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA)\n"
        "ORDER BY CC.NUMERO_CONTA"));
    list.open();
    for (; !list.eof(); list.next()) {
        const QString digit = list.field(1).asString();
        const QString number = digit.isEmpty() ? list.field(0).asString() : list.field(0).asString() + u'-' + digit;
        // The visible text carries the digit, but the item's data is the account number without
        // it, and that is what chosen hands to the operation.
        accounts_->addItem(Texts::tr("%1 - %2 (%3, agência %4)")
                               .arg(number, list.field(2).asString(), list.field(4).asString(),
                                    list.field(3).asString()),
                           list.field(0).asFloat());
    }
    const bool any = accounts_->count() > 0;
    if (any)
        accounts_->setCurrentIndex(0);
    check_->setEnabled(any);
    import_->setEnabled(any);
    accountsNote_->setVisible(!any);
    accountsNote_->setText(Texts::tr("Nenhuma conta da empresa atual tem lotes de custódia: não há o que importar."));
}

// Returns false silently when no account is selected, a state in which loadAccounts has disabled
// both buttons. On a bad path it warns and moves the focus to the edit. The account is set only on
// success, while path may be written even when the result is false, so callers must test the
// result first.
bool ReturnImportDialog::chosen(double& account, QString& path)
{
    if (accounts_->currentIndex() < 0)
        return false;
    path = path_->text();
    // A folder is refused as well as a blank. Whether the file exists is not tested here, so a
    // wrong name goes on to the operation.
    if (path.trimmed().isEmpty() || QFileInfo(path).isDir()) {
        ui::showMessage(Texts::tr("Informe o arquivo de retorno."),
                        ui::MessageIcon::Warning);
        path_->setFocus();
        return false;
    }
    account = accounts_->currentData().toDouble();
    return true;
}

void ReturnImportDialog::importChosen()
{
    readChosen(false);
}

void ReturnImportDialog::checkChosen()
{
    readChosen(true);
}

// Import and check share this path so that both show their report in the same way; checkOnly
// selects the operation, the summary and the failure wording.
void ReturnImportDialog::readChosen(bool checkOnly)
{
    double account = 0;
    QString path;
    if (!chosen(account, path))
        return;
    // Emptied before the work starts, so that rows from an earlier file cannot stand beside the
    // outcome of a failed one.
    result_->clear();
    try {
        ReturnReport report;
        underProgress(this, [&] {
            report = checkOnly ? checkReturn(session_, account, path) : importReturn(session_, account, path);
        });
        // A check leaves the stored folder alone. Picking the file in the chooser has already
        // stored it, so this matters for a path typed by hand.
        if (!checkOnly)
            rememberCustodyFolder(path);
        result_->show(report, checkOnly);
        resultTitle_->setText(checkOnly ? checkSummary(report) : importSummary(report));
    } catch (...) {
        // The title is set before the message box opens, so the window behind it already tells the
        // outcome.
        resultTitle_->setText(checkOnly ? Texts::tr("O arquivo não seria importado. Nada foi gravado.")
                                        : Texts::tr("Nada foi gravado."));
        reportFailure();
    }
}

} // namespace norva::host
