#pragma once

// The title-click order of the browse lists. The statement is cut at its
// first "/* Clausula ORDER BY */" marker (the filter builder writes its own
// order after one), or, without a marker, wrapped once whole as the derived
// table X, so its own ordering and conditions stay inside. Then the marker
// and one order line for the clicked column follow. The order line names
// its direction in a comment, so a second click on the same column sorts
// descending and a third ascending again.
//
// The lookup dialogs order by title differently (they cut the statement at
// "where" and "order by" and rebuild it, OrdenaGridPorTitulo): their
// statements carry no marker.

#include <QString>

namespace norva::db {
class Query;
}

namespace norva::framework {

inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The statement ordered by the field: the text before the first marker, or
// "SELECT * FROM (" + statement + ") X" without one, then the marker line
// and "ORDER BY " + the quoted field name + the direction.
QString titleSortedStatement(const QString& statement, const QString& fieldName);

// The field name as the order line writes it: between double quotation
// marks, those inside doubled.
QString orderByName(const QString& fieldName);

// Puts the ordered statement into the query and opens it again; the
// parameters keep their values. Shows the busy pointer meanwhile.
void sortByTitle(db::Query& query, const QString& fieldName);

} // namespace norva::framework
