#pragma once

// Progress of long work (a remittance of many cheques, a large return file)
// goes through one seam, beside the prompts: the work reports to whatever
// reporter is installed (the host's progress dialog, a terminal line, a
// test's record) and stops when that reporter asks to cancel. The seam is
// process-wide because the platform is one library shared by the host and
// the module. With no reporter installed a report costs one comparison per
// row and calls nothing.

#include "platform/db/errors.h"

#include <QString>

#include <limits>
#include <vector>

namespace norva::db {

// Shows one piece of work at a time.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;

    // The work begins: what it is and how many units it has (0: unknown).
    virtual void start(const QString& caption, qint64 total) = 0;
    // Units done so far; called a few hundred times per run at most.
    virtual void step(qint64 done) = 0;
    // Whether the user asked to stop; asked after every step.
    virtual bool cancelled() = 0;
    // The work ended, done, refused or cancelled. Called from a
    // destructor: it must not throw.
    virtual void finish() = 0;
};

// The reporter in force, or nullptr.
ProgressReporter* progressReporter();
// Installs a reporter (not owned); nullptr removes it.
void setProgressReporter(ProgressReporter* reporter);

// Installs a reporter for one scope and puts the previous one back.
class ProgressScope {
public:
    explicit ProgressScope(ProgressReporter& reporter);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressReporter* previous_;
};

// Records every report and cancels on request, for tests.
class RecordingProgress : public ProgressReporter {
public:
    void start(const QString& caption, qint64 total) override;
    void step(qint64 done) override;
    bool cancelled() override;
    void finish() override;

    // Asks to cancel once a step reports at least this many units.
    qint64 cancelAt = -1;

    std::vector<QString> captions;
    std::vector<qint64> totals;
    std::vector<qint64> steps;
    int finished = 0;
};

// The work was stopped by the user. A silent abort: every handler passes
// over it, and whoever stopped it knows why.
class Cancelled : public Abort {
public:
    ~Cancelled() override;
    const char* what() const noexcept override { return "Operation cancelled"; }
};

// One run of work as the work sees it: started on construction, finished on
// destruction, whatever the path. advance() is meant for every row: it
// reaches the reporter only every half percent of the total and at its end
// (every 1000 units when the total is unknown), and throws Cancelled
// there when the user asked to stop.
class Progress {
public:
    Progress(const QString& caption, qint64 total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void advance(qint64 done)
    {
        if (done >= next_)
            report(done);
    }

private:
    qint64 nextAfter(qint64 done) const;
    void report(qint64 done);

    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    ProgressReporter* reporter_;
    qint64 total_ = 0;
    qint64 stride_ = 1000;
    qint64 next_ = kNever;
};

} // namespace norva::db
