/*
 * Converts a Value between its kinds and to and from text. The conversions switch on kind(), which
 * is the index of the alternative held in data_, so the enum and the variant must keep the same
 * order. Numbers are compared and narrowed through Decimal where a double could lose digits, and
 * dates print in the one short format of the process. A text that does not read, or a kind that
 * does not fit, throws DatabaseError, while null gives zero, an invalid date or an empty result.
 */
#include "value.h"

#include "errors.h"
#include "packed_date.h"


#include <charconv>
#include <cmath>

namespace norva::db {

namespace {

QString& shortFormatSlot()
{
    static QString format = QStringLiteral("dd/mm/yyyy");
    return format;
}

// Qt writes the month as M and the minute as m.
QString qtDateFormat()
{
    QString format = shortFormatSlot();
    // Every m is replaced, so dd/mm/yyyy becomes dd/MM/yyyy and the format cannot hold minutes.
    format.replace(u'm', u'M');
    return format;
}

} // namespace

void setShortDateFormat(const QString& format)
{
    shortFormatSlot() = format;
}

QString shortDateFormat()
{
    return shortFormatSlot();
}

QString formatNumber(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QString::number(v);
    if (v == 0)
        return QStringLiteral("0");
    // Whole numbers that fit print without an exponent, as a user writes them.
    if (std::trunc(v) == v && std::fabs(v) < 1e18)
        return QString::number(static_cast<std::int64_t>(v));
    return QString::fromStdString(Decimal::fromDouble(v)->toString());
}

// Tries the narrowest kind first: 12 becomes an Integer and 0.1 a Float. A fraction of 20
// significant digits stays a Decimal, because the shortest text of the nearest double has at most
// 17 and so differs from it.
Value Value::number(const Decimal& v)
{
    if (const auto whole = v.toInt64())
        return Value(*whole);
    // Up to 15 significant digits a double reads back as the same decimal;
    // a longer one only when it happens to.
    const double d = v.toDouble();
    if (v.digits().size() <= 15 || Decimal::fromDouble(d) == v)
        return Value(d);
    return Value(v);
}

QString formatDateTime(const QDateTime& v)
{
    if (!v.isValid())
        return QString();
    const QDate d = v.date();
    const QTime t = v.time();
    const QString date = d.toString(qtDateFormat());
    // Milliseconds are neither tested nor printed, so 00:00:00.500 shows as the bare date.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date;
    return date + t.toString(QStringLiteral(" HH:mm:ss"));
}

namespace {

// The date part of a text: the short format, the suite's d/M/yyyy or ISO.
QDate parseDatePart(const QString& text, bool* iso)
{
    *iso = false;
    // The order settles ambiguous texts. With the short format mm/dd/yyyy, 03/04/2024 is 4 March,
    // while 25/12/2024 fails as month 25 and is then read as 25 December.
    QDate date = QDate::fromString(text, qtDateFormat());
    if (date.isValid())
        return date;
    date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (date.isValid())
        return date;
    *iso = true;
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QTime parseTimePart(const QString& text)
{
    static const char* const formats[] = {"H:mm:ss", "H:mm", "HH:mm:ss.zzz"};
    for (const char* format : formats) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return QTime();
}

} // namespace

QDateTime parseDateTime(const QString& text)
{
    // Date and time are read apart and joined without a zone: a local
    // reading would lose the hour a daylight-saving change skips.
    const QString s = text.trimmed();
    // In 2024-03-05T10:15:00 there is no space, so the T at index 10 splits the date from the
    // time.
    qsizetype split = s.indexOf(u' ');
    if (split < 0)
        split = s.indexOf(u'T');
    bool iso = false;
    const QDate date = parseDatePart(split < 0 ? s : s.left(split), &iso);
    if (!date.isValid())
        return QDateTime();
    if (split < 0)
        return zonelessDateTime(date);
    // The T is accepted only after a date that parseDatePart() read through its last, ISO attempt.
    if (s[split] == u'T' && !iso)
        return QDateTime();
    return zonelessDateTime(date, parseTimePart(s.mid(split + 1).trimmed()));
}

Value::Value(const QDateTime& v) : data_(zonelessDateTime(v)) {}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(integer());
    case Kind::Float:
        return formatNumber(floating());
    case Kind::Text:
        return text();
    case Kind::DateTime:
        return formatDateTime(dateTime());
    case Kind::Blob:
        return QString::fromLatin1(bytes());
    case Kind::Decimal:
        return QString::fromStdString(decimal().toString());
    }
    return QString();
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return static_cast<double>(integer());
    case Kind::Float:
        return floating();
    case Kind::Decimal:
        return decimal().toDouble();
    case Kind::Text: {
        bool ok = false;
        // QString reads numbers in the C locale: 12.5 passes, while 12,5 and an empty text throw.
        const double v = text().trimmed().toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is not a valid number").arg(text()));
        return v;
    }
    case Kind::DateTime:
    case Kind::Blob:
        break;
    }
    throw DatabaseError(QStringLiteral("Value is not a number"));
}

