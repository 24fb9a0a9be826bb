#pragma once

// Data types of fields and parameters. The order is part of a contract: the
// filter builder hands parameter types around as ordinals of this list.

#include "value.h"

namespace norva::db {

enum class FieldType {
    Unknown,
    String,
    SmallInt,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Blob,
    Memo,
    LargeInt,
};

// Small integer, integer, word, float, currency, BCD, large integer.
inline bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::LargeInt:
        return true;
    default:
        return false;
    }
}

// The type a value of that kind reads as; Unknown for null.
inline FieldType fieldTypeOf(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Integer:
        return FieldType::Integer;
    case Value::Kind::Float:
        return FieldType::Float;
    case Value::Kind::Decimal:
        return FieldType::BCD;
    case Value::Kind::Text:
        return FieldType::String;
    case Value::Kind::DateTime:
        return FieldType::DateTime;
    case Value::Kind::Blob:
        return FieldType::Blob;
    case Value::Kind::Null:
        break;
    }
    return FieldType::Unknown;
}

inline bool isBlobType(FieldType t) { return t == FieldType::Blob || t == FieldType::Memo; }

} // namespace norva::db
