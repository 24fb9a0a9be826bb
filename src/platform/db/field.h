#pragma once

// A column of an open query. It reads and writes the query's current record
// (the edit buffer while the query is editing or inserting). A value read
// from the stored rows is decoded on first read and kept until the record
// store changes; the as...() readers of the common kinds decode straight
// from the store.

#include "field_type.h"
#include "value.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace norva::db {

class Query;

class Field {
public:
    Field(Query& query, int index, const QString& name, FieldType type)
        : query_(&query), index_(index), name_(name), type_(type) {}

    const QString& fieldName() const { return name_; }
    int index() const { return index_; }
    FieldType dataType() const { return type_; }
    bool isBlob() const { return isBlobType(type_); }
    bool isNumeric() const { return isNumericType(type_); }
    Query& dataset() const { return *query_; }

    // Valid until the query moves, changes or closes.
    const Value& value() const;
    // Converts to the field's type (a text into a number for a numeric
    // field, an empty text into null for a non-text field). Refused unless
    // the query is editing or inserting.
    void setValue(const Value& value);
    void clear() { setValue(Value()); }

    // The value as loaded from the database; null for an inserted record.
    const Value& oldValue() const;
    // A blob field whose content was set since the record was fetched.
    bool blobModified() const;

    bool isNull() const;
    QString asString() const;
    double asFloat() const;
    int asInteger() const { return static_cast<int>(asLargeInt()); }
    std::int64_t asLargeInt() const;
    QDateTime asDateTime() const;

    void setAsString(const QString& text) { setValue(Value(text)); }
    void setAsFloat(double v) { setValue(Value(v)); }
    void setAsInteger(std::int64_t v) { setValue(Value(v)); }
    void setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? Value(v) : Value()); }

    // Converts a value to this field's type; throws DatabaseError when it
    // cannot be read as one.
    Value coerce(const Value& value) const;

private:
    friend class Query;
    void setType(FieldType type) { type_ = type; }

    Query* query_;
    int index_;
    QString name_;
    FieldType type_;
    // The decoded value and the record store version it was read at.
    mutable Value cache_;
    mutable std::uint64_t cacheVersion_ = ~std::uint64_t{0};
};

} // namespace norva::db
