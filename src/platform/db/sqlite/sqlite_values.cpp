/*
 * Moves data between Value and SQLite's storage classes in both directions: bindValue and
 * resultValue write, columnValue, readCells and valueFromSqlite read. Dates are written through
 * isoText, and text columns are turned back into dates according to a DateRule derived from the
 * column's declaration. Decimals that fit no narrower kind travel as specially encoded blobs,
 * which the readers recognise and turn back into numbers. columnValue builds Values that own their
 * data, while readCells hands out cells that point into the engine's memory. SQLite's own class of
 * each stored value, not the declared type, decides which kind comes back.
 */
#include "sqlite_values.h"

#include "sqlite_numbers.h"

#include <sqlite3.h>

#include "platform/db/packed_date.h"

#include <QStringList>

#include <cstdio>

namespace norva::db::sqlite {

namespace {

// Indexes without a bounds check, so the caller must have checked the length first. Only '0' to
// '9' count, not other Unicode digits, which is what lets numberAt subtract u'0'.
bool digitsAt(QStringView s, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
    }
    return true;
}

// Expects a range that digitsAt has accepted. "2024" builds up as 2, 20, 202, 2024; callers ask
// for at most four digits, so the int cannot overflow.
int numberAt(QStringView s, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (s[i].unicode() - u'0');
    return n;
}

// Needs at least 10 characters. Only the shape is checked: "2024-13-45" passes here and is turned
// down later by QDate::isValid.
bool hasDateShape(QStringView s)
{
    return digitsAt(s, 0, 4) && s[4] == u'-' && digitsAt(s, 5, 2) && s[7] == u'-' && digitsAt(s, 8, 2);
}

// Needs at least 19 characters, and exactly one space between date and time; an ISO 'T' separator
// does not match.
bool hasTimeShape(QStringView s)
{
    return s[10] == u' ' && digitsAt(s, 11, 2) && s[13] == u':' && digitsAt(s, 14, 2) && s[16] == u':'
        && digitsAt(s, 17, 2);
}

// The length is passed explicitly, so text with an embedded NUL is not cut short there.
QString textOf(const unsigned char* text, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

// The type name without its arguments, and the arguments, e.g. NUMBER(12,2).
struct Declaration {
    // Upper case with runs of blanks collapsed, so that plain comparisons such as the one with
    // "LONG RAW" work.
    QString name;
    QStringList arguments;
};

// "number( 12 , 2 )" becomes NUMBER with arguments "12" and "2". Whatever follows the closing
// parenthesis is dropped, so TIMESTAMP(6) WITH TIME ZONE is named TIMESTAMP; without a closing
// parenthesis the rest of the text is taken as arguments.
Declaration splitDeclaration(const char* declaredType)
{
    const QString text = QString::fromUtf8(declaredType).trimmed().toUpper();
    const qsizetype open = text.indexOf(u'(');
    if (open < 0)
        return {text.simplified(), {}};
    const qsizetype close = text.indexOf(u')', open);
    const QString inside = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
    QStringList arguments = inside.split(u',');
    for (QString& a : arguments)
        a = a.trimmed();
    return {text.left(open).simplified(), arguments};
}

// Without a precision, or with "*" alone, fractions are possible, hence Float. NUMBER(10) and
// NUMBER(12,0) are Integer, NUMBER(12,2) is Float; a negative or unreadable scale also counts as
// Integer.
FieldType numberType(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return FieldType::Float;
    if (arguments.size() == 1)
        return arguments[0] == u"*" ? FieldType::Float : FieldType::Integer;
    return arguments[1].toInt() > 0 ? FieldType::Float : FieldType::Integer;
}

} // namespace

// Milliseconds are dropped. The zero padding matters: it keeps text order equal to date order for
// four-digit years.
QString isoText(const QDateTime& v)
{
    if (!v.isValid())
        return QString();
    // The date and time as they read, whatever the timeSpec: no zone.
    const QDate d = v.date();
    const QTime t = v.time();
    // Even an 11-character year plus the 15 characters after it makes 26, so the result is not
    // truncated and n is the real length.
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buffer, n);
}

