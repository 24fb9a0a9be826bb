/*
 * Shows two custody dialogs that are themselves the objects the module reads. The constructors
 * build the widgets and load the list of batches or accounts; a click then passes the choice and
 * the path to send or import. Those methods create the queries for one call, point the dialog's
 * inherited members at them and give the module a pointer to the dialog. A scope guard clears the
 * members again, because the queries are locals. Failures travel as exceptions up to the click
 * handlers, which turn them into message boxes.
 */
#include "custody_windows.h"

#include "custody_queries.h"
#include "host_session.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/value.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace norva::host {

namespace {

// Used for the queries and for hostDatabase alike, so that the transactions are started on the
// database the queries name.
const QString kDatabase = QString::fromLatin1(HostSession::kDatabaseName);

db::Database& hostDatabase()
{
    return db::Session::instance().database(kDatabase);
}

// The server's clock to the second, as the files and the tables keep it.
QDateTime serverNow(HostSession& session)
{
    QDateTime now = session.connection().now();
    // Drops the milliseconds by rebuilding the time: 08:30:05.640 becomes 08:30:05.000.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

QPushButton* browseButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(32);
    return button;
}

// Sorts the exception being handled by throwing it again, so it may be called only from inside a
// catch block; with no active exception, the bare throw would end the program.
void reportFailure(QWidget* parent, const QString& title)
{
    try {
        // The handlers are tried in order, so the general std::exception stays last. An exception
        // that matches none of them leaves this function.
        throw;
    } catch (const db::Abort&) {
        // The module has shown its own message.
    } catch (const db::DatabaseError& e) {
        QMessageBox::critical(parent, title, e.message());
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, title, QString::fromUtf8(e.what()));
    }
}

} // namespace

// ---- Remittance --------------------------------------------------------------

RemessaCustodiaChequeWindow::RemessaCustodiaChequeWindow(HostSession& session, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("F_RemessaCustodiaCheque"));
    setWindowTitle(QStringLiteral("Remessa de Custódia de Cheques - Bradesco"));
    resize(720, 380);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Lotes de custódia:"), this));
    batches_ = new QTableWidget(this);
    batches_->setColumnCount(6);
    batches_->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Empresa"), QStringLiteral("Conta"),
                                         QStringLiteral("Data"), QStringLiteral("Enviado em"),
                                         QStringLiteral("Cheques")});
    batches_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because sendSelected sends just the current row.
    batches_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing is off because the text of column 0 is later read back as the batch number.
    batches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    batches_->horizontalHeader()->setStretchLastSection(true);
    batches_->verticalHeader()->hide();
    layout->addWidget(batches_);

    auto* fileRow = new QHBoxLayout;
    // The suggestion is a full path in the home folder, such as /home/user/CUSTODIA.REM.
    path_ = new QLineEdit(QDir::home().absoluteFilePath(QStringLiteral("CUSTODIA.REM")), this);
    QPushButton* browse = browseButton(this);
    fileRow->addWidget(new QLabel(QStringLiteral("Arquivo:"), this));
    fileRow->addWidget(path_);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    auto* buttons = new QHBoxLayout;
    auto* sendButton = new QPushButton(QStringLiteral("&Enviar"), this);
    auto* close = new QPushButton(QStringLiteral("&Sair"), this);
    buttons->addStretch();
    buttons->addWidget(sendButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, [this] {
        // An empty name means the user cancelled, and the path field keeps its text.
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), path_->text());
        if (!file.isEmpty())
            path_->setText(file);
    });
    connect(sendButton, &QPushButton::clicked, this, &RemessaCustodiaChequeWindow::sendSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills the table created above. Nothing here catches a failing query,
    // so its exception leaves the constructor.
    loadBatches();
}

