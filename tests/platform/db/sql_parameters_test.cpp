/*
 * Runs SQL text through parseSqlParameters and tokenizeSql and compares what comes back with lists
 * written by hand. One table pairs valid texts with the parameter names expected, in order of
 * first appearance. The other pairs texts that end inside an open construct with a fragment of the
 * error they must raise.
 */
#include "platform/db/errors.h"
#include "platform/db/sql_tokenizer.h"

#include <gtest/gtest.h>

using namespace norva::db;

namespace {

struct ParamCase {
    const char* sql;
    QStringList expected;
};

class SqlParameters : public ::testing::TestWithParam<ParamCase> {};

TEST_P(SqlParameters, FindsOnlyRealParameters)
{
    const ParamCase& c = GetParam();
    EXPECT_EQ(parseSqlParameters(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

// A colon inside a literal, quoted identifier or comment starts no parameter, and neither does the
// := of an assignment. Repeats are matched without regard to case and keep their first spelling:
// :A, :OLD_A, :a gives A, OLD_A.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlParameters,
    ::testing::Values(
        ParamCase{"select * from t where a = :a and b = :B", {"a", "B"}},
        ParamCase{"select norva.pkg_erro.mensagem_erro(:1) mensagem from dual", {"1"}},
        ParamCase{"select ':x' from t where a = :y", {"y"}},
        ParamCase{"select 'it''s :x' from t where a = :y", {"y"}},
        ParamCase{"select \"odd:name\" from t where a = :y", {"y"}},
        ParamCase{"select a /* :hidden */ from t -- :gone\n where b = :shown", {"shown"}},
        ParamCase{"update t set a = :A, b = :OLD_A where c = :a", {"A", "OLD_A"}},
        ParamCase{"BEGIN x := 1; END;", {}},
        ParamCase{"select TO_CHAR(d, 'HH24:MI:SS') from t where k = :k", {"k"}},
        ParamCase{"select * from sys.user$ u where u.user# = :codigo_tipo_baixa", {"codigo_tipo_baixa"}}));

struct BadSql {
    const char* sql;
    const char* message;
};

class MalformedSql : public ::testing::TestWithParam<BadSql> {};

TEST_P(MalformedSql, IsRefusedWithAClearError)
{
    try {
        parseSqlParameters(QString::fromUtf8(GetParam().sql));
        // FAIL returns from the test without throwing, so the handler below sees only what the
        // parser threw.
        FAIL() << "accepted " << GetParam().sql;
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(GetParam().message))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedSql,
                         ::testing::Values(BadSql{"select 'open from dual", "string literal"},
                                           BadSql{"select 1 /* never closed from dual", "comment"},
                                           BadSql{"select \"open from dual", "quoted identifier"}));

TEST(SqlTokenizer, KeepsIdentifiersWithHashAndDollarWhole)
{
    // Dots and blanks are filtered out below, so a name split at # or $ would show up as a
    // different word list.
    const auto tokens = tokenizeSql(QStringLiteral("SYS.USER$ U.USER#"));
    QStringList words;
    for (const auto& t : tokens) {
        if (t.kind == SqlToken::Kind::Identifier)
            words << t.text;
    }
    EXPECT_EQ(words, (QStringList{"SYS", "USER$", "U", "USER#"}));
}

} // namespace
