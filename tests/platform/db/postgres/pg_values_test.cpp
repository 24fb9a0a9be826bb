// The server's text forms read back into the kinds the embedded engine
// gives: results built by hand with libpq, no server.

#include "platform/db/packed_date.h"
#include "platform/db/postgres/pg_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

using norva::db::Cell;
namespace type_oid = norva::db::postgres::type_oid;

struct Result {
    PGresult* result;

    Result(Oid type, const char* text)
    {
        result = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
        PGresAttDesc column{};
        column.name = const_cast<char*>("c");
        column.typid = type;
        column.typlen = -1;
        column.atttypmod = -1;
        PQsetResultAttrs(result, 1, &column);
        if (text)
            PQsetvalue(result, 0, 0, const_cast<char*>(text), static_cast<int>(std::strlen(text)));
        else
            PQsetvalue(result, 0, 0, nullptr, -1);
    }
    ~Result() { PQclear(result); }
};

struct NumberCase {
    const char* text;
    Cell::Kind kind;
    std::int64_t integer;
    double real;
    const char* decimal;
};

class PgNumberCells : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PgNumberCells, ReadInTheNarrowestExactKind)
{
    // A process whose locale writes decimals with a comma must still read
    // the server's point (where the machine has such a locale).
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    const NumberCase& c = GetParam();
    Result r(type_oid::numeric, c.text);
    Cell cell;
    std::string scratch;
    norva::db::IsoDateReader dates;
    norva::db::postgres::pgCell(r.result, 0, 0, &cell, &scratch, dates);
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(cell.kind, c.kind) << c.text;
    switch (c.kind) {
    case Cell::Kind::Integer:
        EXPECT_EQ(cell.integer, c.integer);
        break;
    case Cell::Kind::Real:
        EXPECT_EQ(cell.real, c.real);
        break;
    case Cell::Kind::Decimal:
        EXPECT_EQ(std::string(cell.bytes, cell.size), c.decimal);
        break;
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PgNumberCells,
    ::testing::Values(
        NumberCase{"42", Cell::Kind::Integer, 42, 0, nullptr},
        NumberCase{"-7", Cell::Kind::Integer, -7, 0, nullptr},
        // NUMBER(12,2) prints its scale: a whole value is still an integer.
        NumberCase{"125000.00", Cell::Kind::Integer, 125000, 0, nullptr},
        NumberCase{"0.29", Cell::Kind::Real, 0, 0.29, nullptr},
        NumberCase{"-0.50", Cell::Kind::Real, 0, -0.5, nullptr},
        NumberCase{"1234567890123.45", Cell::Kind::Real, 0, 1234567890123.45, nullptr},
        NumberCase{"999999999999999999", Cell::Kind::Integer, 999999999999999999, 0, nullptr},
        // Beyond 64 bits, or more digits than a double keeps: exact text.
        NumberCase{"12345678901234567890", Cell::Kind::Decimal, 0, 0, "12345678901234567890"},
        NumberCase{"0.33333333333333333333", Cell::Kind::Decimal, 0, 0, "0.33333333333333333333"}));

TEST(PgCells, DatesAreTheWallClockReading)
{
    // 2018-11-04 00:00 did not exist on São Paulo's clocks; the reading
    // is kept as it is.
    // The same day again with another time: the day remembered by the
    // reader, the time read afresh.
    Result timestamp(type_oid::timestamp, "2018-11-04 00:00:00");
    Result later(type_oid::timestamp, "2018-11-04 13:05:09");
    Result date(type_oid::date, "2024-02-29");
    Cell cell;
    std::string scratch;
    norva::db::IsoDateReader dates;
    norva::db::postgres::pgCell(timestamp.result, 0, 0, &cell, &scratch, dates);
    ASSERT_EQ(cell.kind, Cell::Kind::Date);
    EXPECT_EQ(cell.integer, norva::db::packDate(2018, 11, 4));
    norva::db::postgres::pgCell(later.result, 0, 0, &cell, &scratch, dates);
    ASSERT_EQ(cell.kind, Cell::Kind::Date);
    EXPECT_EQ(cell.integer, norva::db::packDate(2018, 11, 4, 13, 5, 9));
    norva::db::postgres::pgCell(date.result, 0, 0, &cell, &scratch, dates);
    ASSERT_EQ(cell.kind, Cell::Kind::Date);
    EXPECT_EQ(cell.integer, norva::db::packDate(2024, 2, 29));
}

TEST(PgCells, EmptyTextAndNullAreNull)
{
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        Result r(type_oid::varchar, text);
        Cell cell;
        std::string scratch;
        norva::db::IsoDateReader dates;
        norva::db::postgres::pgCell(r.result, 0, 0, &cell, &scratch, dates);
        EXPECT_EQ(cell.kind, Cell::Kind::Null);
    }
}

} // namespace
