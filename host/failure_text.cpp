/*
 * Turns the exception in flight into text by rethrowing it and letting the handlers sort it by
 * type.
 */
#include "failure_text.h"

#include "host_error.h"
#include "platform/db/errors.h"

#include <exception>

namespace norva::host {

QString currentFailureText()
{
    try {
        throw;
    } catch (const db::Abort&) {
        return QString();
    } catch (const db::DatabaseError& e) {
        return e.message();
    } catch (const HostError& e) {
        // This handler stands before the one for std::exception, HostError's base, which would
        // otherwise catch it.
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

} // namespace norva::host
