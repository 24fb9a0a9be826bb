/*
 * Lets the user send a custody batch to a file or import a return file for an account. Each
 * constructor builds its widgets, connects the buttons and fills its list from the database last,
 * once the table or combo box exists. A button click passes the chosen row or account and the path
 * to sendRemittance or importReturn, which do the database and file work and throw when something
 * fails. The click handlers catch those exceptions and hand them to reportFailure.
 */
#include "custody_dialogs.h"

#include "custody_operations.h"
#include "failure_text.h"
#include "host_session.h"
#include "platform/db/query.h"
#include "platform/ui/window/display_text.h"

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
#include <QTableWidget>
#include <QVBoxLayout>

namespace norva::host {

namespace {

const QString kDatabase = QString::fromLatin1(HostSession::kDatabaseName);

QPushButton* browseButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(32);
    return button;
}

// Takes no exception as an argument, so it is called from inside a catch block, while the failure
// is still being handled. An empty text means there is nothing to show, and no box opens.
void reportFailure(QWidget* parent, const QString& title)
{
    const QString text = currentFailureText();
    if (!text.isEmpty())
        QMessageBox::critical(parent, title, text);
}

} // namespace

// ---- Remittance --------------------------------------------------------------

RemittanceDialog::RemittanceDialog(HostSession& session, QWidget* parent)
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
    batches_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells stay read-only because sendSelected reads the batch number back from the text of
    // column 0.
    batches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    batches_->horizontalHeader()->setStretchLastSection(true);
    batches_->verticalHeader()->hide();
    layout->addWidget(batches_);

    auto* fileRow = new QHBoxLayout;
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
        // A cancelled file dialog returns an empty name, and the path already in the field is
        // kept.
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), path_->text());
        if (!file.isEmpty())
            path_->setText(file);
    });
    connect(sendButton, &QPushButton::clicked, this, &RemittanceDialog::sendSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    loadBatches();
}

// Runs at construction and again after each sending, so the table shows the new DATA_ENVIO. A
// reload moves the selection back to the first row.
void RemittanceDialog::loadBatches()
{
    db::Query list(nullptr, kDatabase);
    list.setSql(QStringLiteral(
        "SELECT C.ID_CUSTODIA_CHEQUE, C.CODIGO_EMPRESA, CC.NUMERO_CONTA, C.DATA, C.DATA_ENVIO,\n"
        "       (SELECT COUNT(*) FROM NORVA_FIN.CUSTODIA_CHEQUE_ITEM I\n"
        "         WHERE I.ID_CUSTODIA_CHEQUE = C.ID_CUSTODIA_CHEQUE) CHEQUES\n"
        "FROM NORVA_FIN.CUSTODIA_CHEQUE C\n"
        "JOIN NORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        "ORDER BY C.ID_CUSTODIA_CHEQUE"));
    list.open();
    // setItem only fills rows that already exist, so the row count is set before the loop.
    batches_->setRowCount(list.recordCount());
    for (int row = 0; !list.eof(); list.next(), ++row) {
        // The order of the selected columns must match the six headers set in the constructor. The
        // table owns the items and deletes the ones they replace.
        for (int column = 0; column < list.fieldCount(); ++column)
            batches_->setItem(row, column, new QTableWidgetItem(ui::displayText(list.field(column).value())));
    }
    if (batches_->rowCount() > 0)
        batches_->selectRow(0);
}

void RemittanceDialog::sendSelected()
{
    // currentRow is -1 when the table has no current row, for instance when there are no batches.
    const int row = batches_->currentRow();
    if (row < 0)
        return;
    try {
        const double batch = batches_->item(row, 0)->text().toDouble();
        const int cheques = sendRemittance(session_, batch, path_->text());
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Arquivo %1 gravado com %2 cheque(s).").arg(path_->text()).arg(cheques));
        // The sending is already committed at this point; an error while reloading is shown but
        // does not undo it.
        loadBatches();
    } catch (...) {
        reportFailure(this, windowTitle());
    }
}

// ---- Return --------------------------------------------------------------------

ReturnImportDialog::ReturnImportDialog(HostSession& session, QWidget* parent)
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
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), path_->text());
        if (!file.isEmpty())
            path_->setText(file);
    });
    connect(importButton, &QPushButton::clicked, this, &ReturnImportDialog::importChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    loadAccounts();
}

// Offers the accounts of the current company, the same restriction importReturn applies when it
// looks the account up again by number.
void ReturnImportDialog::loadAccounts()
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
        // The text is for reading, and the account number travels separately as item data for
        // importChosen. Passing the three values to one arg call fills the markers in a single
        // pass, so a "%1" inside an account name is left alone.
        accounts_->addItem(QStringLiteral("%1 - %2 (agência %3)")
                               .arg(list.field(0).asString(), list.field(1).asString(), list.field(2).asString()),
                           list.field(0).asFloat());
    }
}

void ReturnImportDialog::importChosen()
{
    // The index is -1 when the company has no accounts, and then there is nothing to import into.
    if (accounts_->currentIndex() < 0)
        return;
    try {
        const int items = importReturn(session_, accounts_->currentData().toDouble(), path_->text());
        QMessageBox::information(this, windowTitle(), QStringLiteral("%1 item(ns) de retorno gravado(s).").arg(items));
    } catch (...) {
        reportFailure(this, windowTitle());
    }
}

} // namespace norva::host
