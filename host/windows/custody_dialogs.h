#pragma once

// The host's two custody dialogs: the user picks a batch or an account and a
// file, and the dialog runs the matching operation of custody_operations.h.
// Enter sends or imports; messages go through the prompts seam and the file
// chooser through the modal seam, so tests drive both windows.
// (The members the module reads are not here: see norva/custody_windows.h.)

#include <QDialog>

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTableView;
class QTableWidget;

namespace norva::host {

class HostSession;
class ReturnReportModel;

class RemittanceDialog : public QDialog {
    Q_OBJECT
public:
    explicit RemittanceDialog(HostSession& session, QWidget* parent = nullptr);

private:
    void loadBatches();
    // The chosen batch changed: its file name and the line that says which
    // batch the send button sends.
    void batchChosen();
    void suggestFileName();
    void sendSelected();
    // The user's go-ahead for re-sending a sent batch and for writing over
    // an existing file; false when either is declined.
    bool confirmSending(int row, const QString& path);

    HostSession& session_;
    QLabel* listTitle_;
    QTableWidget* batches_;
    QLineEdit* path_;
    QLabel* chosenBatch_;
    QPushButton* send_;
};

class ReturnImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReturnImportDialog(HostSession& session, QWidget* parent = nullptr);

private:
    void loadAccounts();
    void importChosen();
    void checkChosen();
    // Imports the chosen file, or only checks it, and shows what came of it.
    void readChosen(bool checkOnly);
    // The account and path for the module, or false (said to the user).
    bool chosen(double& account, QString& path);

    HostSession& session_;
    QComboBox* accounts_;
    QLabel* accountsNote_;
    QLineEdit* path_;
    QPushButton* check_;
    QPushButton* import_;
    QLabel* resultTitle_;
    ReturnReportModel* result_;
    QTableView* resultView_;
};

} // namespace norva::host
