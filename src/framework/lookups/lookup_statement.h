#pragma once

// The statement layout of the lookups that wrap the caller's SELECT
// (TF_PesquisaGlobal2, 5 and 5Report). The lines are the contract between
// opening, searching and re-ordering:
//
//   0 "SELECT * FROM ("         (5Report: "SELECT T.*  FROM (")
//   1 the caller's SQL, one entry even when it holds line breaks
//   2 ")"                       (5Report: ") T ")
//   3 "/* Clausula WHERE */"
//   4 the condition of the last search (optional)
//   5 "/* Clausula ORDER BY */"
//   6 an ORDER BY line (optional)
//
// A marker is found on the last line that holds it.

#include <QString>
#include <QStringList>

namespace norva::framework {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line containing the marker; -1 when none does.
int lastLineContaining(const QStringList& lines, const QString& marker);

// The layout without condition and order: head, SQL, tail and the markers.
QStringList lookupLayout(const QString& head, const QString& sql, const QString& tail);

// The lines with the condition of a new search in place of the previous
// one, right after the WHERE marker; an ORDER BY line stays.
QStringList withCondition(QStringList lines, const QString& condition);

// The lines cut off at the ORDER BY marker, which is written again with
// "ORDER BY " and the quoted field name after it; a condition stays.
QStringList withTitleOrder(QStringList lines, const QString& fieldName);

} // namespace norva::framework
