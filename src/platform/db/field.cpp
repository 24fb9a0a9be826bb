/*
 * Reads and writes one column of a query's current record by handing its index to the query, and
 * converts values to the column's type. The typed readers first ask storedCurrentRow() for a row;
 * a negative answer, or a cell of another kind, sends them through value() and its conversions.
 * Writes go to the query unconverted from here, and coerce() is a separate step that returns a
 * value without storing it.
 */
#include "field.h"

#include "packed_date.h"
#include "query.h"

#include <cmath>

namespace norva::db {

namespace {

bool blankText(const Value& value)
{
    return value.isText() && value.text().trimmed().isEmpty();
}

} // namespace

const Value& Field::value() const
{
    return query_->fieldValue(index_);
}

void Field::setValue(const Value& value)
{
    query_->setFieldValue(index_, value);
}

const Value& Field::oldValue() const
{
    return query_->fieldOldValue(index_);
}

bool Field::blobModified() const
{
    return query_->fieldBlobModified(index_);
}

// The readers below take the common kinds straight from the stored column
// and leave everything else (edited records, conversions that may fail) to
// Value, so they answer exactly as value().toX() does.

bool Field::isNull() const
{
    const std::int64_t row = query_->storedCurrentRow();
    // The cell's kind is enough to answer, so nothing is decoded.
    if (row >= 0)
        return query_->store_.storedColumn(index_).kind(static_cast<std::size_t>(row)) == Cell::Kind::Null;
    return value().isNull();
}

QString Field::asString() const
{
    const std::int64_t row = query_->storedCurrentRow();
    if (row >= 0) {
        const StoredColumn& column = query_->store_.storedColumn(index_);
        if (column.kind(static_cast<std::size_t>(row)) == Cell::Kind::Text)
            return column.text(static_cast<std::size_t>(row));
    }
    return value().toString();
}

double Field::asFloat() const
{
    const std::int64_t row = query_->storedCurrentRow();
    if (row >= 0) {
        const StoredColumn& column = query_->store_.storedColumn(index_);
        const auto at = static_cast<std::size_t>(row);
        if (column.kind(at) == Cell::Kind::Real)
            return column.real(at);
        // Integers are widened here as well; beyond 2^53 a double may not hold them exactly.
        if (column.kind(at) == Cell::Kind::Integer)
            return static_cast<double>(column.integer(at));
    }
    return value().toDouble();
}

std::int64_t Field::asLargeInt() const
{
    const std::int64_t row = query_->storedCurrentRow();
    if (row >= 0) {
        const StoredColumn& column = query_->store_.storedColumn(index_);
        // Only integer cells are read directly. A real or text cell needs a conversion, whose
        // rules belong to Value.
        if (column.kind(static_cast<std::size_t>(row)) == Cell::Kind::Integer)
            return column.integer(static_cast<std::size_t>(row));
    }
    return value().toInt64();
}

QDateTime Field::asDateTime() const
{
    const std::int64_t row = query_->storedCurrentRow();
    if (row >= 0) {
        const StoredColumn& column = query_->store_.storedColumn(index_);
        // A date cell is stored as a packed integer, hence integer() followed by unpackDate().
        if (column.kind(static_cast<std::size_t>(row)) == Cell::Kind::Date)
            return unpackDate(column.integer(static_cast<std::size_t>(row)));
    }
    return value().toDateTime();
}

Value Field::coerce(const Value& value) const
{
    // Null stays null for each type, so a text field does not turn it into an empty text.
    if (value.isNull())
        return value;
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        // Text is kept as it is, blanks included: "  " stays "  " here but becomes null in the
        // numeric and date branches.
        return value.isText() ? value : Value(value.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
    case FieldType::Boolean:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: {
        // A value that is already a number passes unchanged; this step does not fit it to the
        // field's range or scale. Boolean takes this path too, although isNumericType() leaves it
        // out.
        if (value.isNumber())
            return value;
        if (blankText(value))
            return Value();
        // Read as the decimal it is written as, then kept in the narrowest
        // kind that holds it exactly.
        return Value::number(value.toDecimal());
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (blankText(value))
            return Value();
        // Date, Time and DateTime share one conversion, so no date or time part is cut off here to
        // suit the field.
        return Value(value.toDateTime());
    case FieldType::Blob:
        return value.isBlob() ? value : Value::blob(value.toBytes());
    case FieldType::Unknown:
        break;
    }
    return value;
}

} // namespace norva::db
