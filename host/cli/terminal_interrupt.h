#pragma once

// Ctrl+C as a request to stop long work cleanly (nothing stored, no file)
// instead of killing the process: while armed, SIGINT only raises a flag
// the work polls. A second Ctrl+C finds the default action back and kills.

namespace norva::host {

class TerminalInterrupt {
public:
    TerminalInterrupt() = default;
    ~TerminalInterrupt() { disarm(); }
    TerminalInterrupt(const TerminalInterrupt&) = delete;
    TerminalInterrupt& operator=(const TerminalInterrupt&) = delete;

    // Clears the flag and catches SIGINT.
    void arm();
    // Gives SIGINT back to what handled it before; the flag stays.
    void disarm();

    // Whether Ctrl+C was pressed since the last arm() or clear().
    static bool requested();
    static void clear();

private:
    bool armed_ = false;
};

} // namespace norva::host
