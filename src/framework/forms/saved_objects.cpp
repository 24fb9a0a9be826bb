/*
 * Records the state of each matching control a window owns, switches it off, and later puts the
 * recorded state back. lock() finds the controls and lockable() decides their kind; setState()
 * applies a state for both lock() and restore(). A new lock first undoes the old one, so the table
 * holds only states from before locking.
 */
#include "saved_objects.h"

#include "platform/ui/grid/data_grid.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <typeinfo>

namespace norva::framework {

namespace {

bool listedInMenu(const QAction& action)
{
    // An action may be attached to several widgets; one menu among them is enough, while an action
    // found only on a tool bar doesn't count.
    const QList<QObject*> shownIn = action.associatedObjects();
    return std::any_of(shownIn.begin(), shownIn.end(),
                       [](const QObject* object) { return qobject_cast<const QMenu*>(object) != nullptr; });
}

void setState(const SavedObjects::Entry& entry, bool enabled, bool readOnly)
{
    // The entry holds a guarded pointer, which turns null when the control is destroyed between
    // lock and restore.
    QObject* object = entry.object.data();
    if (!object)
        return;
    // The static casts rely on the kind having come from lockable(), which matched the exact
    // class.
    switch (entry.kind) {
    case SavedObjects::Kind::ToolButton:
        static_cast<QToolButton*>(object)->setEnabled(enabled);
        break;
    case SavedObjects::Kind::MenuEntry:
        static_cast<QAction*>(object)->setEnabled(enabled);
        break;
    case SavedObjects::Kind::DataGrid:
        static_cast<ui::DataGrid*>(object)->setReadOnly(readOnly);
        break;
    }
}

} // namespace

bool SavedObjects::lockable(const QObject& object, Kind* kind)
{
    // typeid, not the meta-object: a derived class without Q_OBJECT shares
    // its base's meta-object but is still not the base class.
    const std::type_info& type = typeid(object);
    Kind found;
    if (type == typeid(QToolButton))
        found = Kind::ToolButton;
    else if (type == typeid(QAction) && listedInMenu(static_cast<const QAction&>(object)))
        found = Kind::MenuEntry;
    else if (type == typeid(ui::DataGrid))
        found = Kind::DataGrid;
    else
        return false;
    if (kind)
        *kind = found;
    return true;
}

void SavedObjects::lock(QObject& window, const QList<const QObject*>& spared)
{
    // Locked controls show their locked state now: saving it again would
    // make the lock permanent.
    restore();
    // Kept apart from the table because a lock that finds nothing to disable is still in force:
    // count() then gives 1, not 0.
    locked_ = true;
    // The search is recursive, so controls nested in panels are found too.
    const QList<QObject*> owned = window.findChildren<QObject*>();
    for (QObject* object : owned) {
        // Left unset here; it is read only after lockable() has returned true and filled it.
        Kind kind;
        if (spared.contains(object) || !lockable(*object, &kind))
            continue;
        Entry entry{object, kind};
        switch (kind) {
        case Kind::ToolButton:
            // The button's own switch, not what a disabled parent makes of it.
            entry.enabled = !static_cast<QToolButton*>(object)->testAttribute(Qt::WA_ForceDisabled);
            break;
        case Kind::MenuEntry:
            entry.enabled = static_cast<QAction*>(object)->isEnabled();
            break;
        case Kind::DataGrid:
            entry.readOnly = static_cast<ui::DataGrid*>(object)->isReadOnly();
            break;
        }
        entries_.push_back(entry);
        // The state must be saved before this call, which overwrites it. Each kind uses just one
        // of the two flags: false disables buttons and entries, true makes a grid read-only.
        setState(entry, false, true);
    }
}

void SavedObjects::restore()
{
    for (const Entry& entry : entries_)
        setState(entry, entry.enabled, entry.readOnly);
    // Emptying the table makes a second restore do nothing, so it can't overwrite changes made
    // since.
    entries_.clear();
    locked_ = false;
}

} // namespace norva::framework