// The length is settled before the shape, because the shape helpers index without bounds checks. A
// date alone is read as midnight.
std::optional<QDateTime> parseIsoDateTime(QStringView text, bool allowDateOnly)
{
    const bool full = text.size() == 19;
    const bool dateOnly = allowDateOnly && text.size() == 10;
    if (!full && !dateOnly)
        return std::nullopt;
    if (!hasDateShape(text) || (full && !hasTimeShape(text)))
        return std::nullopt;
    const QDate date(numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2));
    const QTime time = full ? QTime(numberAt(text, 11, 2), numberAt(text, 14, 2), numberAt(text, 17, 2))
                            : QTime(0, 0);
    // Catches what the shape lets through, such as 2023-02-30 or 25:00:00.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return zonelessDateTime(date, time);
}

// Exact names are tried before the loose CHAR test at the end. An expression column has no
// declaration, so null is a normal input here.
FieldType fieldTypeFromDeclaration(const char* declaredType)
{
    if (!declaredType || !*declaredType)
        return FieldType::Unknown;
    const Declaration d = splitDeclaration(declaredType);
    if (d.name == u"NUMBER" || d.name == u"NUMERIC" || d.name == u"DECIMAL")
        return numberType(d.arguments);
    if (d.name == u"INTEGER" || d.name == u"INT" || d.name == u"SMALLINT")
        return FieldType::Integer;
    if (d.name == u"FLOAT" || d.name == u"REAL" || d.name == u"DOUBLE" || d.name == u"BINARY_DOUBLE"
        || d.name == u"BINARY_FLOAT" || d.name == u"DOUBLE PRECISION")
        return FieldType::Float;
    if (d.name == u"DATE" || d.name.startsWith(u"TIMESTAMP"))
        return FieldType::DateTime;
    if (d.name == u"BLOB" || d.name == u"RAW" || d.name == u"LONG RAW")
        return FieldType::Blob;
    if (d.name == u"CLOB" || d.name == u"NCLOB" || d.name == u"LONG")
        return FieldType::Memo;
    // Matches CHAR, VARCHAR2, NVARCHAR2 and the like by the part they share.
    if (d.name.contains(u"CHAR") || d.name == u"TEXT")
        return FieldType::String;
    return FieldType::Unknown;
}

namespace {

// Copies a text of ASCII characters that fits; false otherwise.
bool asciiCopy(const QString& text, char* out, std::size_t capacity)
{
    // Each ASCII character takes one byte, so the character count is also the byte count. No
    // terminator is written: 128 characters fill a 128-byte buffer exactly, and the caller must
    // pass the length along.
    if (static_cast<std::size_t>(text.size()) > capacity)
        return false;
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The buffer may already be partly filled at this point; its content counts only when the
        // function returns true.
        if (in[i].unicode() >= 0x80)
            return false;
        out[i] = static_cast<char>(in[i].unicode());
    }
    return true;
}

} // namespace

