// A query's text kept as lines: split at any line break, joined back with
// CR LF after every line, and the owner told of every change.

#include "platform/db/sql_lines.h"

#include <gtest/gtest.h>

using namespace norva::db;

namespace {

struct SplitCase {
    const char16_t* text;
    QStringList lines;
};

class SqlLinesSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SqlLinesSplit, SplitsAtEveryKindOfLineBreak)
{
    int changes = 0;
    SqlLines sql([&changes] { ++changes; });
    sql.setText(QString::fromUtf16(GetParam().text));
    EXPECT_EQ(sql.lines(), GetParam().lines);
    EXPECT_EQ(changes, 1);
    QString joined;
    for (const QString& line : GetParam().lines)
        joined += line + QStringLiteral("\r\n");
    EXPECT_EQ(sql.text(), joined);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlLinesSplit,
    ::testing::Values(SplitCase{u"SELECT 1 FROM DUAL", {QStringLiteral("SELECT 1 FROM DUAL")}},
                      SplitCase{u"", {}},
                      SplitCase{u"SELECT 1\r\nFROM DUAL\r\n", {QStringLiteral("SELECT 1"), QStringLiteral("FROM DUAL")}},
                      SplitCase{u"A\nB\rC", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
                      // An empty line between two breaks stays a line.
                      SplitCase{u"A\n\nB", {QStringLiteral("A"), QString(), QStringLiteral("B")}},
                      SplitCase{u"\r\n", {QString()}}));

TEST(SqlLines, JoinedTextFollowsEveryEdit)
{
    SqlLines sql([] {});
    sql.setText(QStringLiteral("SELECT *"));
    EXPECT_EQ(sql.text(), QStringLiteral("SELECT *\r\n"));
    sql.add(QStringLiteral("FROM T"));
    sql.insert(1, QStringLiteral("/* marker */"));
    EXPECT_EQ(sql.text(), QStringLiteral("SELECT *\r\n/* marker */\r\nFROM T\r\n"));
    sql.removeAt(0);
    sql.set(0, QStringLiteral("SELECT 1"));
    EXPECT_EQ(sql.text(), QStringLiteral("SELECT 1\r\nFROM T\r\n"));
}

} // namespace
