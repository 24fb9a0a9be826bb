/*
 * Turns Qt's dialog events into overridable hooks, run guarded so that a throwing hook is reported
 * and the default outcome stands. The first showing centres the window, and rejecting it asks the
 * close query. Key preview filters events on the whole application and picks out the key presses
 * meant for this window.
 */
#include "form.h"

#include "popup_escape.h"

#include "platform/ui/seams/exception_route.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace norva::ui {

Form::Form(QWidget* parent)
    : QDialog(parent)
{
    keepEscapeForPopups();
}

Form::~Form()
{
    if (keyPreview_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void Form::setKeyPreview(bool on)
{
    // Without an application the flag stays as it was, so it is true only while the filter is
    // installed.
    if (on == keyPreview_ || !QCoreApplication::instance())
        return;
    keyPreview_ = on;
    // Keys go to the focused control, which may be any descendant: watching
    // the application is the one place that sees them all first.
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

void Form::setBorder(Border border)
{
    border_ = border;
    setClientSize(width(), height());
}

void Form::setClientSize(int width, int height)
{
    if (border_ == Border::Fixed) {
        setFixedSize(width, height);
        return;
    }
    // A fixed border left minimum and maximum equal; resize() would be clamped to them.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
}

void Form::centreOnScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Form::reject()
{
    // Starts false, so a query that throws keeps the window open.
    bool allowed = false;
    runGuarded(this, [&] { allowed = FormCloseQuery(); });
    if (allowed)
        QDialog::reject();
}

bool Form::FormKeyPress(QKeyEvent&)
{
    return false;
}

bool Form::FormCloseQuery()
{
    return true;
}

void Form::FormShow()
{
}

void Form::retranslateUi()
{
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        runGuarded(this, [this] { retranslateUi(); });
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // are no new showing.
    if (event->spontaneous())
        return;
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
    runGuarded(this, [this] { FormShow(); });
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // A control in a child dialog reports that dialog as its window, so its keys pass by here.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    bool swallowed = false;
    runGuarded(this, [&] { swallowed = FormKeyPress(*static_cast<QKeyEvent*>(event)); });
    return swallowed;
}

} // namespace norva::ui
