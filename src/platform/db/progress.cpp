#include "progress.h"

#include <algorithm>

namespace norva::db {

namespace {

ProgressReporter* installed = nullptr;

// Reports per run: about two hundred, enough for a smooth bar and a prompt
// answer to the cancel button, few enough to cost nothing.
constexpr qint64 kReportsPerRun = 200;
constexpr qint64 kStrideWhenUnknown = 1000;

} // namespace

ProgressReporter* progressReporter()
{
    return installed;
}

void setProgressReporter(ProgressReporter* reporter)
{
    installed = reporter;
}

ProgressScope::ProgressScope(ProgressReporter& reporter) : previous_(installed)
{
    installed = &reporter;
}

ProgressScope::~ProgressScope()
{
    installed = previous_;
}

void RecordingProgress::start(const QString& caption, qint64 total)
{
    captions.push_back(caption);
    totals.push_back(total);
}

void RecordingProgress::step(qint64 done)
{
    steps.push_back(done);
}

bool RecordingProgress::cancelled()
{
    return cancelAt >= 0 && !steps.empty() && steps.back() >= cancelAt;
}

void RecordingProgress::finish()
{
    ++finished;
}

Cancelled::~Cancelled() = default;

Progress::Progress(const QString& caption, qint64 total) : reporter_(installed)
{
    if (!reporter_)
        return;
    stride_ = total > 0 ? std::max<qint64>(1, total / kReportsPerRun) : kStrideWhenUnknown;
    total_ = std::max<qint64>(0, total);
    reporter_->start(caption, total_);
    next_ = nextAfter(0);
}

Progress::~Progress()
{
    if (reporter_)
        reporter_->finish();
}

// The end of a known total is always reported, so a bar reaches it.
qint64 Progress::nextAfter(qint64 done) const
{
    const qint64 next = done + stride_;
    return total_ > 0 && done < total_ ? std::min(next, total_) : next;
}

void Progress::report(qint64 done)
{
    next_ = nextAfter(done);
    reporter_->step(done);
    if (reporter_->cancelled())
        throw Cancelled();
}

} // namespace norva::db
