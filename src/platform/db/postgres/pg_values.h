#pragma once

// Values between the data layer and the server. Parameters go with their
// types, never as text in a session format the server would read its own
// way: numbers as numeric (an exact decimal), dates as timestamp without
// zone ("yyyy-MM-dd HH:mm:ss", the wall-clock reading untouched), blobs as
// bytea; a text goes untyped so the server reads it as the column or
// operator it meets asks, as Oracle converts implicitly. An empty text is
// null, as in Oracle.
//
// Results come as the server's text form and are read back into the same
// kinds the embedded engine gives: a number in the narrowest kind that
// holds it exactly, a timestamp or date as a zone-less date.

#include "platform/db/connection.h"
#include "platform/db/field_type.h"
#include "platform/db/packed_date.h"
#include "platform/db/value.h"

#include <QByteArray>

#include <libpq-fe.h>

#include <string>

namespace norva::db::postgres {

// The type numbers (OIDs) of the server's built-in types the data layer
// meets. They are fixed by the server's catalogue.
namespace type_oid {
inline constexpr Oid boolean = 16;
inline constexpr Oid bytea = 17;
inline constexpr Oid int8 = 20;
inline constexpr Oid int2 = 21;
inline constexpr Oid int4 = 23;
inline constexpr Oid text = 25;
inline constexpr Oid oid = 26;
inline constexpr Oid float4 = 700;
inline constexpr Oid float8 = 701;
inline constexpr Oid bpchar = 1042;
inline constexpr Oid varchar = 1043;
inline constexpr Oid date = 1082;
inline constexpr Oid timestamp = 1114;
inline constexpr Oid timestamptz = 1184;
inline constexpr Oid numeric = 1700;
} // namespace type_oid

struct PgParameter {
    Oid type = 0; // 0: the server infers it
    bool isNull = true;
    bool binary = false; // bytea goes as raw bytes
    QByteArray bytes;
};

PgParameter pgParameter(const Value& v);

// The field type of a result column, from its type and modifier (numeric's
// scale tells an integer from a fraction, as NUMBER(p,s) does).
FieldType pgFieldType(Oid type, int modifier);

// A result cell read into a Cell. Text bytes point into the result; bytes
// that need decoding (bytea, a long number) go to `scratch`, which must live
// as long as the Cell is read. `dates` keeps the day numbers of the dates
// read so far (a column of dates repeats few days). A number beyond
// Oracle's range throws DatabaseError (ORA-01426).
void pgCell(const PGresult* result, int row, int column, Cell* cell, std::string* scratch, IsoDateReader& dates);

// A result cell as a Value.
Value pgValue(const PGresult* result, int row, int column);

} // namespace norva::db::postgres