// Text, dates and blobs are bound with SQLITE_TRANSIENT because the bytes live in local buffers or
// in `v`, and the statement is stepped after both may be gone. SQLite's result code is passed back
// unexamined, so the caller has to check it.
int bindValue(sqlite3_stmt* stmt, int index, const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    case Value::Kind::Integer:
        return sqlite3_bind_int64(stmt, index, v.integer());
    case Value::Kind::Float:
        return sqlite3_bind_double(stmt, index, v.floating());
    case Value::Kind::Text: {
        if (v.text().isEmpty()) // Oracle: '' is null
            return sqlite3_bind_null(stmt, index);
        // A short ASCII text, the usual key or code, goes through the
        // stack: SQLite copies it anyway.
        char ascii[128];
        if (asciiCopy(v.text(), ascii, sizeof ascii))
            return sqlite3_bind_text64(stmt, index, ascii, static_cast<sqlite3_uint64>(v.text().size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        const QByteArray utf8 = v.text().toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case Value::Kind::DateTime: {
        // An invalid date has no ISO text and is stored as null.
        if (!v.dateTime().isValid())
            return sqlite3_bind_null(stmt, index);
        const QByteArray utf8 = isoText(v.dateTime()).toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    case Value::Kind::Blob:
        // An empty blob is bound as null, just as empty text is.
        if (v.bytes().isEmpty())
            return sqlite3_bind_null(stmt, index);
        return sqlite3_bind_blob64(stmt, index, v.bytes().constData(),
                                   static_cast<sqlite3_uint64>(v.bytes().size()), SQLITE_TRANSIENT);
    case Value::Kind::Decimal: {
        // A decimal that Value::number can express as another kind is bound as that kind, so it is
        // stored as an ordinary SQLite value. The recursion is one level deep, since it happens
        // only when the kind is no longer Decimal. The rest go in as a number blob.
        const Value narrow = Value::number(v.decimal());
        if (narrow.kind() != Value::Kind::Decimal)
            return bindValue(stmt, index, narrow);
        const QByteArray bytes = numberBlob(v.decimal());
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    }
    // Every case above returns, so only a kind the switch does not list gets here.
    return sqlite3_bind_null(stmt, index);
}

// A DATE or TIMESTAMP(6) column gives Declared, an expression gives Shape. Any other declaration
// gives Never, so '2024-01-31 00:00:00' kept in a VARCHAR2(19) column stays text.
DateRule dateRuleOf(sqlite3_stmt* stmt, int column)
{
    const char* declared = sqlite3_column_decltype(stmt, column);
    if (!declared || !*declared)
        return DateRule::Shape;
    return fieldTypeFromDeclaration(declared) == FieldType::DateTime ? DateRule::Declared : DateRule::Never;
}

Value columnValue(sqlite3_stmt* stmt, int column)
{
    return columnValue(stmt, column, dateRuleOf(stmt, column));
}

// SQLite lets each row hold another storage class in the same column, so the class is asked for
// every value: an integer found in a DATE column comes back as an integer. The statement must be
// on a row.
Value columnValue(sqlite3_stmt* stmt, int column, DateRule rule)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        // A zero-length blob yields a null pointer with size 0, which both the view and QByteArray
        // accept.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        // Undoes the Decimal case of bindValue. Outside declared date columns, a blob in the
        // number encoding is returned as a number; any other blob stays a blob.
        if (rule != DateRule::Declared) {
            if (auto number = numberFromBlob(std::string_view(data, static_cast<std::size_t>(bytes))))
                return Value(*number);
        }
        return Value::blob(QByteArray(data, bytes));
    }
    case SQLITE_NULL:
        return Value();
    default:
        break;
    }
    // The text is fetched before its size, because fetching it may convert the value to UTF-8 and
    // so change the byte count.
    const unsigned char* raw = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    // A date is read straight from the engine's bytes: no text is built for
    // a value that is not kept as text.
    if (rule != DateRule::Never) {
        const auto* text = reinterpret_cast<const char*>(raw);
        // Text that does not read as a date falls through and is returned as text, even from a
        // DATE column.
        if (auto packed = packIsoDate(text, static_cast<std::size_t>(bytes), rule == DateRule::Declared))
            return Value(unpackDate(*packed));
    }
    return Value(textOf(raw, bytes));
}

namespace {

// Text, blob and decimal cells borrow SQLite's memory. Their bytes stay valid only until the
// statement is stepped, reset or finalized, so a caller that keeps them longer must copy them.
Cell columnCell(sqlite3_stmt* stmt, int column, DateRule rule, IsoDateReader& dates)
{
    // One look-up of the column's value, then reads of it: a connection is
    // used by one thread at a time (it is opened without SQLite's mutex),
    // so the column's unprotected value is safe to read directly.
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    Cell cell;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cell.kind = Cell::Kind::Integer;
        cell.integer = sqlite3_value_int64(value);
        return cell;
    case SQLITE_FLOAT:
        cell.kind = Cell::Kind::Real;
        cell.real = sqlite3_value_double(value);
        return cell;
    case SQLITE_BLOB:
        cell.bytes = static_cast<const char*>(sqlite3_value_blob(value));
        cell.size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        cell.kind = rule != DateRule::Declared && isNumberBlob(std::string_view(cell.bytes, cell.size))
            ? Cell::Kind::Decimal
            : Cell::Kind::Blob;
        // The shift applies only to blobs isNumberBlob has recognised: a 9-byte number blob leaves
        // 5 bytes of digits text.
        if (cell.kind == Cell::Kind::Decimal) {
            cell.bytes += 4; // past the marker: the plain text
            cell.size -= 4;
        }
        return cell;
    case SQLITE_NULL:
        return cell;
    default:
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
    if (rule != DateRule::Never) {
        if (auto packed = dates.read(text, size, rule == DateRule::Declared)) {
            cell.kind = Cell::Kind::Date;
            // A packed date shares the integer field with plain integers, so a reader must look at
            // the kind first.
            cell.integer = *packed;
            return cell;
        }
    }
    cell.kind = Cell::Kind::Text;
    cell.bytes = text;
    cell.size = size;
    return cell;
}

} // namespace

// `cells` must have room for `count` entries, and each one is overwritten. With 3 rules and a
// count of 5, cells 3 and 4 become empty cells without touching the statement.
void readCells(sqlite3_stmt* stmt, const std::vector<DateRule>& rules, IsoDateReader& dates, Cell* cells, int count)
{
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        cells[at] = at < rules.size() ? columnCell(stmt, i, rules[at], dates) : Cell();
    }
}