void RemessaCustodiaChequeWindow::loadBatches()
{
    db::Query list(nullptr, kDatabase);
    // A batch without cheques is still listed, with a count of 0, because the count is a subquery.
    // The join on the account leaves out a batch whose account row does not exist.
    list.setSql(QStringLiteral(
        "SELECT C.ID_CUSTODIA_CHEQUE, C.CODIGO_EMPRESA, CC.NUMERO_CONTA, C.DATA, C.DATA_ENVIO,\n"
        "       (SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I\n"
        "         WHERE I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE) CHEQUES\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE C\n"
        "JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        "ORDER BY C.ID_CUSTODIA_CHEQUE"));
    list.open();
    // Rows must exist before setItem can fill them, so the count is set ahead of the loop.
    batches_->setRowCount(list.recordCount());
    for (int row = 0; !list.eof(); list.next(), ++row) {
        // Columns are placed by position: the SELECT order and the header labels have to change
        // together.
        for (int column = 0; column < list.fieldCount(); ++column)
            batches_->setItem(row, column, new QTableWidgetItem(list.field(column).asString()));
    }
    // Selecting the first row also makes it current, so the send button has a batch to work on at
    // once. With an empty list the current row stays -1.
    if (batches_->rowCount() > 0)
        batches_->selectRow(0);
}

void RemessaCustodiaChequeWindow::sendSelected()
{
    const int row = batches_->currentRow();
    if (row < 0)
        return;
    try {
        // Parsed from the cell's text: "152" gives 152.0, and text that is not a number would give
        // 0.
        const double batch = batches_->item(row, 0)->text().toDouble();
        const int cheques = send(batch, path_->text());
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Arquivo %1 gravado com %2 cheque(s).").arg(path_->text()).arg(cheques));
        // Refreshes the sending date on screen. The sending is committed by now, so an error here
        // is reported without undoing it.
        loadBatches();
    } catch (...) {
        reportFailure(this, windowTitle());
    }
}

// Writes the file first and records the sending second, so a refused or failed file never gets a
// sending date. Returns the number of cheques the query selected, and throws when the batch does
// not exist or a step fails.
int RemessaCustodiaChequeWindow::send(double batchId, const QString& path)
{
    // The query below is given this object's address, so the object is declared first and outlives
    // it.
    db::UpdateSql recordSending;
    recordSending.setModifySql(QStringLiteral("UPDATE NORVA_FIN.CUSTODIA_CHEQUE SET DATA_ENVIO = :DATA_ENVIO\n"
                                              "WHERE ID_CUSTODIA_CHEQUE = :OLD_ID_CUSTODIA_CHEQUE"));
    db::Query batch(nullptr, kDatabase);
    batch.setObjectName(QStringLiteral("Q_MainTable"));
    batch.setSql(custodyBatchSql());
    // Keeps the edit below in memory until applyUpdates, which is what allows the file to be
    // written before the database changes.
    batch.setCachedUpdates(true);
    batch.setUpdateObject(&recordSending);
    batch.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batchId);
    batch.open();
    // Checked before the edit, which needs an existing row, and before the module is called.
    if (batch.isEmpty())
        throw db::DatabaseError(QStringLiteral("Lote de custódia %1 não encontrado.").arg(db::formatNumber(batchId)));

    db::Query cheques(nullptr, kDatabase);
    cheques.setObjectName(QStringLiteral("Q_RemessaChequesCustodia"));
    cheques.setSql(remittanceChequesSql());
    cheques.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE")).setAsFloat(batchId);
    cheques.open();
    const int count = cheques.recordCount();

    // The date is set before the module runs, so the module sees the batch with its new DATA_ENVIO
    // although the table does not have it yet.
    batch.edit();
    batch.fieldByName(QStringLiteral("DATA_ENVIO")).setAsDateTime(serverNow(session_));
    batch.post();

    Q_MainTable = &batch;
    Q_RemessaChequesCustodia = &cheques;
    sNomeArquivo = path;
    // Runs on a normal return and on an exception alike. It is declared after both queries, so it
    // is destroyed before them, and the members never point at a destroyed query.
    auto forget = qScopeGuard([this] {
        Q_MainTable = nullptr;
        Q_RemessaChequesCustodia = nullptr;
    });
    // Converts the dialog to the contract type the module expects. The call needs the address of
    // such a pointer, which cannot be taken from "this" directly.
    TF_RemessaCustodiaCheque* window = this;
    session_.exRemessa(&window);

    // The file is written: now the sending is recorded.
    db::Database& database = hostDatabase();
    // Covers the date update alone. If it fails, the date is rolled back while the written file
    // remains.
    database.startTransaction();
    try {
        batch.applyUpdates();
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    // Settles the cached change only once the database has committed it.
    batch.commitUpdates();
    return count;
}

// ---- Return --------------------------------------------------------------------

RetornoCustodiaChequeDetalheWindow::RetornoCustodiaChequeDetalheWindow(HostSession& session, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("F_RetornoCustodiaChequeDetalhe"));
    setWindowTitle(QStringLiteral("Retorno de Custódia de Cheques - Bradesco"));
    resize(560, 160);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    accounts_ = new QComboBox(this);
    form->addRow(QStringLiteral("Conta corrente:"), accounts_);
    auto* fileRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    QPushButton* browse = browseButton(this);
    fileRow->addWidget(path_);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("Arquivo de retorno:"), fileRow);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* importButton = new QPushButton(QStringLiteral("&Importar"), this);
    auto* close = new QPushButton(QStringLiteral("&Sair"), this);
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, [this] {
        // As in the other dialog, cancelling returns an empty name and changes nothing.
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), path_->text());
        if (!file.isEmpty())
            path_->setText(file);
    });
    connect(importButton, &QPushButton::clicked, this, &RetornoCustodiaChequeDetalheWindow::importChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    loadAccounts();
}

