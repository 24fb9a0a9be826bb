/*
 * Keeps a replaceable exit handler with each edit, in a named child object that stays connected to
 * the edit's exited signal. Detaching only empties that object, so an exit that happens before the
 * handler is restored finds nothing to run.
 */
#include "detail_grid2_exit_handler.h"

#include "platform/ui/controls/db_edit.h"
#include "platform/ui/seams/exception_route.h"

#include <QPointer>

#include <utility>

namespace norva::framework {

namespace {

// Lives as a child of its edit, so it goes with it.
class ExitHandlerSlot : public QObject {
public:
    ExitHandlerSlot(ui::DBEdit& edit, QObject& window)
        : QObject(&edit), window_(&window)
    {
        setObjectName(QStringLiteral("ExitHandlerSlot"));
        connect(&edit, &ui::DBEdit::exited, this, [this, &edit] {
            if (!handler)
                return;
            // A copy: the handler may replace itself while it runs.
            const ExitHandler run = handler;
            // Errors are reported for the edit itself once the window is gone.
            ui::runGuarded(window_ ? window_.data() : &edit, [&] { run(&edit); });
        });
    }

    ExitHandler handler;

private:
    QPointer<QObject> window_;
};

ExitHandlerSlot* slotOf(ui::DBEdit& edit)
{
    // The slot class has no Q_OBJECT macro, so Qt's lookup cannot tell its type: the child is
    // found by name and the cast confirms it.
    return dynamic_cast<ExitHandlerSlot*>(
        edit.findChild<QObject*>(QStringLiteral("ExitHandlerSlot"), Qt::FindDirectChildrenOnly));
}

} // namespace

void setExitHandler(ui::DBEdit& edit, QObject& window, ExitHandler handler)
{
    ExitHandlerSlot* slot = slotOf(edit);
    if (!slot)
        slot = new ExitHandlerSlot(edit, window);
    slot->handler = std::move(handler);
}

ExitHandler detachExitHandler(ui::DBEdit& edit)
{
    ExitHandlerSlot* slot = slotOf(edit);
    if (!slot)
        return {};
    return std::exchange(slot->handler, ExitHandler());
}

void restoreExitHandler(ui::DBEdit& edit, ExitHandler handler)
{
    // An edit that never had a handler bound has no slot, and the handler given here is dropped.
    if (ExitHandlerSlot* slot = slotOf(edit))
        slot->handler = std::move(handler);
}

} // namespace norva::framework
