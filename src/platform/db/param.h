#pragma once

// A parameter of a query: its name as written after the colon, a data type
// and a value. A parameter that was never given a value (not even null) is
// unbound, and opening the query refuses it.

#include "field_type.h"
#include "value.h"

#include <QString>

namespace norva::db {

class Param {
public:
    Param() = default;
    explicit Param(const QString& name) : name_(name) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return dataType_; }
    void setDataType(FieldType type) { dataType_ = type; }

    const Value& value() const { return value_; }
    bool isBound() const { return bound_; }
    bool isNull() const { return value_.isNull(); }

    // Keeps the data type when one is set, otherwise takes it from the value.
    void setValue(const Value& value);
    void setAsString(const QString& value);
    void setAsFloat(double value);
    void setAsInteger(std::int64_t value);
    void setAsDateTime(const QDateTime& value);
    void clear();

    QString asString() const { return value_.toString(); }

    // The value converted to the parameter's data type, as it is bound.
    Value boundValue() const;

private:
    QString name_;
    FieldType dataType_ = FieldType::Unknown;
    Value value_;
    bool bound_ = false;
};

} // namespace norva::db
