// Oracle's aggregates where SQLite's differ: SUM and AVG over exact
// decimals (also as window functions, SUM(x) OVER (...)), LISTAGG with its
// own order (the dialect writes LISTAGG(x, d) WITHIN GROUP (ORDER BY k) as
// ORA_LISTAGG(x, d, k, 'ASC', ...)), and ORA_SINGLE, the check that a
// scalar subquery returns at most one row (ORA-01427).
//
// SUM keeps a 128-bit count of the smallest unit seen (cents for money):
// a million NUMBER(12,2) values add up without building a single decimal.

#include "function_call.h"
#include "sqlite_values.h"

#include "platform/db/errors.h"
#include "platform/db/oracle/number_format.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace norva::db::sqlite {

namespace {

// Each aggregate's state lives on the heap; SQLite's context holds the
// pointer and the final call frees it.
template <typename State>
State* stateOf(sqlite3_context* ctx, bool create)
{
    // SQLite zero-fills the block on first request, so a new group's slot reads as null. Asking
    // for 0 bytes allocates nothing and gives null if no step has made the block; with `create`,
    // null means out of memory.
    auto** slot = static_cast<State**>(sqlite3_aggregate_context(ctx, create ? sizeof(State*) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && create)
        *slot = new State();
    return *slot;
}

template <typename State>
void freeState(sqlite3_context* ctx)
{
    // The final call also runs for a group without rows, where there is no slot. SQLite releases
    // only its own block, so the state has to be deleted here.
    auto** slot = static_cast<State**>(sqlite3_aggregate_context(ctx, 0));
    if (slot) {
        delete *slot;
        *slot = nullptr;
    }
}

void reportError(sqlite3_context* ctx, const DatabaseError& e)
{
    const QByteArray message = e.message().toUtf8();
    sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
}

FunctionSession& sessionOf(sqlite3_context* ctx)
{
    // This is the pointer given at registration, so the session must outlive the connection's use
    // of these functions.
    return *static_cast<FunctionSession*>(sqlite3_user_data(ctx));
}

// ---------------------------------------------------------------------------
// SUM and AVG

constexpr Int128 kFastLimit = static_cast<Int128>(1000000000000000000LL) * 1000000000000000000LL; // 10^36

// The sum has two forms: units / 10^scale while `fast` holds, and `exact` afterwards; the change
// is one-way. Adding 0.125 to 12.50 turns 1250 at scale 2 into 12500 at scale 3, then 12625.
struct SumState {
    std::int64_t count = 0;
    bool fast = true;
    Int128 units = 0; // the sum × 10^scale while fast
    int scale = 0;
    Decimal exact; // the sum once it left the fast path
    int hint = 0;  // the places of the column's last value
    CalcCache calc;

    Decimal unitsAsDecimal() const
    {
        const bool negative = units < 0;
        UInt128 magnitude = negative ? static_cast<UInt128>(-units) : static_cast<UInt128>(units);
        std::string digits;
        while (magnitude > 0) {
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
            magnitude /= 10;
        }
        // The last argument is the number of digits before the decimal point: 1250 at scale 2
        // gives 4 - 2 = 2, for 12.50. For 5 at scale 2 it is -1, for 0.05.
        return Decimal::normalized(negative, digits, static_cast<int>(digits.size()) - scale);
    }

    void leaveFastPath()
    {
        if (!fast)
            return;
        exact = unitsAsDecimal();
        fast = false;
    }

    // Adds (or takes away) one value; false, with nothing changed, when the
    // fast path cannot.
    bool addFast(ScaledNumber v, bool subtract)
    {
        if (!fast)
            return false;
        // The work is done on copies and stored at the end, so a refusal halfway leaves the sum as
        // it was and the caller can add the same value exactly.
        Int128 sum = units;
        int places = scale;
        for (; places < v.scale; ++places) {
            // Tested before multiplying, so that the product stays within the limit and cannot
            // overflow 128 bits.
            if (sum > kFastLimit / 10 || sum < -kFastLimit / 10)
                return false;
            sum *= 10;
        }
        Int128 value = v.coefficient;
        // A value with fewer places is brought to the sum's scale: adding 3 to 1250 at scale 2
        // adds 300, giving 1550.
        if (v.scale < places)
            value *= powerOfTen(places - v.scale);
        sum += subtract ? -value : value;
        if (sum >= kFastLimit || sum <= -kFastLimit)
            return false;
        units = sum;
        scale = places;
        return true;
    }

    void add(sqlite3_value* v, const NlsSettings& nls, bool subtract)
    {
        ScaledNumber scaled;
        if (scaledArgument(v, &scaled, &hint) && addFast(scaled, subtract))
            return;
        // Reached when the value has no scaled form or the fast sum refuses it. From then on
        // addFast returns false at once, and every later value is added as a Decimal.
        leaveFastPath();
        const auto number = decimalArgument(v, nls);
        if (!number)
            throwInvalidNumber();
        exact = subtract ? Decimal::subtract(exact, *number) : Decimal::add(exact, *number);
    }

    Decimal total() const { return fast ? unitsAsDecimal() : exact; }
};

// One value more (or, leaving a window's frame, one less).
void sumChange(sqlite3_context* ctx, sqlite3_value* v, bool subtract)
{
    // NULLs are skipped before any state is made, so a group of nothing but NULLs sums to NULL and
    // not 0. The same test applies when a row leaves a frame, which keeps the count in step.
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return;
    SumState* state = stateOf<SumState>(ctx, true);
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    try {
        // The count follows the addition, so a value that throws is not counted.
        state->add(v, sessionOf(ctx).nls, subtract);
        state->count += subtract ? -1 : 1;
    } catch (const DatabaseError& e) {
        reportError(ctx, e);
    }
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sumChange(ctx, argv[0], false);
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sumChange(ctx, argv[0], true);
}

void sumResult(sqlite3_context* ctx)
{
    const SumState* state = stateOf<SumState>(ctx, false);
    // A sliding frame can lose its last value while the state lives on, so the count has to be
    // tested as well as the pointer.
    if (!state || state->count == 0)
        return sqlite3_result_null(ctx);
    try {
        // Both bounds come to 10^18 in magnitude, which fits a signed 64-bit integer, so the cast
        // below loses nothing. Larger sums or more than 18 places are returned as a Decimal.
        if (state->fast && state->units < kFastLimit / 1000000000000000000LL && state->units > -kFastLimit / 1000000000000000000LL
            && state->scale <= 18)
            return resultScaled(ctx, ScaledNumber{static_cast<std::int64_t>(state->units), state->scale});
        resultDecimal(ctx, state->total());
    } catch (const DatabaseError& e) {
        reportError(ctx, e);
    }
}

void sumFinal(sqlite3_context* ctx)
{
    // The result reads the state, so freeing comes second. Window frames call sumResult by itself,
    // which leaves the state for the next row.
    sumResult(ctx);
    freeState<SumState>(ctx);
}

// ORA_SUMCALC(program, a, b, ...): SUM of ORA_CALC's result, each row's
// value added as it is worked out.
void sumCalcStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The state exists before the row's result is known, so rows that all work out to NULL leave a
    // count of 0, which sumResult turns into NULL.
    SumState* state = stateOf<SumState>(ctx, true);
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    try {
        Call call(ctx, argc, argv, sessionOf(ctx));
        // The text is fetched before its length, because fetching it may convert the value and
        // change the byte count.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const std::string_view program(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
        ScaledNumber value;
        // calculateFast may succeed and addFast still refuse, at the limit or after the sum has
        // become exact; the row is then worked out again as a Decimal. `calc` belongs to the
        // state, so it carries over from row to row.
        if (calculateFast(call, program, &value, &state->calc) && state->addFast(value, false)) {
            ++state->count;
            return;
        }
        const std::optional<Decimal> number = calculateNumber(call);
        if (!number)
            return;
        state->leaveFastPath();
        state->exact = Decimal::add(state->exact, *number);
        ++state->count;
    } catch (const DatabaseError& e) {
        reportError(ctx, e);
    }
}

void avgResult(sqlite3_context* ctx)
{
    const SumState* state = stateOf<SumState>(ctx, false);
    if (!state || state->count == 0)
        return sqlite3_result_null(ctx);
    try {
        // The divisor counts only the values that were added: 10, NULL and 20 give 30 / 2 = 15.
        resultDecimal(ctx, Decimal::divide(state->total(), Decimal(state->count)));
    } catch (const DatabaseError& e) {
        reportError(ctx, e);
    }
}

void avgFinal(sqlite3_context* ctx)
{
    avgResult(ctx);
    freeState<SumState>(ctx);
}

// ---------------------------------------------------------------------------
// LISTAGG

struct SortKey {
    // A fresh key is NULL; sortKey clears this and then fills either `number` or `text`, as
    // `numeric` tells.
    bool null = true;
    bool numeric = false;
    Decimal number;
    QString text;
};

struct ListEntry {
    QString text;
    std::vector<SortKey> keys;
};

// `descending` and `nullsFirst` run parallel to each entry's keys: index k describes the same sort
// key in all three.
struct ListState {
    QString delimiter;
    std::vector<ListEntry> entries;
    std::vector<bool> descending;
    std::vector<bool> nullsFirst;
};

SortKey sortKey(sqlite3_value* v, const NlsSettings& nls)
{
    SortKey key;
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return key;
    key.null = false;
    const int type = sqlite3_value_type(v);
    // Values stored as text are never tried as numbers, so '10' sorts before '9'. The other types
    // fall back to their text when no decimal can be had.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_BLOB) {
        if (const auto n = decimalArgument(v, nls)) {
            key.numeric = true;
            key.number = *n;
            return key;
        }
    }
    key.text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    return key;
}

void listStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    ListState* state = stateOf<ListState>(ctx, true);
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    try {
        FunctionSession& session = sessionOf(ctx);
        Call call(ctx, argc, argv, session);
        // The delimiter and directions are taken from the first row, even when its value is NULL,
        // and then stay fixed. Without sort keys `descending` remains empty, so the delimiter is
        // read again on each row.
        if (state->descending.empty()) {
            state->delimiter = argc > 1 ? call.text(1) : QString();
            // After the value and delimiter the arguments alternate: keys at 2, 4 and so on, their
            // directions at 3, 5 and so on.
            for (int i = 3; i < argc; i += 2) {
                const QString order = call.text(i).toUpper();
                const bool descending = order.startsWith(u"DESC");
                state->descending.push_back(descending);
                // Follows Oracle's default, NULLs last when ascending and first when descending,
                // unless the order says otherwise: DESC NULLS LAST gives false.
                state->nullsFirst.push_back(order.contains(u"NULLS FIRST") || (descending && !order.contains(u"NULLS LAST")));
            }
        }
        if (call.isNull(0))
            return;
        ListEntry entry;
        entry.text = call.text(0);
        for (int i = 2; i < argc; i += 2)
            entry.keys.push_back(sortKey(argv[i], session.nls));
        state->entries.push_back(std::move(entry));
    } catch (const DatabaseError& e) {
        reportError(ctx, e);
    }
}

