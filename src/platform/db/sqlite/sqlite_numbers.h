#pragma once

// Oracle's decimal numbers as SQLite holds them. A number travels in the
// narrowest storage class that keeps it exactly: INTEGER when whole and
// within 64 bits, REAL when the double reads back as the same decimal (up
// to 15 significant digits always), and otherwise a BLOB holding a marker
// and the number's plain text. So SQLite's own comparisons, sorting and
// indexes stay right for every number of up to 15 digits, money included,
// and the rare longer one (1/3, 12345678901234567890) still loses nothing.
// The BLOB form is this engine's alone; another engine keeps NUMERIC.

#include "platform/db/oracle/decimal.h"
#include "platform/db/oracle/nls.h"

#include <QByteArray>

#include <optional>
#include <string_view>

struct sqlite3_context;
struct sqlite3_value;

namespace norva::db::sqlite {

// The BLOB of a number that no INTEGER or REAL holds exactly.
QByteArray numberBlob(const Decimal& v);
// The number in such a BLOB; nothing for any other bytes.
std::optional<Decimal> numberFromBlob(std::string_view bytes);
bool isNumberBlob(std::string_view bytes);

// The result of an SQL function as the narrowest exact storage class.
void resultDecimal(sqlite3_context* ctx, const Decimal& v);
void resultScaled(sqlite3_context* ctx, ScaledNumber v);

// The value of an argument as a number, the fast path: an INTEGER, or a
// REAL that is a short decimal. False for anything else. `hint` is the
// scale to try first (scaled_double.h).
bool scaledArgument(sqlite3_value* v, ScaledNumber* out, int* hint = nullptr);

// The value as a number: INTEGER, REAL, a number BLOB, or a text read as
// Oracle reads it implicitly with the session's settings. Nothing for a
// text that is no number or another BLOB; the caller says ORA-01722.
std::optional<Decimal> decimalArgument(sqlite3_value* v, const NlsSettings& nls);

} // namespace norva::db::sqlite
