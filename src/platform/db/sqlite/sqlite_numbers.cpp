/*
 * Carries decimals into and out of SQLite function calls. The result functions try INTEGER, then
 * REAL, then a marked BLOB, and stop at the first form that is exact. The argument functions read
 * those forms back, so a change to the BLOB layout must reach the writer and both readers
 * together.
 */
#include "sqlite_numbers.h"

#include "platform/db/oracle/number_format.h"
#include "platform/db/oracle/scaled_double.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace norva::db::sqlite {

namespace {

// Four bytes no text and no file format starts with: a NUL, then "NUM".
constexpr char kMarker[] = {'\0', 'N', 'U', 'M'};
constexpr std::size_t kMarkerSize = sizeof kMarker;

} // namespace

QByteArray numberBlob(const Decimal& v)
{
    QByteArray bytes(kMarker, kMarkerSize);
    bytes += QByteArray::fromStdString(v.toString());
    return bytes;
}

bool isNumberBlob(std::string_view bytes)
{
    // The size must exceed the marker's, so a bare marker with no digits is no number; the test
    // also keeps memcmp inside short or empty input.
    return bytes.size() > kMarkerSize && std::memcmp(bytes.data(), kMarker, kMarkerSize) == 0;
}

std::optional<Decimal> numberFromBlob(std::string_view bytes)
{
    if (!isNumberBlob(bytes))
        return std::nullopt;
    return Decimal::parse(bytes.substr(kMarkerSize));
}

void resultDecimal(sqlite3_context* ctx, const Decimal& v)
{
    if (const auto whole = v.toInt64()) {
        sqlite3_result_int64(ctx, *whole);
        return;
    }
    const double d = v.toDouble();
    // 0.1 goes out as REAL by its digit count alone; a longer value does so only when its double
    // converts back to the same decimal.
    if (v.digits().size() <= 15 || Decimal::fromDouble(d) == v) {
        sqlite3_result_double(ctx, d);
        return;
    }
    const QByteArray bytes = numberBlob(v);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with this function.
    sqlite3_result_blob64(ctx, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
}

void resultScaled(sqlite3_context* ctx, ScaledNumber v)
{
    v = v.reduced();
    if (v.scale == 0) {
        sqlite3_result_int64(ctx, v.coefficient);
        return;
    }
    // Up to 15 digits the double reads back as this decimal.
    if (v.coefficient > -1000000000000000LL && v.coefficient < 1000000000000000LL) {
        // The bounds are plus and minus 10^15, exclusive; a 16-digit coefficient takes
        // resultDecimal's exact check instead.
        sqlite3_result_double(ctx, v.toDouble());
        return;
    }
    resultDecimal(ctx, v.toDecimal());
}

bool scaledArgument(sqlite3_value* v, ScaledNumber* out, int* hint)
{
    int ownHint = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        *out = ScaledNumber{sqlite3_value_int64(v), 0};
        return true;
    case SQLITE_FLOAT:
        return scaledFromDouble(sqlite3_value_double(v), out, hint ? hint : &ownHint);
    default:
        return false;
    }
}

std::optional<Decimal> decimalArgument(sqlite3_value* v, const NlsSettings& nls)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Decimal(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Decimal::fromDouble(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        return numberFromBlob(std::string_view(data, static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    case SQLITE_TEXT: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // The text is fetched before its length, because fetching may convert the value to UTF-8
        // and change the byte count.
        const QString text = QString::fromUtf8(data, sqlite3_value_bytes(v));
        return readNumberText(text, nls);
    }
    // An SQL NULL ends here too, so the caller can't tell it from an unreadable text by the
    // result.
    default:
        return std::nullopt;
    }
}

} // namespace norva::db::sqlite
