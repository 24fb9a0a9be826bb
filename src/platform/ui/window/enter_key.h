#pragma once

// The Enter-key rule of the suite's single windows and record editors:
// Enter moves to the next control as Tab would; in a grid it moves the
// selected column one to the right (wrapping to the first) and is then
// handled by the grid; in a multi-line text box it starts a new line.

class QKeyEvent;
class QWidget;

namespace norva::ui {

// Applies the rule to a key typed in the window; returns true when the key
// is swallowed. Keys other than Enter pass unchanged.
bool applyEnterRule(QWidget& window, QKeyEvent& event);

} // namespace norva::ui
