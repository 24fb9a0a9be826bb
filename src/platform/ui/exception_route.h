#pragma once

// The application's exception route. Every exception that escapes an event
// of a module window is handed to one handler (bound by the module when it
// attaches to the host's session); the silent abort is passed over, and
// nothing ever crosses Qt's event loop.

#include <QObject>

#include <exception>
#include <functional>

namespace norva::ui {

using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

void setExceptionHandler(ExceptionHandler handler);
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

} // namespace norva::ui
