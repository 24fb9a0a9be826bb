#include "pg_values.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/decimal.h"
#include "platform/db/packed_date.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace norva::db::postgres {

namespace {

QByteArray isoBytes(const QDateTime& v)
{
    // The date and time as they read, whatever the timeSpec: no zone.
    const QDate d = v.date();
    const QTime t = v.time();
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second());
    return QByteArray(buffer, n);
}

PgParameter typed(Oid type, QByteArray bytes)
{
    PgParameter p;
    p.type = type;
    p.isNull = false;
    p.bytes = std::move(bytes);
    return p;
}

bool isIntegerType(Oid type)
{
    return type == type_oid::int2 || type == type_oid::int4 || type == type_oid::int8 || type == type_oid::oid;
}

bool isDateType(Oid type)
{
    return type == type_oid::date || type == type_oid::timestamp || type == type_oid::timestamptz;
}

// The packed reading of the server's ISO date text; fractions of a second
// and a zone suffix are dropped (the suite's dates are whole seconds and
// zone-less).
std::optional<std::int64_t> packedDate(const char* text, int size, IsoDateReader& dates)
{
    const int kept = size > 19 ? 19 : size;
    return dates.read(text, static_cast<std::size_t>(kept), true);
}

// The fast path of a number's text: a whole number of up to 18 digits, or a
// decimal of up to 15 significant digits (which a double holds exactly as
// that decimal). False for anything longer or not plain; the caller takes
// the general path.
bool readShortNumber(const char* text, int size, Cell* cell)
{
    int i = 0;
    const bool negative = size > 0 && text[0] == '-';
    if (negative)
        ++i;
    std::int64_t whole = 0;
    int digits = 0;
    int significant = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // Past 18 digits a whole number may not fit 64 bits: the general path.
        if (digits == 18)
            return false;
        whole = whole * 10 + (text[i] - '0');
        if (whole != 0)
            ++significant;
    }
    if (digits == 0)
        return false;
    bool fraction = false;
    if (i < size && text[i] == '.') {
        ++i;
        int places = 0;
        for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i, ++places, ++significant) {
            if (text[i] != '0')
                fraction = true;
        }
        if (places == 0)
            return false;
    }
    if (i != size)
        return false;
    if (!fraction) {
        cell->kind = Cell::Kind::Integer;
        cell->integer = negative ? -whole : whole;
        return true;
    }
    if (significant > 15)
        return false;
    // from_chars reads '.' whatever the process's locale says.
    double value = 0;
    if (std::from_chars(text, text + size, value).ec != std::errc())
        return false;
    cell->kind = Cell::Kind::Real;
    cell->real = value;
    return true;
}

} // namespace

PgParameter pgParameter(const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Integer:
        return typed(type_oid::int8, QByteArray::number(static_cast<qlonglong>(v.toInt64())));
    case Value::Kind::Float:
    case Value::Kind::Decimal:
        return typed(type_oid::numeric, QByteArray::fromStdString(v.toDecimal().toString()));
    case Value::Kind::DateTime:
        if (!v.dateTime().isValid())
            return {};
        return typed(type_oid::timestamp, isoBytes(v.dateTime()));
    case Value::Kind::Blob: {
        PgParameter p = typed(type_oid::bytea, v.bytes());
        p.binary = true;
        return p;
    }
    case Value::Kind::Text:
        if (v.text().isEmpty())
            return {};
        return typed(0, v.text().toUtf8());
    }
    return {};
}

