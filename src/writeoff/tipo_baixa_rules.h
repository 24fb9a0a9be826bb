#pragma once

// The defaults of a new write-off type and the checks of its save. They are
// the after-insert and before-post events of the list's query, so every
// screen that changes a type runs them.

#include <QDateTime>

namespace norva::db {
class Query;
}

namespace norva::writeoff {

// Q_Tipo_BaixaAfterInsert: draws the code from the type sequence and sets
// the flags of a new type.
void setNewTypeDefaults(db::Query& tipoBaixa);

// Q_Tipo_BaixaBeforePost: refuses with the user's message (one OK button)
// and a silent abort, or completes the derived columns so the post can go on.
void checkTypeBeforePost(db::Query& tipoBaixa);

// Whether the server's clock is close enough to the local one for the list
// to open modally: at most 3 hours (0.125 day) either way.
bool serverClockAgrees(const QDateTime& server, const QDateTime& local);

} // namespace norva::writeoff
