#pragma once

// The module's application object and its shared objects. Start-up runs when
// the library is loaded (after the host created its QApplication) and does
// no database work; LibExit tears the shared objects down in a fixed order,
// clearing each reference before its object is destroyed.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace norva::errors {
class TF_Erro;
}
namespace norva::session {
class TDataModule_Library;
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

// The shared objects' references, empty before start-up and after LibExit.
extern ModuleApplication* Application;
extern errors::TF_Erro* F_Erro;
extern session::TDataModule_Library* DataModule_Library;

void startUp();
void DBSync(void* handle);
void LibExit();
// At unload: the application object goes, with whatever it still owns.
void unload();

} // namespace norva::module
