// The stored columns of the record store: values kept in the engine's
// types, decoded on read exactly as they came in, whatever the mix of kinds
// in one column and however large the texts.

#include "platform/db/packed_date.h"
#include "platform/db/stored_column.h"

#include <gtest/gtest.h>

#include <string>

using namespace norva::db;

namespace {

Cell integerCell(std::int64_t v)
{
    Cell c;
    c.kind = Cell::Kind::Integer;
    c.integer = v;
    return c;
}

Cell realCell(double v)
{
    Cell c;
    c.kind = Cell::Kind::Real;
    c.real = v;
    return c;
}

Cell bytesCell(Cell::Kind kind, const std::string& bytes)
{
    Cell c;
    c.kind = kind;
    c.bytes = bytes.data();
    c.size = bytes.size();
    return c;
}

Cell dateCell(std::int64_t packed)
{
    Cell c;
    c.kind = Cell::Kind::Date;
    c.integer = packed;
    return c;
}

// Row r of the test column: every kind in turn, some texts larger than a
// byte block, some empty.
std::string textOf(int row)
{
    if (row % 500 == 8)
        return std::string();
    return row % 1000 == 2 ? std::string(300000, 'x') : "Agropecuária " + std::to_string(row);
}

const std::string kBlob("\x00\x01\xff", 3);

void appendRow(StoredColumn& column, int row)
{
    switch (row % 6) {
    case 0:
        column.append(integerCell(std::int64_t{row} * 1000003 - 9000000000));
        return;
    case 1:
        column.append(realCell(row / 7.0));
        return;
    case 2: {
        const std::string text = textOf(row); // gone once appended: the column keeps a copy
        column.append(bytesCell(Cell::Kind::Text, text));
        return;
    }
    case 3:
        column.append(dateCell(packDate(2018, 11, 4, row % 24, row % 60, 0)));
        return;
    case 4:
        column.append(bytesCell(Cell::Kind::Blob, kBlob));
        return;
    default:
        column.append(Cell());
    }
}

void expectRow(const StoredColumn& column, int row)
{
    const Value v = column.value(static_cast<std::size_t>(row));
    switch (row % 6) {
    case 0:
        ASSERT_EQ(v.toInt64(), std::int64_t{row} * 1000003 - 9000000000) << row;
        ASSERT_EQ(v.kind(), Value::Kind::Integer) << row;
        return;
    case 1:
        ASSERT_EQ(v.toDouble(), row / 7.0) << row;
        ASSERT_EQ(v.kind(), Value::Kind::Float) << row;
        return;
    case 2:
        ASSERT_TRUE(v.isText()) << row;
        ASSERT_EQ(v.text().toStdString(), textOf(row)) << row;
        return;
    case 3:
        ASSERT_TRUE(v.isDateTime()) << row;
        ASSERT_EQ(v.dateTime().date(), QDate(2018, 11, 4)) << row;
        ASSERT_EQ(v.dateTime().time(), QTime(row % 24, row % 60)) << row;
        return;
    case 4:
        ASSERT_TRUE(v.isBlob()) << row;
        ASSERT_EQ(v.bytes(), QByteArray(kBlob.data(), 3)) << row;
        return;
    default:
        ASSERT_TRUE(v.isNull()) << row;
    }
}

TEST(StoredColumn, KeepsEveryKindAndSizeAsItCame)
{
    constexpr int rows = 20000;
    StoredColumn column;
    for (int row = 0; row < rows; ++row)
        appendRow(column, row);
    ASSERT_EQ(column.size(), std::size_t{rows});
    EXPECT_EQ(column.firstKind(), Cell::Kind::Integer);
    for (int row = 0; row < rows; ++row)
        expectRow(column, row);
}

TEST(StoredColumn, FirstKindSkipsNulls)
{
    StoredColumn column;
    column.append(Cell());
    EXPECT_EQ(column.firstKind(), Cell::Kind::Null);
    column.append(dateCell(0));
    column.append(integerCell(1));
    EXPECT_EQ(column.firstKind(), Cell::Kind::Date);
}

} // namespace