FieldType pgFieldType(Oid type, int modifier)
{
    switch (type) {
    case type_oid::int2:
    case type_oid::int4:
    case type_oid::int8:
    case type_oid::oid:
    case type_oid::boolean:
        return FieldType::Integer;
    case type_oid::numeric:
        // The modifier packs (precision << 16 | scale) + 4; -1 without one.
        if (modifier < 4)
            return FieldType::Float;
        return ((modifier - 4) & 0xffff) > 0 ? FieldType::Float : FieldType::Integer;
    case type_oid::float4:
    case type_oid::float8:
        return FieldType::Float;
    case type_oid::date:
    case type_oid::timestamp:
    case type_oid::timestamptz:
        return FieldType::DateTime;
    case type_oid::bytea:
        return FieldType::Blob;
    case type_oid::text:
        return FieldType::Memo;
    case type_oid::varchar:
    case type_oid::bpchar:
        return FieldType::String;
    default:
        return FieldType::Unknown;
    }
}

void pgCell(const PGresult* result, int row, int column, Cell* cell, std::string* scratch, IsoDateReader& dates)
{
    *cell = Cell{};
    if (PQgetisnull(result, row, column))
        return;
    const char* text = PQgetvalue(result, row, column);
    const int size = PQgetlength(result, row, column);
    const Oid type = PQftype(result, column);

    if (type == type_oid::boolean) {
        cell->kind = Cell::Kind::Integer;
        cell->integer = text[0] == 't' ? 1 : 0;
        return;
    }
    if (isDateType(type)) {
        if (const auto packed = packedDate(text, size, dates)) {
            cell->kind = Cell::Kind::Date;
            cell->integer = *packed;
            return;
        }
    }
    if (isIntegerType(type) || type == type_oid::numeric || type == type_oid::float4 || type == type_oid::float8) {
        if (readShortNumber(text, size, cell))
            return;
        auto number = Decimal::parse(std::string_view(text, static_cast<std::size_t>(size)));
        // The server's numeric reaches far beyond Oracle's NUMBER: a result
        // outside its range is Oracle's overflow (ORA-01426), or zero below it.
        if (number && !number->isZero() && (number->point() > 40 || number->point() < -40))
            number = Decimal::normalized(number->isNegative(), number->digits(), number->point());
        if (number) {
            const Value narrow = Value::number(*number);
            if (narrow.kind() == Value::Kind::Integer) {
                cell->kind = Cell::Kind::Integer;
                cell->integer = narrow.toInt64();
                return;
            }
            if (narrow.kind() == Value::Kind::Float) {
                cell->kind = Cell::Kind::Real;
                cell->real = narrow.toDouble();
                return;
            }
            *scratch = number->toString();
            cell->kind = Cell::Kind::Decimal;
            cell->bytes = scratch->data();
            cell->size = scratch->size();
            return;
        }
        // Beyond even the reading of a number: never a text of digits.
        if (type == type_oid::numeric)
            throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"));
    }
    if (type == type_oid::bytea) {
        std::size_t length = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        scratch->assign(reinterpret_cast<const char*>(raw), length);
        PQfreemem(raw);
        cell->kind = Cell::Kind::Blob;
        cell->bytes = scratch->data();
        cell->size = scratch->size();
        return;
    }
    // Oracle has no empty text: one the server holds reads as null.
    if (size == 0)
        return;
    cell->kind = Cell::Kind::Text;
    cell->bytes = text;
    cell->size = static_cast<std::size_t>(size);
}

Value pgValue(const PGresult* result, int row, int column)
{
    Cell cell;
    std::string scratch;
    IsoDateReader dates;
    pgCell(result, row, column, &cell, &scratch, dates);
    switch (cell.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Integer:
        return Value(static_cast<std::int64_t>(cell.integer));
    case Cell::Kind::Real:
        return Value(cell.real);
    case Cell::Kind::Date:
        return Value(unpackDate(cell.integer));
    case Cell::Kind::Text:
        return Value(QString::fromUtf8(cell.bytes, static_cast<qsizetype>(cell.size)));
    case Cell::Kind::Blob:
        return Value::blob(QByteArray(cell.bytes, static_cast<qsizetype>(cell.size)));
    case Cell::Kind::Decimal:
        return Value(*Decimal::parse(std::string_view(cell.bytes, cell.size)));
    }
    return {};
}

} // namespace norva::db::postgres