// A function argument carries no declared type, so no date rule applies: text that looks like a
// date stays text. Blobs in the number encoding still become numbers.
Value valueFromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Value(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        const int bytes = sqlite3_value_bytes(v);
        if (auto number = numberFromBlob(std::string_view(data, static_cast<std::size_t>(bytes))))
            return Value(*number);
        return Value::blob(QByteArray(data, bytes));
    }
    case SQLITE_NULL:
        return Value();
    default:
        break;
    }
    // Kept as a separate statement so that the text is fetched before its size; within one call
    // the order of the arguments would be unspecified.
    const unsigned char* raw = sqlite3_value_text(v);
    return Value(textOf(raw, sqlite3_value_bytes(v)));
}

// The counterpart of bindValue for function results; here too SQLite must copy the bytes, as the
// local buffers end with the call.
void resultValue(sqlite3_context* ctx, const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Null:
        sqlite3_result_null(ctx);
        return;
    case Value::Kind::Integer:
        sqlite3_result_int64(ctx, v.integer());
        return;
    case Value::Kind::Float:
        sqlite3_result_double(ctx, v.floating());
        return;
    case Value::Kind::Text:
    case Value::Kind::DateTime: {
        // Text and dates share one path: an invalid date gives an empty isoText, which then
        // becomes null like any empty text.
        const QString text = v.isText() ? v.text() : isoText(v.dateTime());
        if (text.isEmpty()) {
            sqlite3_result_null(ctx);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_result_text64(ctx, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8);
        return;
    }
    case Value::Kind::Blob:
        sqlite3_result_blob64(ctx, v.bytes().constData(), static_cast<sqlite3_uint64>(v.bytes().size()),
                              SQLITE_TRANSIENT);
        return;
    case Value::Kind::Decimal:
        resultDecimal(ctx, v.decimal());
        return;
    }
}

} // namespace norva::db::sqlite
