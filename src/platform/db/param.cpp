/*
 * Keeps a query parameter's value as it was given and converts it only in boundValue(), so a data
 * type set after the value still decides what is bound. The setters and clear() all mark the
 * parameter as bound.
 */
#include "param.h"

namespace norva::db {


void Param::setValue(const Value& value)
{
    value_ = value;
    bound_ = true;
    if (dataType_ == FieldType::Unknown)
        dataType_ = fieldTypeOf(value);
}

void Param::setAsString(const QString& value)
{
    dataType_ = FieldType::String;
    value_ = Value(value);
    bound_ = true;
}

void Param::setAsFloat(double value)
{
    dataType_ = FieldType::Float;
    value_ = Value(value);
    bound_ = true;
}

void Param::setAsInteger(std::int64_t value)
{
    dataType_ = FieldType::Integer;
    value_ = Value(value);
    bound_ = true;
}

void Param::setAsDateTime(const QDateTime& value)
{
    dataType_ = FieldType::DateTime;
    // An invalid date is stored as null, yet the parameter counts as bound.
    value_ = value.isValid() ? Value(value) : Value();
    bound_ = true;
}

void Param::clear()
{
    value_ = Value();
    bound_ = true;
}

Value Param::boundValue() const
{
    if (value_.isNull())
        return value_;
    switch (dataType_) {
    case FieldType::String:
    case FieldType::Memo:
        return value_.isText() ? value_ : Value(value_.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        // Blank text binds null instead of going through the number conversion.
        if (value_.isText() && value_.text().trimmed().isEmpty())
            return Value();
        return Value(value_.toInt64());
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        if (value_.isText() && value_.text().trimmed().isEmpty())
            return Value();
        // An integer stays one because a double is exact only up to 2^53: 9007199254740993 would
        // turn into 9007199254740992.
        return value_.kind() == Value::Kind::Integer ? value_ : Value(value_.toDouble());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return Value(value_.toDateTime());
    case FieldType::Blob:
        return Value::blob(value_.toBytes());
    case FieldType::Unknown:
        break;
    }
    return value_;
}

} // namespace norva::db
