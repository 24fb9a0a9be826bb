/*
 * Gives the two exception types their destructors and words the message for a lock that outlasted
 * the wait.
 */
#include "errors.h"

namespace norva::db {

DatabaseError::~DatabaseError() = default;
Abort::~Abort() = default;

DatabaseError lockedError(int waitedMs)
{
    // Rounds up to whole seconds: 1000 ms gives 1, 1001 ms gives 2.
    return DatabaseError(QStringLiteral("O banco de dados está em uso por outro processo, que está gravando nele; "
                                        "após esperar %1 s, ele ainda não o liberou. "
                                        "Tente de novo quando ele terminar.")
                             .arg((waitedMs + 999) / 1000));
}

} // namespace norva::db
