// Token navigation: brackets and CASE ... END are matched on tokens, so a
// bracket or END inside a literal, a quoted identifier or a comment never
// counts; blanks and comments are skipped as one.

#include "platform/db/sql_tokens.h"

#include <gtest/gtest.h>

#include <string>

using namespace norva::db;

namespace {

// Index of the first token whose text is `text`.
std::size_t indexOf(const SqlTokens& tokens, const char* text)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].text == QLatin1String(text))
            return i;
    }
    ADD_FAILURE() << "no token " << text;
    return noToken;
}

// The text of tokens [first, last].
std::string span(const SqlTokens& tokens, std::size_t first, std::size_t last)
{
    const SqlTokens part(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                         tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return renderTokens(part).toStdString();
}

struct MatchCase {
    const char* sql;
    const char* opener; // the first token of this text opens the span
    const char* matched; // the span up to its closer; empty when it never closes
};

class MatchingBrackets : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingBrackets, FindTheCloserAndBackTheOpener)
{
    const MatchCase& c = GetParam();
    const SqlTokens tokens = tokenizeSql(QString::fromUtf8(c.sql));
    const std::size_t open = indexOf(tokens, c.opener);
    const bool isCase = tokens[open].isWord("CASE");
    const std::size_t close = isCase ? matchingEnd(tokens, open) : matchingClose(tokens, open, tokens.size());
    if (*c.matched == '\0') {
        EXPECT_EQ(close, noToken);
        return;
    }
    ASSERT_NE(close, noToken);
    EXPECT_EQ(span(tokens, open, close), c.matched);
    EXPECT_EQ(isCase ? matchingCase(tokens, close) : matchingOpen(tokens, close), open);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingBrackets,
    ::testing::Values(
        MatchCase{"f(a, (b), ')') + g(c)", "(", "(a, (b), ')')"},
        MatchCase{"x(\"p)q\" -- )\n, /* ) */ y) z", "(", "(\"p)q\" -- )\n, /* ) */ y)"},
        MatchCase{"((a) + b", "(", ""},
        MatchCase{"case when a then case b when 1 then 'END' end /* end */ end x", "case",
                  "case when a then case b when 1 then 'END' end /* end */ end"},
        MatchCase{"case when \"END\" = 1 then 2", "case", ""}));

TEST(SignificantTokens, SkipBlanksAndCommentsOfBothKinds)
{
    const SqlTokens tokens = tokenizeSql(QStringLiteral("a /* b */ -- c\n  d"));
    const std::size_t a = indexOf(tokens, "a");
    const std::size_t d = indexOf(tokens, "d");

    EXPECT_EQ(nextSignificant(tokens, a + 1, tokens.size()), d);
    EXPECT_EQ(previousSignificant(tokens, d), a);
    // Nothing significant in the range: the range's end, or noToken.
    EXPECT_EQ(nextSignificant(tokens, a + 1, d), d);
    EXPECT_EQ(nextSignificant(tokens, d + 1, tokens.size()), tokens.size());
    EXPECT_EQ(previousSignificant(tokens, a), noToken);
    EXPECT_EQ(previousSignificant(tokens, d, a + 1), noToken);
}

} // namespace
