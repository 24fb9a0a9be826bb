/*
 * Checks how database values turn into text, numbers and dates, and how a date packed into one
 * integer maps to the calendar. Two case tables drive the parameterized tests, one from value to
 * text and one from text to date; the plain tests cover comparison, parsing and refusals. Dates
 * are held to their written day and clock time, so a result must not shift with the local zone or
 * the spec of the QDateTime that came in. The packed-date test demands the same number from
 * calendar fields and from ISO text, and the same fields back.
 */
#include "platform/db/errors.h"
#include "platform/db/packed_date.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace norva::db;

namespace {

struct TextCase {
    Value value;
    const char* text;
};

class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueText, DefaultConversion)
{
    EXPECT_EQ(GetParam().value.toString(), QString::fromUtf8(GetParam().text));
}

// Null gives empty text, a whole float drops its fraction (12.0 is "12"), and a time of midnight
// is left off the date, while 9:05:07 is padded to two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueText,
    ::testing::Values(TextCase{Value(), ""},
                      TextCase{Value(12.0), "12"},
                      TextCase{Value(std::int64_t{1234567890123}), "1234567890123"},
                      TextCase{Value(12.5), "12.5"},
                      TextCase{Value(0.1), "0.1"},
                      TextCase{Value(-3.0), "-3"},
                      TextCase{Value(QStringLiteral("Agropecuária")), "Agropecuária"},
                      TextCase{Value(QDateTime(QDate(2024, 3, 14), QTime(0, 0))), "14/03/2024"},
                      TextCase{Value(QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7))), "14/03/2024 09:05:07"}));

TEST(Value, NumbersCompareAcrossIntegerAndFloat)
{
    // Numbers are equal by amount, whatever their kind; the text "12" is not a number here, and
    // null equals null, unlike in SQL.
    EXPECT_EQ(Value(12), Value(12.0));
    EXPECT_NE(Value(12), Value(12.5));
    EXPECT_NE(Value(12), Value(QStringLiteral("12")));
    EXPECT_EQ(Value(), Value());
}