int compareKeys(const SortKey& a, const SortKey& b, bool nullsFirst)
{
    // Two NULLs tie. Otherwise the answer is already the final order: with `nullsFirst`, a NULL on
    // the left gives -1 and one on the right gives 1.
    if (a.null || b.null) {
        if (a.null == b.null)
            return 0;
        return a.null == nullsFirst ? -1 : 1;
    }
    if (a.numeric && b.numeric)
        return Decimal::compare(a.number, b.number);
    return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
}

void listResult(sqlite3_context* ctx)
{
    ListState* state = stateOf<ListState>(ctx, false);
    if (!state || state->entries.empty())
        return sqlite3_result_null(ctx);
    // Pointers are sorted, not the entries, because listInverse relies on the entries staying in
    // arrival order and a window may ask for the result many times.
    std::vector<const ListEntry*> order;
    for (const ListEntry& e : state->entries)
        order.push_back(&e);
    // Stable, so rows with equal keys, or with no keys at all, are joined in arrival order.
    std::stable_sort(order.begin(), order.end(), [&](const ListEntry* a, const ListEntry* b) {
        for (std::size_t k = 0; k < a->keys.size() && k < state->descending.size(); ++k) {
            const bool nullsFirst = state->nullsFirst[k];
            int c = compareKeys(a->keys[k], b->keys[k], nullsFirst);
            // DESC reverses values only. The place of NULLs was settled by `nullsFirst`, and
            // negating it would send them to the wrong end.
            if (state->descending[k] && !(a->keys[k].null || b->keys[k].null))
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    QString text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            text += state->delimiter;
        text += order[i]->text;
    }
    resultValue(ctx, Value(text));
}

void listFinal(sqlite3_context* ctx)
{
    listResult(ctx);
    freeState<ListState>(ctx);
}

// Rows leave a sliding frame in the order they came.
void listInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ListState* state = stateOf<ListState>(ctx, false);
    // listStep stores no entry for a NULL, so a NULL leaving the frame must not remove one.
    // Otherwise the oldest entry is at the front.
    if (state && sqlite3_value_type(argv[0]) != SQLITE_NULL && !state->entries.empty())
        state->entries.erase(state->entries.begin());
}

// ---------------------------------------------------------------------------
// The single row of a scalar subquery

struct SingleState {
    std::int64_t rows = 0;
    Value value;
};

void singleStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    SingleState* state = stateOf<SingleState>(ctx, true);
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    // The count rises before the test, so the second row raises the error and `value` still holds
    // the first row's.
    if (++state->rows > 1) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    state->value = valueFromSqlite(argv[0]);
}

