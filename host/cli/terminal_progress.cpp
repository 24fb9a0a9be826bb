#include "terminal_progress.h"

#include "terminal_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace norva::host {

bool TerminalProgress::onTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

void TerminalProgress::start(const QString& caption, qint64 total)
{
    caption_ = printableText(caption);
    total_ = total;
    done_ = 0;
    shownPercent_ = -1;
    shownWidth_ = 0;
    catchInterrupt();
    step(0);
}

void TerminalProgress::step(qint64 done)
{
    done_ = done;
    if (total_ <= 0) {
        draw(QStringLiteral("%1: %2").arg(caption_).arg(done));
        return;
    }
    const int percent = static_cast<int>(std::min<qint64>(100, done * 100 / total_));
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    draw(QStringLiteral("%1: %2%").arg(caption_).arg(percent));
    // The rest is quick (the last lines, the trailer, the final write):
    // from here Ctrl+C ends the process as usual, and the uncommitted
    // transaction stores nothing.
    if (percent == 100)
        releaseInterrupt();
}

bool TerminalProgress::cancelled()
{
    return TerminalInterrupt::requested();
}

void TerminalProgress::finish()
{
    const bool stopped = TerminalInterrupt::requested();
    releaseInterrupt();
    if (stopped)
        draw(QCoreApplication::translate("norva::host::TerminalProgress", "%1: cancelado pelo usuário.").arg(caption_));
    else if (total_ > 0 && done_ >= total_)
        draw(QStringLiteral("%1: 100%").arg(caption_));
    else
        draw(QString()); // refused or failed: the line goes, the message says why
    if (shownWidth_ > 0)
        std::fputs("\n", stderr);
    std::fflush(stderr);
    TerminalInterrupt::clear();
}

// The text from the line's start, blanks over what a longer text left, and
// the cursor back at the start: a message written meanwhile starts there.
void TerminalProgress::draw(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const qsizetype width = text.size();
    const QByteArray padding(std::max<qsizetype>(0, shownWidth_ - width), ' ');
    std::fprintf(stderr, "\r%s%s\r", bytes.constData(), padding.constData());
    std::fflush(stderr);
    shownWidth_ = width;
}

void TerminalProgress::catchInterrupt()
{
    interrupt_.arm();
}

void TerminalProgress::releaseInterrupt()
{
    interrupt_.disarm();
}

} // namespace norva::host
