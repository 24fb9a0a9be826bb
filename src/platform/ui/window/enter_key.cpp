#include "enter_key.h"

#include "platform/ui/grid/data_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace norva::ui {

namespace {

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void focusNextControl(QWidget& window)
{
    QWidget* focused = window.focusWidget();
    // A Tab sent to the focused control moves on exactly as the user's Tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focused ? focused : &window, &tab);
}

// The next visible column to the right, or the first visible one.
int nextColumn(const DataGrid& grid)
{
    const int count = grid.columnCount();
    for (int column = grid.selectedColumn() + 1; column < count; ++column) {
        if (!grid.isColumnHidden(column))
            return column;
    }
    for (int column = 0; column < count; ++column) {
        if (!grid.isColumnHidden(column))
            return column;
    }
    return 0;
}

} // namespace

bool applyEnterRule(QWidget& window, QKeyEvent& event)
{
    if (!isEnter(event))
        return false;
    QWidget* focused = window.focusWidget();
    if (auto* grid = qobject_cast<DataGrid*>(focused)) {
        grid->setSelectedColumn(nextColumn(*grid));
        return false;
    }
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    focusNextControl(window);
    return true;
}

} // namespace norva::ui
