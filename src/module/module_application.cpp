#include "module_application.h"

#include "errors/erro.h"
#include "framework/lookups/pesquisa_global.h"
#include "framework/lookups/pesquisa_global2.h"
#include "framework/lookups/pesquisa_global5.h"
#include "framework/lookups/pesquisa_global5_report.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "platform/ui/window/fonts.h"
#include "session/database_routines.h"
#include "session/datamodule_library.h"
#include "writeoff/tipo_baixa.h"
#include "writeoff/tipo_baixa_rules.h"

#include <QApplication>
#include <QDebug>

#include <memory>
#include <stdexcept>

namespace norva::module {

ModuleApplication* Application = nullptr;
errors::TF_Erro* F_Erro = nullptr;
session::TDataModule_Library* DataModule_Library = nullptr;
QPointer<writeoff::TF_Tipo_Baixa> F_Tipo_Baixa;

namespace {

LocalClock& localClock()
{
    static LocalClock clock;
    return clock;
}

QDateTime localNow()
{
    return localClock() ? localClock()() : QDateTime::currentDateTime();
}

// Keeps track of the application object even when the host's QApplication,
// its parent, has already destroyed it.
QPointer<ModuleApplication>& applicationGuard()
{
    static QPointer<ModuleApplication> guard;
    return guard;
}

// Clears the reference first, so code running while the object goes finds
// it empty.
template <typename T>
void release(T*& reference)
{
    T* object = reference;
    reference = nullptr;
    delete object;
}

// Where every exception escaping a module window goes once DBSync has run:
// the error window, or the log when there is no window (no GUI).
void handleException(QObject* sender, std::exception_ptr error)
{
    if (F_Erro) {
        F_Erro->Translate(sender, error);
        return;
    }
    qWarning().noquote() << ui::exceptionMessage(error);
}

} // namespace

ModuleApplication::ModuleApplication(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("NorvaFinanceiro"));
}

ModuleApplication::~ModuleApplication()
{
    delete mainWindow_.data();
}

QWidget* ModuleApplication::mainWindow()
{
    if (!mainWindow_ && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        mainWindow_ = new QWidget;
        mainWindow_->setObjectName(QStringLiteral("NorvaFinanceiroMainWindow"));
        mainWindow_->setWindowTitle(QStringLiteral("NORVA Financeiro"));
    }
    return mainWindow_;
}

void startUp()
{
    if (applicationGuard())
        return;
    ui::installFontSubstitutions();
    Application = new ModuleApplication(QCoreApplication::instance());
    applicationGuard() = Application;
    // The windows need the host's QApplication; a host without a GUI gets
    // its errors in the log.
    if (QWidget* owner = Application->mainWindow()) {
        F_PesquisaGlobal = new framework::TF_PesquisaGlobal(owner);
        F_PesquisaGlobal2 = new framework::TF_PesquisaGlobal2(owner);
        F_PesquisaGlobal5 = new framework::TF_PesquisaGlobal5(owner);
        F_PesquisaGlobal5Report = new framework::TF_PesquisaGlobal5Report(owner);
        F_Erro = new errors::TF_Erro(owner);
    }
    DataModule_Library = new session::TDataModule_Library(Application);
    // Kept by the shared platform after the module is unloaded: a copy on
    // the heap, never a literal in the module's own memory.
    db::setShortDateFormat(QString::fromLatin1("dd/mm/yyyy"));
}

void DBSync(void* handle)
{
    if (!DataModule_Library)
        throw std::logic_error(
            QCoreApplication::translate("norva::module::Module", "O módulo financeiro já foi finalizado (LibExit).")
                .toStdString());
    Application->mainWindow();
    ui::setExceptionHandler(handleException);
    DataModule_Library->attachHostSession(handle);
}

void LibExit()
{
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
    // The route must not lead into a module that is about to be unloaded.
    ui::setExceptionHandler({});
}

void unload()
{
    // When the host's QApplication went first, it took its child, the
    // application object, with it, and the guard is empty.
    ModuleApplication* application = applicationGuard().data();
    Application = nullptr;
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    F_Erro = nullptr;
    DataModule_Library = nullptr;
    applicationGuard() = nullptr;
    delete application;
}

void setLocalClock(LocalClock clock)
{
    localClock() = std::move(clock);
}

void tipoBaixaExport(bool modal)
{
    QWidget* owner = Application ? Application->mainWindow() : nullptr;
    if (!owner)
        throw std::runtime_error(QCoreApplication::translate("norva::module::Module",
                                                             "O módulo financeiro não tem janelas: não foi iniciado "
                                                             "numa aplicação gráfica.")
                                     .toStdString());
    // Goes on every path out, unless handed to the application object.
    auto window = std::make_unique<writeoff::TF_Tipo_Baixa>(owner);
    F_Tipo_Baixa = window.get();
    const QDateTime server = session::DataHoraServidor();
    const QDateTime local = localNow();

    if (!modal) {
        window.release()->show();
        return;
    }
    if (!writeoff::serverClockAgrees(server, local)) {
        ui::showMessage(QCoreApplication::translate("norva::module::Module",
                                                    "Data/hora do servidor é muito diferente do computador local."),
                        ui::MessageIcon::Warning);
        return;
    }
    ui::execModal(*window);
}

} // namespace norva::module