TEST(Value, TextConversionsReadNumbersAndDates)
{
    EXPECT_DOUBLE_EQ(Value(QStringLiteral(" 12.5 ")).toDouble(), 12.5);
    // Slashed dates are read day first, so this is 5 March, and single digits will do.
    EXPECT_EQ(Value(QStringLiteral("5/3/2024")).toDateTime(), zonelessDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(Value(QStringLiteral("2024-03-05 10:11:12")).toDateTime(),
              zonelessDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_THROW(Value(QStringLiteral("abc")).toDouble(), DatabaseError);
    // An impossible day throws; it does not roll over into March.
    EXPECT_THROW(Value(QStringLiteral("31/02/2024")).toDateTime(), DatabaseError);
}

// Dates are a calendar date and a clock time, nothing more: every day and
// time of day exists, also in the hour a daylight-saving change skips in
// the local zone (the tests run with TZ=America/Sao_Paulo, whose old
// daylight-saving days began at midnight: 2018-11-04 00:00 to 00:59 does
// not exist there).
struct DateTextCase {
    const char* text;
    QDate date;
    QTime time;
};

class DateText : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(DateText, ReadsAsWrittenWithoutAZone)
{
    const DateTextCase& c = GetParam();
    const QDateTime read = Value(QString::fromUtf8(c.text)).toDateTime();
    ASSERT_TRUE(read.isValid()) << c.text;
    EXPECT_EQ(read.date(), c.date) << c.text;
    EXPECT_EQ(read.time(), c.time) << c.text;
    // UTC has no skipped hours, which is what keeps 00:30 on 2018-11-04 a valid reading.
    EXPECT_EQ(read.timeSpec(), Qt::UTC) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateText,
    ::testing::Values(DateTextCase{"04/11/2018", QDate(2018, 11, 4), QTime(0, 0)},
                      DateTextCase{"04/11/2018 00:30:00", QDate(2018, 11, 4), QTime(0, 30)},
                      DateTextCase{"4/11/2018 0:59", QDate(2018, 11, 4), QTime(0, 59)},
                      DateTextCase{"2018-11-04 00:30:00", QDate(2018, 11, 4), QTime(0, 30)},
                      DateTextCase{"2018-11-04T00:15:00", QDate(2018, 11, 4), QTime(0, 15)},
                      DateTextCase{"2018-11-04", QDate(2018, 11, 4), QTime(0, 0)},
                      DateTextCase{"15/10/2017 00:00:01", QDate(2017, 10, 15), QTime(0, 0, 1)},
                      DateTextCase{"29/02/2024 23:59:59", QDate(2024, 2, 29), QTime(23, 59, 59)}));

TEST(Value, DatesKeepTheirReadingWhateverTheSpec)
{
    const QDate day(2018, 11, 4);
    const QTime time(1, 30);
    const Value local(QDateTime(day, time));
    const Value utc(QDateTime(day, time, Qt::UTC));
    // As an instant this is 03:30 UTC, yet it must equal the UTC value, because only the reading
    // 01:30 counts.
    const Value offset(QDateTime(day, time, Qt::OffsetFromUTC, -7200));
    EXPECT_EQ(local, utc);
    EXPECT_EQ(offset, utc);
    EXPECT_EQ(offset.dateTime().date(), day);
    EXPECT_EQ(offset.dateTime().time(), time);
    EXPECT_NE(Value(QDateTime(day, QTime(1, 31), Qt::UTC)), utc);
    EXPECT_EQ(offset.toString(), QStringLiteral("04/11/2018 01:30:00"));
    // An invalid QDateTime keeps its date kind and does not turn into null.
    EXPECT_TRUE(Value(QDateTime()).isDateTime());
    EXPECT_FALSE(Value(QDateTime()).dateTime().isValid());
}

TEST(PackedDate, RoundTripsEveryDayAndRefusesImpossibleOnes)
{
    // The range spans 1900 and 2100, which are not leap years, 2000, which is, and days on both
    // sides of 1970.
    for (QDate d(1899, 12, 25); d <= QDate(2101, 1, 5); d = d.addDays(1)) {
        // A late hour matters before 1970: the packed number is negative there, and a division
        // rounding toward zero would land on the wrong day.
        const std::int64_t packed = packDate(d.year(), d.month(), d.day(), 23, 59, 58);
        const QDateTime back = unpackDate(packed);
        ASSERT_EQ(back.date(), d);
        ASSERT_EQ(back.time(), QTime(23, 59, 58));
        const QByteArray iso = d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 23:59:58";
        ASSERT_EQ(packIsoDate(iso.constData(), static_cast<std::size_t>(iso.size()), false), packed);
    }
    EXPECT_EQ(packDate(1970, 1, 1), 0);
    // The packed unit is one second: 24 * 3600 = 86400 a day.
    EXPECT_EQ(packDate(2018, 11, 4) - packDate(2018, 11, 3), 86400);
    // Each text breaks one rule: day, month, hour, minute, second, separator or digit. The T that
    // Value's own conversion reads is refused here.
    const char* const invalid[] = {"2024-02-30 00:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                                   "2024-01-01 24:00:00", "2024-01-01 10:60:00", "2024-01-01 10:00:60",
                                   "2024-01-01T10:00:00", "2024/01/01 10:00:00", "2024-01-0a 10:00:00"};
    for (const char* text : invalid)
        EXPECT_FALSE(packIsoDate(text, std::strlen(text), true)) << text;
    // The last argument says whether a date without a time is accepted; it then counts as
    // midnight.
    EXPECT_FALSE(packIsoDate("2024-01-01", 10, false));
    EXPECT_EQ(packIsoDate("2024-01-01", 10, true), packDate(2024, 1, 1));
}

} // namespace
