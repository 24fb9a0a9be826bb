#pragma once

// The lists that hang off one write-off type and are written by statements
// of their own: the users allowed to use the type, the accounts it is
// restricted to and the charge species it does not allow. Each list is read
// for one type; a row is added through a picker that offers only what the
// list does not hold yet, and removed after a confirmation, each change
// written at once, apart from the type's own save. No widgets here beyond
// the shared picker and the prompts, so the statements are tested alone.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

class QObject;

namespace norva::db {
class Query;
}

namespace norva::writeoff {

struct DependentList {
    // The rows of one type; parameter :codigo_tipo_baixa.
    QString select;
    // TF_PesquisaGlobal's statement: what may still be added to the type
    // (:codigo_tipo_baixa) and matches the search word (:WordSearch). %1,
    // %2, ... stand for the column titles the picker shows, then one more
    // for `searched` when it is given.
    QString picker;
    // The picker's column titles, Portuguese and marked for translation:
    // the user reads them in the interface language.
    QStringList pickerTitles;
    // The expression the search word is compared with, when it is written
    // in code rather than in the statement.
    QString searched;
    // The picker's column (1-based) whose value is inserted.
    int resultField = 1;
    // Whether that value is a number (a key) rather than a text.
    bool pickedIsNumber = true;
    // Adds a row: parameters :codigo_tipo_baixa and :picked.
    QString insert;
    // Removes a row: parameter :id, the list's key of the current row.
    QString remove;
    QString keyField;
    // Portuguese and marked for translation.
    const char* removeQuestion;
    // The fields that name a row in the remove question.
    QStringList describedBy;
};

const DependentList& usersList();
const DependentList& accountsList();
const DependentList& chargeSpeciesList();

// The picker's statement, its column titles in the interface language.
QString pickerStatement(const DependentList& list);

// A read-only query over the list's statement (owned by `owner`), not open.
db::Query* createListQuery(QObject* owner, const DependentList& list);

// Opens the list again for the type; a null code lists nothing.
void reopenList(db::Query& query, const db::Value& typeCode);

// Lets the user pick with F_PesquisaGlobal what to add and inserts it;
// cancelling changes nothing. The list is opened again after an insert.
// Returns whether a row was added.
bool addPicked(const DependentList& list, db::Query& query, const db::Value& typeCode);

// Asks the list's question and, on Yes, deletes the current row (an empty
// list deletes nothing: its key reads as 0) and opens the list again.
// Returns whether the user said Yes.
bool removeCurrent(const DependentList& list, db::Query& query, const db::Value& typeCode);

} // namespace norva::writeoff
