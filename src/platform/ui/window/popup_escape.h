#pragma once

// Esc belongs to an open drop-down, pop-up menu or completer: it closes
// that alone. Without this the window's own Esc short-cut ("&Sair") fires
// on the same key press and closes the window under the pop-up.

namespace norva::ui {

// Installs the rule on the application, once; later calls do nothing.
void keepEscapeForPopups();

} // namespace norva::ui
