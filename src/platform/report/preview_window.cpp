/*
 * Shows a report in a modal window and offers to save or print it. The preview widget asks for its
 * pages by signal, and they are rendered onto a printer object the window owns; saving and
 * printing each render the report again, on a device of their own. All three share the one report
 * and its dataset, so each run walks the same records. The question of where to save goes through
 * a replaceable chooser, shared by the whole program, with the usual file dialog as the fallback.
 */
#include "preview_window.h"

#include "output.h"

#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

namespace norva::report {

namespace {

// The installed chooser, empty until one is set. Being a local static, it is created on first use
// and does not depend on the start-up order of other statics.
SaveFileChooser& chooserSlot()
{
    static SaveFileChooser chooser;
    return chooser;
}

QString chooseWithDialog(QWidget* parent, const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, PreviewWindow::tr("Salvar como PDF"), suggestedPath,
                                        PreviewWindow::tr("Arquivo PDF (*.pdf)"));
}

QString chooseSavePath(QWidget* parent, const QString& suggestedPath)
{
    // Works on a copy, so a chooser that replaces the installed one while it runs does not destroy
    // itself.
    const SaveFileChooser chooser = chooserSlot();
    return chooser ? chooser(parent, suggestedPath) : chooseWithDialog(parent, suggestedPath);
}

// The file name offered for saving: the report's title, or a plain name.
QString suggestedPath(const Report& report)
{
    QString name = report.title().isEmpty() ? PreviewWindow::tr("relatorio") : report.title();
    // Replaces characters that Windows forbids in file names; a slash would also be read as a
    // folder. "Vendas 01/02" is offered as "Vendas 01_02.pdf".
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

} // namespace

void setSaveFileChooser(SaveFileChooser chooser)
{
    chooserSlot() = std::move(chooser);
}

// Scopes must end in the reverse order of their creation, since each puts back what it found.
SaveFileChooserScope::SaveFileChooserScope(SaveFileChooser chooser)
    : previous_(std::move(chooserSlot()))
{
    chooserSlot() = std::move(chooser);
}

SaveFileChooserScope::~SaveFileChooserScope()
{
    chooserSlot() = std::move(previous_);
}

PreviewWindow::PreviewWindow(Report& report, QWidget* parent)
    : QDialog(parent)
    , report_(report)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    // The screen's whole work area first: without a window manager to
    // maximize it, the window would otherwise open at a default small size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Set before the view is built on this printer; render applies the layout again on each run.
    printer_->setPageLayout(report.pageLayout());

    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("Visualizacao"));
    view_->setZoomMode(QPrintPreviewWidget::FitInView);
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The view emits this when it is first shown and whenever its preview is refreshed. Each time
    // the whole report is rendered anew, hooks included, so hooks must bear being run repeatedly.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        ui::runGuarded(this, [&] { paintPages(printer); });
    });

    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("B_SalvarPdf"));
    print_ = new QPushButton(this);
    print_->setObjectName(QStringLiteral("B_Imprimir"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("B_Fechar"));
    ui::connectGuarded(save_, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    ui::connectGuarded(print_, &QPushButton::clicked, this, [this] { printReport(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    // Comes after the buttons are created, because it writes their captions.
    retranslateUi();
}

void PreviewWindow::retranslateUi()
{
    // A listing's title is the caller's, already in the language.
    setWindowTitle(report_.title().isEmpty() ? tr("Visualização de impressão") : report_.title());
    save_->setText(tr("Salvar PDF"));
    print_->setText(tr("Imprimir"));
    close_->setText(tr("Fechar"));
}

void PreviewWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// The view goes first: it refers to the printer the window owns.
PreviewWindow::~PreviewWindow()
{
    // Left to the base class, the view would be deleted as a child only after the members, and so
    // after printer_, were destroyed. Deleting it here also takes it off the parent's list of
    // children.
    delete view_;
}

int PreviewWindow::pageCount() const
{
    return view_->pageCount();
}

void PreviewWindow::paintPages(QPrinter* printer)
{
    const PrintResult result = report::render(report_, *printer);
    if (!result.ok())
        ui::showMessage(result.error, ui::MessageIcon::Error);
}

void PreviewWindow::saveAsPdf()
{
    const QString chosen = chooseSavePath(this, suggestedPath(report_));
    if (chosen.isEmpty())
        return;
    const QString path = pdfFileName(chosen);
    const PrintResult result = exportPdf(report_, path);
    if (!result.ok())
        ui::showMessage(result.error, ui::MessageIcon::Error);
}

void PreviewWindow::printReport()
{
    // A printer of its own keeps the choices made in the dialog away from the preview's printer.
    // The layout is set first so that the dialog opens with the report's page; render sets it
    // again before printing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report_.pageLayout());
    QPrintDialog dialog(&printer, this);
    if (ui::execModal(dialog) != QDialog::Accepted)
        return;
    const PrintResult result = print(report_, printer);
    if (!result.ok())
        ui::showMessage(result.error, ui::MessageIcon::Error);
}

bool preview(Report& report, QWidget* parent)
{
    // This check runs before the report's before-print hook, which render calls later, so a
    // dataset the report depends on must already be open here unless the report prints when empty.
    if (!willPrint(report))
        return false;
    PreviewWindow window(report, parent);
    ui::execModal(window);
    return true;
}

} // namespace norva::report
