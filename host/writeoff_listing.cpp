#include "writeoff_listing.h"

#include "host_error.h"
#include "host_session.h"

#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"

#include "platform/db/file_error_text.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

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
    ui::Answer question(const QString& text, bool withCancel) override { return next_.question(text, withCancel); }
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

[[noreturn]] void refuse(const QString& file, int error)
{
    throw HostError(QStringLiteral("A listagem não foi gravada em %1. %2").arg(file, db::fileWriteFailure(file, error)));
}

// The PDF is drawn into a hidden file beside the target and moved into
// place only when it is whole and on disk: a full disk or a kill leaves no
// short or empty PDF, and an older file of that name stays as it was.
class PdfBeside {
public:
    explicit PdfBeside(const QString& target) : target_(target)
    {
        const QFileInfo info(target);
        QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName()
                                               + QStringLiteral(".XXXXXX.pdf"));
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0)
            refuse(target_, errno);
        ::close(fd);
        temporary_ = QFile::decodeName(pattern);
    }

    ~PdfBeside()
    {
        if (!published_)
            QFile::remove(temporary_);
    }
    PdfBeside(const PdfBeside&) = delete;
    PdfBeside& operator=(const PdfBeside&) = delete;

    const QString& temporaryPath() const { return temporary_; }

    // Checks the drawn file is whole, syncs it and renames it into place.
    void publish()
    {
        const QByteArray name = QFile::encodeName(temporary_);
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            refuse(target_, errno);
        const bool whole = endsLikePdf(fd);
        const int synced = ::fsync(fd);
        const int syncError = errno;
        ::close(fd);
        if (synced != 0)
            refuse(target_, syncError);
        // The painter reports no write error: a file cut short means the disk refused.
        if (!whole)
            refuse(target_, diskFull() ? ENOSPC : EIO);
        if (::rename(name.constData(), QFile::encodeName(target_).constData()) != 0)
            refuse(target_, errno);
        published_ = true;
    }

private:
    // A complete PDF ends with its "%%EOF" marker (and perhaps a line end).
    static bool endsLikePdf(int fd)
    {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || info.st_size < 16)
            return false;
        char tail[16];
        if (::pread(fd, tail, sizeof tail, info.st_size - static_cast<off_t>(sizeof tail)) != sizeof tail)
            return false;
        return QByteArray(tail, sizeof tail).contains("%%EOF");
    }

    bool diskFull() const
    {
        struct statvfs info {};
        const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
        return ::statvfs(folder.constData(), &info) == 0
            && static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize) < 1024 * 1024;
    }

    QString target_;
    QString temporary_;
    bool published_ = false;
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
    outcome.failures << QStringLiteral("A janela \"%1\" foi aberta em vez da visualização da listagem.")
                            .arg(window.windowTitle());
}

} // namespace

QString writeWriteOffListing(HostSession& session, const QString& path)
{
    if (!session.showWriteOffTypes)
        throw ModuleLoadError(QStringLiteral("O módulo não foi carregado."));
    // The preview's save names the file this way; the host checks it after.
    const QString file = QFileInfo(report::pdfFileName(path)).absoluteFilePath();
    if (QFileInfo(file).isDir())
        refuse(file, EISDIR);
    PdfBeside pdf(file);

    WatchedPrompts prompts(ui::prompts());
    ui::PromptsScope promptsScope(prompts);
    const QString drawn = pdf.temporaryPath();
    report::SaveFileChooserScope chooser([&drawn](QWidget*, const QString&) { return drawn; });
    PrintOutcome outcome;
    ui::ModalDriverScope driver([&outcome](QDialog& window) { handle(window, outcome); });

    const QList<QWidget*> before = listWindows();
    session.showWriteOffTypes(nullptr, false);
    QWidget* list = openedSince(before);
    if (!list)
        throw HostError(QStringLiteral("A janela de tipos de baixa não foi aberta."));
    const ClosesWindow closer(list);
    auto* print = list->findChild<QToolButton*>(QStringLiteral("B_Print"));
    if (!print || !print->isEnabled())
        throw HostError(QStringLiteral("A janela de tipos de baixa não oferece a impressão."));
    print->click();

    if (!outcome.failures.isEmpty())
        throw HostError(outcome.failures.join(u'\n'));
    if (outcome.previews == 0)
        throw HostError(QStringLiteral("A listagem de tipos de baixa não foi gerada."));
    if (!prompts.errors.isEmpty())
        throw HostError(QStringLiteral("A listagem não foi gravada em %1.").arg(file));
    pdf.publish();
    return file;
}

} // namespace norva::host
