#pragma once

// The host's main window: what the suite's main program offers of this
// module. Entries for functions the module does not offer yet are disabled.

#include <QMainWindow>

namespace norva::host {

class HostSession;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(HostSession& session, QWidget* parent = nullptr);

private:
    void runModuleCall(const QString& what, const std::function<void()>& call);
    QWidget* buildSummary();

    HostSession& session_;
};

} // namespace norva::host