Decimal Value::toDecimal() const
{
    switch (kind()) {
    case Kind::Null:
        return Decimal();
    case Kind::Integer:
        return Decimal(integer());
    case Kind::Float:
        if (const auto d = Decimal::fromDouble(floating()))
            return *d;
        break;
    case Kind::Decimal:
        return decimal();
    case Kind::Text:
        if (const auto d = Decimal::parse(text().trimmed().toStdString()))
            return *d;
        throw DatabaseError(QStringLiteral("'%1' is not a valid number").arg(text()));
    case Kind::DateTime:
    case Kind::Blob:
        break;
    }
    throw DatabaseError(QStringLiteral("Value is not a number"));
}

std::int64_t Value::toInt64() const
{
    switch (kind()) {
    case Kind::Integer:
        return integer();
    case Kind::Decimal:
        if (const auto whole = decimal().roundedAt(0).toInt64())
            return *whole;
        return static_cast<std::int64_t>(std::llround(toDouble()));
    case Kind::Text: {
        bool ok = false;
        const std::int64_t v = text().trimmed().toLongLong(&ok);
        if (ok)
            return v;
        return static_cast<std::int64_t>(std::llround(toDouble()));
    }
    default:
        return static_cast<std::int64_t>(std::llround(toDouble()));
    }
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::Null:
        return QDateTime();
    case Kind::DateTime:
        return dateTime();
    case Kind::Text: {
        // An empty text throws here, unlike null, which gives an invalid date.
        const QDateTime dt = parseDateTime(text());
        if (!dt.isValid())
            throw DatabaseError(QStringLiteral("'%1' is not a valid date").arg(text()));
        return dt;
    }
    default:
        throw DatabaseError(QStringLiteral("Value is not a date"));
    }
}

QByteArray Value::toBytes() const
{
    switch (kind()) {
    case Kind::Null:
        return QByteArray();
    case Kind::Blob:
        return bytes();
    default:
        return toString().toUtf8();
    }
}

bool Value::operator==(const Value& other) const
{
    if (isNumber() && other.isNumber()) {
        // Integers are compared as such, because as doubles 9007199254740993 and 9007199254740992
        // would be equal.
        if (kind() == Kind::Integer && other.kind() == Kind::Integer)
            return integer() == other.integer();
        if (kind() == Kind::Decimal || other.kind() == Kind::Decimal)
            return toDecimal() == other.toDecimal();
        return toDouble() == other.toDouble();
    }
    if (isDateTime() && other.isDateTime())
        return dateTime().date() == other.dateTime().date() && dateTime().time() == other.dateTime().time();
    // Different kinds are unequal here, so the text 12 is not the number 12, and two nulls are
    // equal. Two Decimals must not get this far: the variant would compare their pointers, not
    // their digits.
    return data_ == other.data_;
}

} // namespace norva::db
