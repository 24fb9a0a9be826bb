#include "writeoff_listing.h"

#include "runtime/host_error.h"
#include "runtime/host_session.h"

#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

namespace norva::host {

namespace {

const QLatin1String kListWindow("F_Tipo_Baixa");

// Passes every prompt on and remembers whether an error was said: the
// preview reports a file it could not write only that way.
class WatchedPrompts : public ui::Prompts {
public:
    explicit WatchedPrompts(ui::Prompts& next) : next_(next) {}

    void message(const QString& text, ui::MessageIcon icon) override
    {
        if (icon == ui::MessageIcon::Error)
            errors << text;
        next_.message(text, icon);
    }
    using ui::Prompts::question;
    ui::Answer question(const QString& text, const QString& detail, bool withCancel) override
    {
        return next_.question(text, detail, withCancel);
    }
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override
    {
        return next_.input(caption, prompt, defaultValue);
    }

    QStringList errors;

private:
    ui::Prompts& next_;
};

// Closes the list window on every way out; closing a modeless list only
// hides it, the module's application object destroys it at unload.
class ClosesWindow {
public:
    explicit ClosesWindow(QWidget* window) : window_(window) {}
    ~ClosesWindow()
    {
        if (window_)
            window_->close();
    }
    ClosesWindow(const ClosesWindow&) = delete;
    ClosesWindow& operator=(const ClosesWindow&) = delete;

private:
    QPointer<QWidget> window_;
};

QList<QWidget*> listWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == kListWindow)
            windows << window;
    }
    return windows;
}

// The list window the export has just opened: one that was not there
// before the call (an earlier modeless list may still exist, hidden).
QWidget* openedSince(const QList<QWidget*>& before)
{
    QWidget* opened = nullptr;
    for (QWidget* window : listWindows()) {
        if (!before.contains(window))
            opened = window;
    }
    return opened;
}

// What came up modally while "&Imprime" ran.
struct PrintOutcome {
    int previews = 0;
    QStringList failures; // the error window's text, or another window's title
};

void handle(QDialog& window, PrintOutcome& outcome)
{
    if (auto* preview = qobject_cast<report::PreviewWindow*>(&window)) {
        ++outcome.previews;
        preview->saveAsPdf();
        return;
    }
    if (window.objectName() == QLatin1String("F_Erro")) {
        const auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        outcome.failures << (memo ? memo->toPlainText().trimmed() : window.windowTitle());
        return;
    }
    outcome.failures << QCoreApplication::translate("norva::host::WriteOffListing", "A janela \"%1\" foi aberta em vez da visualização da listagem.")
                            .arg(window.windowTitle());
}

} // namespace

QString writeWriteOffListing(HostSession& session, const QString& path)
{
    if (!session.showWriteOffTypes)
        throw ModuleLoadError(QCoreApplication::translate("norva::host::WriteOffListing", "O módulo não foi carregado."));
    // The preview's save names the file this way, and writes it whole or
    // not at all; it says why it could not.
    const QString file = QFileInfo(report::pdfFileName(path)).absoluteFilePath();

    WatchedPrompts prompts(ui::prompts());
    ui::PromptsScope promptsScope(prompts);
    report::SaveFileChooserScope chooser([&file](QWidget*, const QString&) { return file; });
    PrintOutcome outcome;
    ui::ModalDriverScope driver([&outcome](QDialog& window) { handle(window, outcome); });

    const QList<QWidget*> before = listWindows();
    session.showWriteOffTypes(nullptr, false);
    QWidget* list = openedSince(before);
    if (!list)
        throw HostError(QCoreApplication::translate("norva::host::WriteOffListing", "A janela de tipos de baixa não foi aberta."));
    const ClosesWindow closer(list);
    auto* print = list->findChild<QToolButton*>(QStringLiteral("B_Print"));
    if (!print || !print->isEnabled())
        throw HostError(QCoreApplication::translate("norva::host::WriteOffListing", "A janela de tipos de baixa não oferece a impressão."));
    print->click();

    if (!outcome.failures.isEmpty())
        throw HostError(outcome.failures.join(u'\n'));
    if (outcome.previews == 0)
        throw HostError(QCoreApplication::translate("norva::host::WriteOffListing", "A listagem de tipos de baixa não foi gerada."));
    // The preview has said why, through the prompts.
    if (!prompts.errors.isEmpty() || !QFileInfo(file).isFile())
        throw HostError(QCoreApplication::translate("norva::host::WriteOffListing", "A listagem não foi gravada em %1.").arg(file));
    return file;
}

} // namespace norva::host
