/*
 * Ties a menu to one grid: a right click pops it up, and a key filter on the grid matches typed
 * keys against the menu's enabled entries. Keys without a match continue on their normal way.
 */
#include "detail_grid2_grid_menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace norva::framework {

namespace {

class GridMenuKeys : public QObject {
public:
    // Owned by the grid, so the filter lasts as long as the widget it watches.
    GridMenuKeys(QWidget& grid, QMenu& menu)
        : QObject(&grid), menu_(&menu)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if (!override && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        QAction* entry = entryFor(*static_cast<QKeyEvent*>(event));
        if (!entry)
            return QObject::eventFilter(watched, event);
        // Accepting the override keeps the window's short-cut from taking
        // the key; the key press that follows runs the entry.
        event->accept();
        if (!override)
            entry->trigger();
        return true;
    }

private:
    QAction* entryFor(const QKeyEvent& key) const
    {
        if (!menu_)
            return nullptr;
        // The whole combination must match: with Ctrl+Delete as the short-cut, Delete alone finds
        // no entry.
        const QKeySequence typed(key.keyCombination());
        for (QAction* action : menu_->actions()) {
            if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == typed)
                return action;
        }
        return nullptr;
    }

    QPointer<QMenu> menu_;
};

} // namespace

void attachGridMenu(QWidget& grid, QMenu& menu)
{
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so destroying it ends the connection.
    QObject::connect(&grid, &QWidget::customContextMenuRequested, &menu,
                     [&grid, &menu](const QPoint& at) { menu.popup(grid.mapToGlobal(at)); });
    // Each call adds another filter and connection, so attach a grid's menu once.
    grid.installEventFilter(new GridMenuKeys(grid, menu));
}

} // namespace norva::framework
