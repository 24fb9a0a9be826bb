#pragma once

// The pieces the filter builder's buttons append to the criterion, and the
// value of a column written as an SQL literal by the column's type. Values
// are put in literals with their quotation marks doubled, so a name with an
// apostrophe finds its rows instead of breaking the criterion.

#include "platform/db/field_type.h"

#include <QDate>
#include <QString>

#include <optional>

namespace norva::framework {

// A date typed as the module's short date: day, month and year separated
// by slashes ("5/3/2024"); a year of one or two digits falls in the century
// window around today. Invalid for anything else.
QDate readShortDate(const QString& text);

// FormataValor by the column's type: a text column's value as a literal,
// a date column's as a TO_DATE call on dd/mm/yyyy, anything else as typed.
// Nothing when a date column's value is not a date.
std::optional<QString> formatFilterValue(db::FieldType type, const QString& value);

// " "NAME" op value"
QString comparisonPiece(const QString& column, const QString& operador, const QString& formattedValue);

// The pattern kinds of ExpressaoLike: 1 "Iniciado por", 2 "Contendo",
// 3 "Finalizado por".
QString likeCaption(int opcao);
// " "NAME" like 'pattern'" with the trimmed value placed by the kind; the
// column and the value compared without letter case and accents (the
// column under accentFreeUpper, the value folded).
QString likePiece(const QString& column, int opcao, const QString& value);

// " "NAME" BETWEEN first AND last"
QString periodPiece(const QString& column, const QString& first, const QString& last);

} // namespace norva::framework
