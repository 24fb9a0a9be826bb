/*
 * Passes an exception to one process-wide handler, or writes its text to the log when none is
 * bound. The handler lives in a function-local static shared by the setter, the query and the
 * reporter. A report drops null pointers and aborts first, then calls the handler inside a
 * catch-all, so a throwing handler ends in the log too.
 */
#include "exception_route.h"

#include "platform/db/errors.h"

#include <QCoreApplication>
#include <QDebug>

namespace norva::ui {

namespace {

ExceptionHandler& handlerSlot()
{
    static ExceptionHandler handler;
    return handler;
}

// The type behind an exception_ptr shows only by rethrowing it. Rethrowing null is undefined, so
// the caller rules that out first.
bool isAbort(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::DatabaseError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("norva::ui::ExceptionRoute", "Erro desconhecido");
    }
}

void setExceptionHandler(ExceptionHandler handler)
{
    handlerSlot() = std::move(handler);
}

bool hasExceptionHandler()
{
    return static_cast<bool>(handlerSlot());
}

void reportException(QObject* sender, std::exception_ptr error)
{
    if (!error || isAbort(error))
        return;
    const ExceptionHandler& handler = handlerSlot();
    if (!handler) {
        qWarning().noquote() << "Unhandled error:" << exceptionMessage(error);
        return;
    }
    try {
        handler(sender, error);
    } catch (...) {
        // The handler itself failed; there is nobody left to tell but the log.
        qWarning().noquote() << "Error handler failed:" << exceptionMessage(std::current_exception());
    }
}

} // namespace norva::ui