// Uses the same company restriction as import, so an account offered here can be found there by
// its number.
void RetornoCustodiaChequeDetalheWindow::loadAccounts()
{
    db::Query list(nullptr, kDatabase);
    list.setSql(QStringLiteral(
        "SELECT CC.NUMERO_CONTA, CC.NOME, A.CODIGO_AGENCIA\n"
        "FROM NORVA_FIN.CONTA_CORRENTE CC\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "WHERE CC.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA\n"
        "ORDER BY CC.NUMERO_CONTA"));
    list.open();
    for (; !list.eof(); list.next()) {
        // The label joins number, name and agency, while the item data carries the bare number
        // that importChosen reads back. The single arg call keeps a marker-like text in a name
        // from being replaced.
        accounts_->addItem(QStringLiteral("%1 - %2 (agência %3)")
                               .arg(list.field(0).asString(), list.field(1).asString(), list.field(2).asString()),
                           list.field(0).asFloat());
    }
}

void RetornoCustodiaChequeDetalheWindow::importChosen()
{
    // Without accounts the combo box has index -1 and no data to read.
    if (accounts_->currentIndex() < 0)
        return;
    try {
        const int items = import(accounts_->currentData().toDouble(), path_->text());
        QMessageBox::information(this, windowTitle(), QStringLiteral("%1 item(ns) de retorno gravado(s).").arg(items));
    } catch (...) {
        reportFailure(this, windowTitle());
    }
}

// Stores a new return header, lets the module add its items and commits both together; on an
// exception both are rolled back. Returns the number of items in the query after the import.
int RetornoCustodiaChequeDetalheWindow::import(double accountNumber, const QString& path)
{
    db::Query account(nullptr, kDatabase);
    account.setSql(QStringLiteral(
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, A.CODIGO_AGENCIA, CC.NUMERO_CONTA\n"
        "FROM NORVA_FIN.CONTA_CORRENTE CC\n"
        "JOIN NORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "WHERE CC.NUMERO_CONTA = :NUMERO_CONTA AND CC.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"));
    account.paramByName(QStringLiteral("NUMERO_CONTA")).setAsFloat(accountNumber);
    // The query stays on its first row, whose three fields are copied into the header below.
    account.open();
    if (account.isEmpty()) {
        throw db::DatabaseError(QStringLiteral("Conta corrente %1 não encontrada na empresa atual.")
                                    .arg(db::formatNumber(accountNumber)));
    }

    // Both update objects are declared before the queries they are set up with, so they are
    // destroyed after them.
    db::UpdateSql headerUpdate;
    db::UpdateSql itemInsert;
    db::Query header(nullptr, kDatabase);
    db::Query items(nullptr, kDatabase);
    setUpReturnQueries(header, headerUpdate, items, itemInsert);
    // No number has been drawn yet, so the query opens with -1 and append supplies the row.
    header.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(-1);
    header.open();

    // Declared outside the try, so on failure the members are cleared after the catch block has
    // run, yet before the queries are destroyed.
    auto forget = qScopeGuard([this] {
        MainTable = nullptr;
        Q_RetornoCustodia = nullptr;
    });
    db::Database& database = hostDatabase();
    // Starts right before the try, so a failure in any later step reaches the rollback.
    database.startTransaction();
    try {
        // The header goes in first, in the same transaction: the items refer to it.
        const double id = static_cast<double>(session_.connection().nextValue(
            QStringLiteral("NORVA_FIN.SQ_CUSTODIA_CHEQUE_RETORNO")));
        header.append();
        header.fieldByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(id);
        // The account's values are passed on as database values, without a detour through text or
        // a double.
        header.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(account.field(0).value());
        header.fieldByName(QStringLiteral("NOME_ARQUIVO")).setAsString(path);
        header.fieldByName(QStringLiteral("DATA")).setAsDateTime(serverNow(session_));
        header.fieldByName(QStringLiteral("USUARIO")).setAsString(session_.options().user);
        header.fieldByName(QStringLiteral("CODIGO_AGENCIA")).setValue(account.field(1).value());
        header.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(account.field(2).value());
        header.post();
        // Sends the header row now, inside the open transaction, so the items can refer to it.
        // commitUpdates then settles the cached change, so it is not applied a second time.
        header.applyUpdates();
        header.commitUpdates();
        // The module receives the header in edit state.
        header.edit();

        // Opened with the number just drawn, so it begins without items, and those counted later
        // come from this import.
        items.paramByName(QStringLiteral("ID_CUSTODIA_CHEQUE_RETORNO")).setAsFloat(id);
        items.open();
        MainTable = &header;
        Q_RetornoCustodia = &items;
        TF_RetornoCustodiaChequeDetalhe* window = this;
        session_.exRetorno(&window);

        // Ends the edit state opened before the call, dropping header edits that were not posted.
        header.cancel();
        const int count = items.recordCount();
        database.commit();
        // Follows the commit, so a failing commit still finds the cached items pending for the
        // catch block to cancel.
        items.commitUpdates();
        return count;
    } catch (...) {
        // The database is undone first, then both queries drop their local changes, and the
        // original exception goes on to importChosen.
        database.rollback();
        items.cancelUpdates();
        header.cancel();
        throw;
    }
}

} // namespace norva::host
