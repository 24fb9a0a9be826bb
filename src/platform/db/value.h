#pragma once

// A dynamic value as the data layer hands it around: null, a number, a text,
// a date and time, or a blob. Numbers keep whether they are whole so that a
// key read as 12 prints as "12", never "12.0". A number is exact: a whole
// one is an Integer, a fraction a Float standing for the decimal it prints
// as (its shortest text, 0.1 is 0.1), and one that neither holds (more
// than 15 significant digits, beyond 64 bits) a Decimal. A date is zone-less (see
// packed_date.h): made from any QDateTime it keeps the date() and time()
// that QDateTime reads, held with timeSpec Qt::UTC, so two dates are equal when
// they read the same.

#include "oracle/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <variant>

namespace norva::db {

class Value {
public:
    enum class Kind { Null, Integer, Float, Text, DateTime, Blob, Decimal };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const QString& v) : data_(v) {}
    Value(const char* v) : data_(QString::fromUtf8(v)) {}
    Value(const QDateTime& v);
    Value(const QByteArray& v) : data_(v) {}
    Value(const Decimal& v) : data_(std::make_shared<const Decimal>(v)) {}

    static Value blob(const QByteArray& bytes) { return Value(bytes); }
    // The number in the narrowest kind that holds it exactly.
    static Value number(const Decimal& v);

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const
    {
        return kind() == Kind::Integer || kind() == Kind::Float || kind() == Kind::Decimal;
    }
    bool isText() const { return kind() == Kind::Text; }
    bool isDateTime() const { return kind() == Kind::DateTime; }
    bool isBlob() const { return kind() == Kind::Blob; }

    // The default text conversion: numbers in their shortest decimal form,
    // dates as "dd/mm/yyyy" (with " hh:mm:ss" when the time is not midnight),
    // null as an empty text.
    QString toString() const;

    // Conversions; a text that does not read as the wanted kind throws
    // DatabaseError. Null converts to 0 or an invalid date.
    double toDouble() const;
    std::int64_t toInt64() const;
    int toInt() const { return static_cast<int>(toInt64()); }
    QDateTime toDateTime() const;
    QByteArray toBytes() const;
    // The exact decimal of a number (a Float as the decimal it prints as);
    // a text is read as a number. Throws DatabaseError otherwise.
    Decimal toDecimal() const;

    // Raw access for the engine; valid only for the matching kind.
    std::int64_t integer() const { return std::get<std::int64_t>(data_); }
    double floating() const { return std::get<double>(data_); }
    const QString& text() const { return std::get<QString>(data_); }
    const QDateTime& dateTime() const { return std::get<QDateTime>(data_); }
    const QByteArray& bytes() const { return std::get<QByteArray>(data_); }
    const Decimal& decimal() const { return *std::get<DecimalPointer>(data_); }

    // Same kind and same content; numbers by their decimal value, so 12
    // (integer) equals 12.0 (float); dates by their date and time.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // The rare long decimal is held apart and shared between copies, so a
    // Value stays as small as its common kinds: rows and parameters hold
    // many of them.
    using DecimalPointer = std::shared_ptr<const Decimal>;
    std::variant<std::monostate, std::int64_t, double, QString, QDateTime, QByteArray, DecimalPointer> data_;
};

// The short date format of the process, written as the suite writes it
// ("dd/mm/yyyy": d day, m month, y year). Used by the default conversion.
void setShortDateFormat(const QString& format);
QString shortDateFormat();

// Shortest decimal text of a number ("12", "12.5", "0.1"), never with an
// exponent.
QString formatNumber(double v);

// The short date, plus " hh:mm:ss" when the time is not midnight; the
// date and time as `v` reads them, whatever its timeSpec.
QString formatDateTime(const QDateTime& v);

// Reads "dd/mm/yyyy" with an optional " hh:mm[:ss]"; also accepts the ISO
// form "yyyy-mm-dd[ hh:mm:ss]" the engine stores. Zone-less (timeSpec Qt::UTC),
// so every calendar day and time reads; invalid on failure.
QDateTime parseDateTime(const QString& text);

} // namespace norva::db
