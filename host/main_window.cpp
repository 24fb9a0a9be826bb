/*
 * Builds the host's main window, whose menu and toolbar share the same module actions and whose
 * centre shows a summary of the session. Every module entry goes through runModuleCall(), which
 * turns an exception into a message box. Whether an entry is enabled is settled once, in the
 * constructor, so the session has to be started before the window is created.
 */
#include "main_window.h"

#include "custody_dialogs.h"
#include "failure_text.h"
#include "host_session.h"
#include "module_functions.h"
#include "platform/db/value.h"
#include "session_summary.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace norva::host {

MainWindow::MainWindow(HostSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    setWindowTitle(QStringLiteral("NORVA - Sistemas Corporativos"));
    resize(760, 460);

    QMenu* financeiro = menuBar()->addMenu(QStringLiteral("&Financeiro"));
    QToolBar* tools = addToolBar(QStringLiteral("Financeiro"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto add = [&](const QString& text, bool available, const std::function<void()>& call) {
        QAction* action = financeiro->addAction(text);
        action->setEnabled(available && session_.moduleLoaded());
        // An entry disabled because the module is not loaded does not get this explanation.
        if (!available)
            action->setToolTip(QStringLiteral("Ainda não disponível nesta versão do módulo"));
        // The references held by add end with the constructor, so the connected lambda takes text
        // and call by value.
        connect(action, &QAction::triggered, this, [this, text, call] { runModuleCall(text, call); });
        tools->addAction(action);
        return action;
    };
    add(QStringLiteral("&Tipos de Baixa"), ModuleFunctions::writeOffTypes,
        [this] { session_.showWriteOffTypes(nullptr, true); });
    add(QStringLiteral("Tipos de Baixa (&janela livre)"), ModuleFunctions::writeOffTypes,
        [this] { session_.showWriteOffTypes(nullptr, false); });
    financeiro->addSeparator();
    add(QStringLiteral("&Remessa de Custódia de Cheques"), ModuleFunctions::custodyRemittance, [this] {
        // exec() blocks until the dialog closes, so the dialog can live on the stack.
        RemittanceDialog dialog(session_, this);
        dialog.exec();
    });
    add(QStringLiteral("R&etorno de Custódia de Cheques"), ModuleFunctions::custodyReturn, [this] {
        ReturnImportDialog dialog(session_, this);
        dialog.exec();
    });
    financeiro->addSeparator();
    QAction* quit = financeiro->addAction(QStringLiteral("&Sair"));
    // Only closes the window; by Qt's default the application quits once its last window is
    // closed.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    setCentralWidget(buildSummary());
    // Both values go in with one arg() call, so a %2 in the folder name is not replaced by the
    // user.
    statusBar()->showMessage(QStringLiteral("Banco de dados: %1   Usuário: %2")
                                 .arg(session_.options().databaseFolder, session_.options().user));
}

QWidget* MainWindow::buildSummary()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("<h2>Módulo Financeiro</h2>"
                                            "<p>Tipos de baixa e custódia de cheques (Bradesco).</p>"),
                             panel);
    layout->addWidget(title);
    auto* form = new QFormLayout;
    try {
        // Read before any row is added: when it throws, the form holds just the error row and the
        // window still opens.
        const SessionSummary summary = SessionSummary::read(session_);
        form->addRow(QStringLiteral("Empresa:"), new QLabel(QStringLiteral("%1 - %2")
                                                                .arg(summary.company)
                                                                .arg(summary.companyName),
                                                            panel));
        form->addRow(QStringLiteral("Idioma:"), new QLabel(SessionSummary::languageName(summary.language), panel));
        form->addRow(QStringLiteral("Data/hora do servidor:"),
                     new QLabel(db::formatDateTime(summary.serverTime), panel));
    } catch (const std::exception& e) {
        form->addRow(QStringLiteral("Sessão:"), new QLabel(QString::fromUtf8(e.what()), panel));
    }
    layout->addLayout(form);
    layout->addStretch();
    return panel;
}

void MainWindow::runModuleCall(const QString& what, const std::function<void()>& call)
{
    // Nothing may escape from here: Qt does not support exceptions thrown out of a slot.
    try {
        call();
    } catch (...) {
        // Has to be called inside the handler, since it rethrows the current exception. The text
        // is empty for db::Abort, and then no box is shown.
        const QString text = currentFailureText();
        if (!text.isEmpty())
            QMessageBox::critical(this, what, text);
    }
}

} // namespace norva::host
