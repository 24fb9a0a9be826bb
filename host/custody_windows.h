#pragma once

// The host's two custody windows. The module reads and writes their contract
// members (norva/custody_windows.h); the windows own the queries, the
// transaction and the recording of what the module did. Both operations also
// run without showing the window, for the command line.

#include "norva/custody_windows.h"

#include <QDialog>

class QLineEdit;
class QComboBox;
class QTableWidget;

namespace norva::host {

class HostSession;

class RemessaCustodiaChequeWindow : public QDialog, public norva::TF_RemessaCustodiaCheque {
    Q_OBJECT
public:
    explicit RemessaCustodiaChequeWindow(HostSession& session, QWidget* parent = nullptr);

    // Sends a batch: sets its DATA_ENVIO, has the module write the file and
    // records the sending, committed only when the file was written. Returns
    // the number of cheques written; throws when anything refused or failed.
    int send(double batchId, const QString& path);

private:
    void loadBatches();
    void sendSelected();

    HostSession& session_;
    QTableWidget* batches_;
    QLineEdit* path_;
};

class RetornoCustodiaChequeDetalheWindow : public QDialog, public norva::TF_RetornoCustodiaChequeDetalhe {
    Q_OBJECT
public:
    explicit RetornoCustodiaChequeDetalheWindow(HostSession& session, QWidget* parent = nullptr);

    // Imports a return file for an account of the current company (by its
    // number): a new return header, the module's import, commit on success
    // and rollback otherwise. Returns the number of return items recorded.
    int import(double accountNumber, const QString& path);

private:
    void loadAccounts();
    void importChosen();

    HostSession& session_;
    QComboBox* accounts_;
    QLineEdit* path_;
};

} // namespace norva::host