void singleFinal(sqlite3_context* ctx)
{
    SingleState* state = stateOf<SingleState>(ctx, false);
    // A subquery without rows yields NULL, as in Oracle; singleStep never ran, so there is usually
    // no state either.
    if (!state || state->rows == 0)
        sqlite3_result_null(ctx);
    else if (state->rows > 1)
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
    else
        resultValue(ctx, state->value);
    freeState<SingleState>(ctx);
}

void check(sqlite3* db, int rc)
{
    // sqlite3_errmsg describes the connection's latest call, so it must be read before anything
    // else uses `db`.
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

void registerAggregates(sqlite3* db, FunctionSession& session)
{
    // SUM and AVG share their step and inverse and differ only in how the state becomes a result;
    // with one argument they replace SQLite's own. An argument count of -1 accepts any number. The
    // two functions registered without a value and inverse callback work as plain aggregates, not
    // with OVER. No destructor is passed, so SQLite never frees the session.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(db, sqlite3_create_window_function(db, "SUM", 1, flags, &session, sumStep, sumFinal, sumResult,
                                             sumInverse, nullptr));
    check(db, sqlite3_create_window_function(db, "AVG", 1, flags, &session, sumStep, avgFinal, avgResult,
                                             sumInverse, nullptr));
    check(db, sqlite3_create_function_v2(db, "ORA_SUMCALC", -1, flags, &session, nullptr, sumCalcStep, sumFinal,
                                         nullptr));
    check(db, sqlite3_create_window_function(db, "ORA_LISTAGG", -1, flags, &session, listStep, listFinal,
                                             listResult, listInverse, nullptr));
    check(db, sqlite3_create_function_v2(db, "ORA_SINGLE", 1, flags, &session, nullptr, singleStep, singleFinal,
                                         nullptr));
}

} // namespace norva::db::sqlite
