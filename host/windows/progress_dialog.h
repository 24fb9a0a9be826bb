#pragma once

// Progress of long work in the host's windows: a modal progress dialog with
// a "Cancelar" button, shown only when the work runs long enough to need
// it (Qt's minimum duration). Installed around the custody operations.

#include "platform/db/progress.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace norva::host {

class ProgressDialog : public db::ProgressReporter {
    Q_DECLARE_TR_FUNCTIONS(norva::host::ProgressDialog)
public:
    // The dialog shows once the work looks like lasting longer than this.
    static constexpr int kMinimumDurationMs = 800;
    // Changes that for every later run (tests show it at once with 0).
    static void setMinimumDuration(int ms);

    explicit ProgressDialog(QWidget* parent);
    ~ProgressDialog() override;

    void start(const QString& caption, qint64 total) override;
    void step(qint64 done) override;
    bool cancelled() override;
    void finish() override;

    // The dialog of the run in progress (nullptr between runs), for tests.
    QProgressDialog* dialog() const;

private:
    QPointer<QWidget> parent_;
    std::unique_ptr<QProgressDialog> dialog_;
    qint64 total_ = 0;
};

} // namespace norva::host
