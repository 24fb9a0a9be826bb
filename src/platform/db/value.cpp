#include "value.h"

#include "errors.h"

#include <QHash>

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
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QDateTime localDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // Offsets change on the hour, if at all (daylight saving).
    thread_local QHash<std::int64_t, int> offsets;
    const std::int64_t key = date.toJulianDay() * 24 + time.hour();
    auto it = offsets.constFind(key);
    if (it == offsets.constEnd()) {
        if (offsets.size() > 4096)
            offsets.clear();
        it = offsets.insert(key, QDateTime(date, QTime(time.hour(), 0)).offsetFromUtc());
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, *it);
}

QString formatDateTime(const QDateTime& v)
{
    if (!v.isValid())
        return QString();
    const QTime t = v.time();
    const QString date = v.toString(qtDateFormat());
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date;
    return date + v.toString(QStringLiteral(" HH:mm:ss"));
}

QDateTime parseDateTime(const QString& text)
{
    const QString s = text.trimmed();
    const QDateTime exact = QDateTime::fromString(s, qtDateFormat());
    if (exact.isValid())
        return exact;
    static const char* const formats[] = {
        "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd",
    };
    for (const char* format : formats) {
        QDateTime dt = QDateTime::fromString(s, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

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
    case Kind::Text: {
        bool ok = false;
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

std::int64_t Value::toInt64() const
{
    switch (kind()) {
    case Kind::Integer:
        return integer();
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
        if (kind() == Kind::Integer && other.kind() == Kind::Integer)
            return integer() == other.integer();
        return toDouble() == other.toDouble();
    }
    return data_ == other.data_;
}

} // namespace norva::db
