#include "busy_cursor.h"

#include <QApplication>

namespace norva::ui {

BusyCursor::BusyCursor()
{
    // Without a GUI application (command line, some tests) there is no pointer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown_ = true;
}

BusyCursor::~BusyCursor()
{
    if (shown_)
        QApplication::restoreOverrideCursor();
}

} // namespace norva::ui
