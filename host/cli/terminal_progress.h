#pragma once

// Progress of long work on the command line: one line on standard error,
// rewritten in place ("\r") as the percentage grows, and only when standard
// error is a terminal, so scripts and logs see the same output as ever.
// While the work runs, Ctrl+C asks it to stop cleanly (no file, nothing
// stored) instead of killing the process; a second Ctrl+C kills it.

#include "platform/db/progress.h"
#include "terminal_interrupt.h"

#include <QString>

namespace norva::host {

class TerminalProgress : public db::ProgressReporter {
public:
    // Whether standard error is a terminal.
    static bool onTerminal();

    void start(const QString& caption, qint64 total) override;
    void step(qint64 done) override;
    bool cancelled() override;
    void finish() override;

private:
    void draw(const QString& text);
    void catchInterrupt();
    void releaseInterrupt();

    QString caption_;
    qint64 total_ = 0;
    qint64 done_ = 0;
    int shownPercent_ = -1;
    qsizetype shownWidth_ = 0;
    TerminalInterrupt interrupt_;
};

} // namespace norva::host
