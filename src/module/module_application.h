#pragma once

// The module's application object and its shared objects. Start-up runs when
// the library is loaded (after the host created its QApplication) and does
// no database work; LibExit tears the shared objects down in a fixed order,
// clearing each reference before its object is destroyed.

#include "framework/lookups/shared_lookups.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norva::errors {
class TF_Erro;
}
namespace norva::session {
class TDataModule_Library;
}
namespace norva::writeoff {
class TF_Tipo_Baixa;
}

namespace norva::module {

class ModuleApplication : public QObject {
    Q_OBJECT
public:
    explicit ModuleApplication(QObject* parent);
    ~ModuleApplication() override;

    // The hidden main window that owns the module's dialogs; created on
    // first use (it needs the host's QApplication).
    QWidget* mainWindow();

private:
    QPointer<QWidget> mainWindow_;
};

// The shared objects' references, empty before start-up and after LibExit
// (F_PesquisaGlobal5Report: after unload). Without a GUI application there
// are no windows, and their references stay empty.
// The lookup dialogs are the framework's (shared_lookups.h); start-up makes
// them and tear-down destroys them.
extern ModuleApplication* Application;
using framework::F_PesquisaGlobal;
using framework::F_PesquisaGlobal2;
using framework::F_PesquisaGlobal5;
using framework::F_PesquisaGlobal5Report;
extern errors::TF_Erro* F_Erro;
extern session::TDataModule_Library* DataModule_Library;
// The write-off type window of the latest ex_tipo_baixa call; empty once
// that window is destroyed.
extern QPointer<writeoff::TF_Tipo_Baixa> F_Tipo_Baixa;

// Creates, in this order: the four lookup dialogs, F_Erro, the data module.
void startUp();
void DBSync(void* handle);
// Destroys, in this order: F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5, F_Erro, the data module. F_PesquisaGlobal5Report stays
// with the application object.
void LibExit();
// At unload: the application object goes, with whatever it still owns.
void unload();

// ex_tipo_baixa: creates the write-off type window, owned by the
// application object, and reads the server's and the local clock. Modal:
// shows the window modally unless the clocks differ by more than 3 hours
// (then only a warning), and destroys it before returning. Not modal: shows
// it and returns at once; closing it hides it, and it goes with the
// application object. Failures propagate to the caller.
void tipoBaixaExport(bool modal);

// The local clock ex_tipo_baixa compares with the server's; tests set one
// (an empty function puts the computer's clock back).
using LocalClock = std::function<QDateTime()>;
void setLocalClock(LocalClock clock);

} // namespace norva::module
