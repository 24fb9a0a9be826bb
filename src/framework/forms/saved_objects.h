#pragma once

// The lock of a record editor's view-only mode: every tool button, menu
// entry and data grid a window owns is disabled (grids made read-only), and
// the state each had before is kept so the lock can be undone exactly.
//
// Controls are matched by their exact class: a class derived from the tool
// button, the menu action or the data grid is left alone, so a window can
// add controls the lock does not touch. The table grows with the window, so
// no lockable control is ever left unlocked however many there are.

#include <QList>
#include <QPointer>

#include <vector>

class QObject;

namespace norva::framework {

class SavedObjects {
public:
    enum class Kind { ToolButton, MenuEntry, DataGrid };

    struct Entry {
        QPointer<QObject> object;
        Kind kind;
        bool enabled = false;  // tool buttons and menu entries
        bool readOnly = false; // data grids
    };

    // Which lockable kind an object is, matched by exact class; nothing for
    // any other object. A menu entry is an action listed in a menu.
    static bool lockable(const QObject& object, Kind* kind = nullptr);

    // Locks every lockable object the window owns, in ownership order,
    // except those spared. A lock over a lock still in force keeps the
    // states saved by the first one, so restore() gives back what the user
    // had before any of them.
    void lock(QObject& window, const QList<const QObject*>& spared);
    // Gives every saved control its earlier state back and empties the
    // table. Controls destroyed meanwhile are passed over.
    void restore();

    bool empty() const { return !locked_; }
    // Entries in use, the window's show handler (entry 0) included; 0 when
    // nothing is saved.
    int count() const { return locked_ ? static_cast<int>(entries_.size()) + 1 : 0; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    bool locked_ = false;
};

} // namespace norva::framework
