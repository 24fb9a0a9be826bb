#include "progress_dialog.h"

#include <QProgressDialog>

#include <algorithm>

namespace norva::host {

namespace {

// The bar counts in thousandths: a total in bytes may not fit an int.
constexpr int kBarRange = 1000;

int minimumDurationMs = ProgressDialog::kMinimumDurationMs;

} // namespace

void ProgressDialog::setMinimumDuration(int ms)
{
    minimumDurationMs = ms;
}

ProgressDialog::ProgressDialog(QWidget* parent) : parent_(parent) {}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::start(const QString& caption, qint64 total)
{
    total_ = total;
    dialog_ = std::make_unique<QProgressDialog>(tr("%1...").arg(caption), tr("Cancelar"), 0,
                                                total > 0 ? kBarRange : 0, parent_);
    dialog_->setObjectName(QStringLiteral("ProgressDialog"));
    if (parent_)
        dialog_->setWindowTitle(parent_->window()->windowTitle());
    // Modal, so nothing else of the program starts while the work runs and
    // the cancel button is answered from inside the work.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(minimumDurationMs);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumWidth(360);
    dialog_->setValue(0);
}

void ProgressDialog::step(qint64 done)
{
    if (!dialog_ || total_ <= 0)
        return;
    dialog_->setValue(static_cast<int>(std::min<qint64>(kBarRange, done * kBarRange / total_)));
}

bool ProgressDialog::cancelled()
{
    return dialog_ && dialog_->wasCanceled();
}

void ProgressDialog::finish()
{
    dialog_.reset();
}

QProgressDialog* ProgressDialog::dialog() const
{
    return dialog_.get();
}

} // namespace norva::host
