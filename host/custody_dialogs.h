#pragma once

// The host's two custody dialogs: the user picks a batch or an account and a
// file, and the dialog runs the matching operation of custody_operations.h.
// (The members the module reads are not here: see norva/custody_windows.h.)

#include <QDialog>

class QLineEdit;
class QComboBox;
class QTableWidget;

namespace norva::host {

class HostSession;

class RemittanceDialog : public QDialog {
    Q_OBJECT
public:
    explicit RemittanceDialog(HostSession& session, QWidget* parent = nullptr);

private:
    void loadBatches();
    void sendSelected();

    HostSession& session_;
    QTableWidget* batches_;
    QLineEdit* path_;
};

class ReturnImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReturnImportDialog(HostSession& session, QWidget* parent = nullptr);

private:
    void loadAccounts();
    void importChosen();

    HostSession& session_;
    QComboBox* accounts_;
    QLineEdit* path_;
};

} // namespace norva::host
