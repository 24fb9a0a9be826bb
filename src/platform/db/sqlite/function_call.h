#pragma once

// What every SQL function of the engine is written against: one call's
// arguments read as Oracle reads them (numbers as exact decimals, texts,
// the engine's dates) and its result set in the engine's storage classes,
// with the session's language settings at hand. The functions themselves
// live by family in functions_*.cpp; functions.cpp registers them.

#include "sqlite_numbers.h"

#include "platform/db/oracle/nls.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace norva::db::sqlite {

class Call;

struct FunctionDefinition {
    const char* name;
    int argc; // -1: any number
    void (*impl)(Call&);
    bool deterministic;
};

// The per-connection state the functions share: the session's language
// settings, and the registrations pointing at it (they live as long as the
// connection's SQLite handle).
struct FunctionSession {
    NlsSettings nls;

    struct Binding {
        const FunctionDefinition* definition;
        FunctionSession* session;
    };
    std::deque<Binding> bindings;
};

class Call {
public:
    Call(sqlite3_context* ctx, int argc, sqlite3_value** argv, FunctionSession& session)
        : ctx_(ctx), argc_(argc), argv_(argv), session_(session)
    {
    }

    int count() const { return argc_; }
    sqlite3_value* raw(int i) const { return argv_[i]; }
    sqlite3_context* context() const { return ctx_; }
    const NlsSettings& nls() const { return session_.nls; }
    FunctionSession& session() const { return session_; }

    bool isNull(int i) const;
    bool anyNull() const;
    // An INTEGER, a REAL or a number BLOB.
    bool isNumeric(int i) const;

    // The argument as Oracle turns it into text: numbers as 12, 1.5, .5
    // (with the session's decimal character), a number BLOB as its number.
    QString text(int i) const;
    // The argument as a number; a text that is no number is ORA-01722.
    Decimal number(int i) const;
    // Whole-number arguments (positions, lengths, scales) are truncated,
    // as in Oracle, and kept within [low, high].
    std::int64_t integer(int i, std::int64_t low = INT64_MIN, std::int64_t high = INT64_MAX) const;

    // Dates are the engine's ISO text; anything else is not a date.
    std::optional<QDateTime> date(int i) const;
    // The argument where Oracle wants a DATE: a date, or a text in the
    // session's format converted as Oracle converts it implicitly.
    QDateTime dateArgument(int i) const;

    void setNull();
    void setValue(int i);
    void setText(const QString& v);
    // A date as the engine keeps it; Oracle's error outside its years.
    void setDate(const QDateTime& v);
    void setInteger(std::int64_t v);
    void setNumber(const Decimal& v);

private:
    sqlite3_context* ctx_;
    int argc_;
    sqlite3_value** argv_;
    FunctionSession& session_;
};

[[noreturn]] void throwInvalidNumber();
[[noreturn]] void throwInconsistent(const char* expected, const char* got);

// ORA_CALC's program (argument 0, postfix over the letters a, b, ... for
// arguments 1, 2, ...) worked out in 64 bits: false when a step does not
// fit or an operand is no short decimal. calculateNumber works it out in
// full: nothing for a null, ORA-00932 for a date.
// `cache` keeps, between the rows of one aggregate, each operand's last
// double with its decimal (the program's constants come back every row)
// and the scale the column's values had.
struct CalcCache {
    double value[26] = {};
    ScaledNumber scaled[26];
    bool valid[26] = {};
    int hint = 0;
};
bool calculateFast(const Call& c, std::string_view program, ScaledNumber* result, CalcCache* cache = nullptr);
std::optional<Decimal> calculateNumber(Call& c);

// The families, each a table of definitions.
std::span<const FunctionDefinition> generalFunctions();
std::span<const FunctionDefinition> textFunctions();
std::span<const FunctionDefinition> regexpFunctions();
std::span<const FunctionDefinition> numberFunctions();
std::span<const FunctionDefinition> dateFunctions();
std::span<const FunctionDefinition> formatFunctions();
std::span<const FunctionDefinition> operatorFunctions();
std::span<const FunctionDefinition> storeFunctions();

// SUM, AVG, LISTAGG and the single-row check of scalar subqueries, as
// aggregates and window functions.
void registerAggregates(sqlite3* db, FunctionSession& session);

} // namespace norva::db::sqlite
