/*
 * Keeps one process-wide flag that the SIGINT handler raises and long work polls, while arm and
 * disarm put the handler in place and take it away around that work.
 */
#include "terminal_interrupt.h"

#include <csignal>

namespace norva::host {

namespace {

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousAction {};

void onInterrupt(int)
{
    interrupted = 1;
}

} // namespace

void TerminalInterrupt::arm()
{
    // Reset before the armed check, so arming twice also forgets an earlier Ctrl+C.
    interrupted = 0;
    if (armed_)
        return;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    armed_ = ::sigaction(SIGINT, &action, &previousAction) == 0;
}

void TerminalInterrupt::disarm()
{
    if (!armed_)
        return;
    ::sigaction(SIGINT, &previousAction, nullptr);
    armed_ = false;
}

bool TerminalInterrupt::requested()
{
    return interrupted != 0;
}

void TerminalInterrupt::clear()
{
    interrupted = 0;
}

} // namespace norva::host
