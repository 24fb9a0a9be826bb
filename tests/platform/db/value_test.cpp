#include "platform/db/errors.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Value(12), Value(12.0));
    EXPECT_NE(Value(12), Value(12.5));
    EXPECT_NE(Value(12), Value(QStringLiteral("12")));
    EXPECT_EQ(Value(), Value());
}

TEST(Value, TextConversionsReadNumbersAndDates)
{
    EXPECT_DOUBLE_EQ(Value(QStringLiteral(" 12.5 ")).toDouble(), 12.5);
    EXPECT_EQ(Value(QStringLiteral("5/3/2024")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(Value(QStringLiteral("2024-03-05 10:11:12")).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_THROW(Value(QStringLiteral("abc")).toDouble(), DatabaseError);
    EXPECT_THROW(Value(QStringLiteral("31/02/2024")).toDateTime(), DatabaseError);
}

} // namespace
