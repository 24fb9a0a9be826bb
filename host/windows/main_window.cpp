/*
 * Builds the host's main window: a finance menu, a tool bar, a summary of the session and a status
 * bar. The constructor settles which entries can run, and nothing here revisits that later. A
 * click on a module entry goes through runModuleCall, which turns a failure into a message box.
 * The window keeps only a reference to the session and uses it at every click, so the session must
 * outlive it.
 */
#include "main_window.h"

#include "custody_dialogs.h"
#include "runtime/failure_text.h"
#include "runtime/host_session.h"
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
    setWindowTitle(tr("NORVA - Sistemas Corporativos"));
    resize(760, 460);

    QMenu* financeiro = menuBar()->addMenu(tr("&Financeiro"));
    financeiro->setObjectName(QStringLiteral("MenuFinanceiro"));
    QToolBar* tools = addToolBar(tr("Financeiro"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // A disabled entry says why in its own text, where the user looks, and
    // in the status bar when pointed at.
    const QString notInModule = tr("não disponível nesta versão do módulo");
    const QString moduleMissing = tr("o módulo não foi carregado");
    // An empty reason means the entry can run. A function the module does not offer is reported
    // ahead of a module that is not loaded, so the text carries one reason at most: "&Sair da
    // lista" would become "&Sair da lista (o módulo não foi carregado)".
    auto add = [&](const QString& text, bool available, const std::function<void()>& call) {
        const QString why = !available ? notInModule : (!session_.moduleLoaded() ? moduleMissing : QString());
        QAction* action = financeiro->addAction(why.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, why));
        action->setEnabled(why.isEmpty());
        action->setStatusTip(why);
        // Captures the call by value: the parameter refers to a temporary that is gone once add
        // returns, while the connection lives as long as the action.
        connect(action, &QAction::triggered, this, [this, call] { runModuleCall(call); });
        // The tool bar offers what can run; the menu also lists, and explains,
        // what cannot.
        if (why.isEmpty())
            tools->addAction(action);
        return action;
    };
    add(tr("&Tipos de Baixa"), ModuleFunctions::writeOffTypes,
        [this] { session_.showWriteOffTypes(nullptr, true); });
    add(tr("Tipos de Baixa (&janela livre)"),
        ModuleFunctions::writeOffTypes, [this] { session_.showWriteOffTypes(nullptr, false); });
    financeiro->addSeparator();
    // The dialog is built inside the call, so each opening starts afresh and a failure in its
    // constructor also reaches runModuleCall.
    add(tr("&Remessa de Custódia de Cheques"),
        ModuleFunctions::custodyRemittance, [this] {
            RemittanceDialog dialog(session_, this);
            ui::execModal(dialog);
        });
    add(tr("R&etorno de Custódia de Cheques"),
        ModuleFunctions::custodyReturn, [this] {
            ReturnImportDialog dialog(session_, this);
            ui::execModal(dialog);
        });
    financeiro->addSeparator();
    QAction* quit = financeiro->addAction(tr("&Sair"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    setCentralWidget(buildSummary());
    // Both values go in with one arg call, so a "%2" inside the database name is not taken for a
    // placeholder.
    statusBar()->showMessage(tr("Banco de dados: %1   Usuário: %2")
                                 .arg(session_.options().database.shown(), session_.options().user));
}

// Reads the session once, while the window is being built; a std::exception becomes a row of the
// form, so the window still opens.
QWidget* MainWindow::buildSummary()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(tr("<h2>Módulo Financeiro</h2>"
                                      "<p>Tipos de baixa e custódia de cheques (Bradesco).</p>"),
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
        form->addRow(tr("Empresa:"), company);
        form->addRow(tr("Idioma:"), value(SessionSummary::languageName(summary.language)));
        form->addRow(tr("Data/hora do servidor:"),
                     value(db::formatDateTime(summary.serverTime)));
    } catch (const std::exception& e) {
        form->addRow(tr("Sessão:"), value(QString::fromUtf8(e.what())));
    }
    layout->addLayout(form);
    layout->addStretch();
    return panel;
}

// Catches everything, because Qt does not support exceptions leaving a slot. currentFailureText
// takes no argument and works on the exception being handled, so it must stay inside the catch
// block.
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
