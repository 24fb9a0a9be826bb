#include "main_window.h"

#include "custody_dialogs.h"
#include "runtime/failure_text.h"
#include "runtime/host_session.h"
#include "runtime/host_texts.h"
#include "runtime/module_functions.h"
#include "platform/db/value.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "operations/session_summary.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace norva::host {

MainWindow::MainWindow(HostSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    setWindowTitle(hostText("NORVA - Sistemas Corporativos", "NORVA - Sistemas Corporativos",
                            "NORVA - Enterprise Systems"));
    resize(760, 460);

    QMenu* financeiro = menuBar()->addMenu(hostText("&Financeiro", "&Financiero", "&Finance"));
    financeiro->setObjectName(QStringLiteral("MenuFinanceiro"));
    QToolBar* tools = addToolBar(hostText("Financeiro", "Financiero", "Finance"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // A disabled entry says why in its own text, where the user looks, and
    // in the status bar when pointed at.
    const QString notInModule = hostText("não disponível nesta versão do módulo",
                                         "no disponible en esta versión del módulo",
                                         "not available in this version of the module");
    const QString moduleMissing = hostText("o módulo não foi carregado", "el módulo no fue cargado",
                                           "the module was not loaded");
    auto add = [&](const QString& text, bool available, const std::function<void()>& call) {
        const QString why = !available ? notInModule : (!session_.moduleLoaded() ? moduleMissing : QString());
        QAction* action = financeiro->addAction(why.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, why));
        action->setEnabled(why.isEmpty());
        action->setStatusTip(why);
        connect(action, &QAction::triggered, this, [this, call] { runModuleCall(call); });
        // The tool bar offers what can run; the menu also lists, and explains,
        // what cannot.
        if (why.isEmpty())
            tools->addAction(action);
        return action;
    };
    add(hostText("&Tipos de Baixa", "&Tipos de Baja", "&Write-off Types"), ModuleFunctions::writeOffTypes,
        [this] { session_.showWriteOffTypes(nullptr, true); });
    add(hostText("Tipos de Baixa (&janela livre)", "Tipos de Baja (&ventana libre)", "Write-off Types (&modeless)"),
        ModuleFunctions::writeOffTypes, [this] { session_.showWriteOffTypes(nullptr, false); });
    financeiro->addSeparator();
    add(hostText("&Remessa de Custódia de Cheques", "&Remesa de Custodia de Cheques", "Cheque Custody &Remittance"),
        ModuleFunctions::custodyRemittance, [this] {
            RemittanceDialog dialog(session_, this);
            ui::execModal(dialog);
        });
    add(hostText("R&etorno de Custódia de Cheques", "R&etorno de Custodia de Cheques", "Cheque Custody R&eturn"),
        ModuleFunctions::custodyReturn, [this] {
            ReturnImportDialog dialog(session_, this);
            ui::execModal(dialog);
        });
    financeiro->addSeparator();
    QAction* quit = financeiro->addAction(hostText("&Sair", "&Salir", "E&xit"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    setCentralWidget(buildSummary());
    statusBar()->showMessage(hostText("Banco de dados: %1   Usuário: %2", "Base de datos: %1   Usuario: %2",
                                      "Database: %1   User: %2")
                                 .arg(session_.options().database.shown(), session_.options().user));
}

QWidget* MainWindow::buildSummary()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(hostText("<h2>Módulo Financeiro</h2>"
                                      "<p>Tipos de baixa e custódia de cheques (Bradesco).</p>",
                                      "<h2>Módulo Financiero</h2>"
                                      "<p>Tipos de baja y custodia de cheques (Bradesco).</p>",
                                      "<h2>Finance Module</h2>"
                                      "<p>Write-off types and cheque custody (Bradesco).</p>"),
                             panel);
    layout->addWidget(title);
    auto* form = new QFormLayout;
    // Values from the database as they are stored: never read as markup.
    auto value = [panel](const QString& text) {
        auto* label = new QLabel(text, panel);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    try {
        const SessionSummary summary = SessionSummary::read(session_);
        QLabel* company = value(QStringLiteral("%1 - %2").arg(summary.company).arg(summary.companyName));
        company->setObjectName(QStringLiteral("L_Empresa"));
        form->addRow(hostText("Empresa:", "Empresa:", "Company:"), company);
        form->addRow(hostText("Idioma:", "Idioma:", "Language:"), value(SessionSummary::languageName(summary.language)));
        form->addRow(hostText("Data/hora do servidor:", "Fecha/hora del servidor:", "Server date and time:"),
                     value(db::formatDateTime(summary.serverTime)));
    } catch (const std::exception& e) {
        form->addRow(hostText("Sessão:", "Sesión:", "Session:"), value(QString::fromUtf8(e.what())));
    }
    layout->addLayout(form);
    layout->addStretch();
    return panel;
}

void MainWindow::runModuleCall(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        const QString text = currentFailureText();
        if (!text.isEmpty())
            ui::showMessage(text, ui::MessageIcon::Error);
    }
}

} // namespace norva::host
