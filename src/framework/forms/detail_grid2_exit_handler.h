#pragma once

// The exit handler of a data-bound edit: the check or follow-up a window
// runs when the focus leaves the edit (DBEdit9Exit and the like). It is
// kept with the edit so that a save started while the edit still has the
// focus can run it itself, exactly once, and stop when it refuses.
//
// On an ordinary exit the handler runs guarded: what it throws goes to the
// application's exception handler, as for any other window event.

#include <QObject>

#include <functional>

namespace norva::ui {
class DBEdit;
}

namespace norva::framework {

using ExitHandler = std::function<void(QObject* sender)>;

// Binds the handler to the edit's exit, replacing one bound before. The
// window is the sender errors are reported for.
void setExitHandler(ui::DBEdit& edit, QObject& window, ExitHandler handler);

// Takes the handler off the edit and returns it (empty when none is bound),
// so the edit's next exit runs nothing; give it back with restoreExitHandler.
ExitHandler detachExitHandler(ui::DBEdit& edit);
void restoreExitHandler(ui::DBEdit& edit, ExitHandler handler);

} // namespace norva::framework
