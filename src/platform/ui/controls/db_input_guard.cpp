/*
 * Filters a widget's events and swallows user input while a callback says the widget is blocked.
 * The callback is asked at each input event, so a change of state takes effect without telling the
 * guard.
 */
#include "db_input_guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace norva::ui {

namespace {

bool isUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    switch (static_cast<const QKeyEvent&>(event).key()) {
    // These keys pass even while blocked; Space and the arrows fall to the default and are held
    // back.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        return true;
    }
}

} // namespace

InputGuard::InputGuard(QWidget& widget, std::function<bool()> blocked)
    : QObject(&widget), blocked_(std::move(blocked))
{
    widget.installEventFilter(this);
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (isUserInput(*event) && blocked_())
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace norva::ui
