#pragma once

// The host's main window: what the suite's main program offers of this
// module. Entries that cannot run (a function the module does not offer yet,
// a module that was not loaded) are disabled and say why in their text.

#include <QMainWindow>

#include <functional>

namespace norva::host {

class HostSession;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(HostSession& session, QWidget* parent = nullptr);

private:
    // Runs a call of the module; a failure is said in a message box over
    // the window in front (the silent abort was said already).
    void runModuleCall(const std::function<void()>& call);
    QWidget* buildSummary();

    HostSession& session_;
};

} // namespace norva::host
