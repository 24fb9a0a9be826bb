#pragma once

// The application's exception route. Every exception that escapes an event
// of a module window is handed to one handler (bound by the module when it
// attaches to the host's session); the silent abort is passed over, and
// nothing ever crosses Qt's event loop.

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace norva::ui {

using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

void setExceptionHandler(ExceptionHandler handler);

// The text of an exception: a database error's message, what() of any
// other standard exception.
QString exceptionMessage(std::exception_ptr error);
bool hasExceptionHandler();

// Hands an exception to the bound handler. Abort is dropped; with no handler
// bound, the message goes to the log. Never throws.
void reportException(QObject* sender, std::exception_ptr error);

// Runs an event's work and routes whatever it throws.
template <typename Work>
void runGuarded(QObject* sender, Work&& work)
{
    try {
        work();
    } catch (...) {
        reportException(sender, std::current_exception());
    }
}

// Connects a signal to an event handler that takes no arguments and runs
// guarded, with the context object as the sender the handler is told of.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [context, handler = std::move(handler)] {
        runGuarded(context, handler);
    });
}

} // namespace norva::ui
