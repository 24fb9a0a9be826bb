// The Oracle cases table (support/oracle_cases.h) on the server engine: one
// database on the test cluster for the table, a session of its own per
// case. Skipped when no test cluster was started.

#include "support/oracle_cases.h"
#include "support/test_server.h"

#include <QSet>

#include <iostream>
#include <vector>

namespace {

using norva::test_support::OracleCase;
using norva::test_support::TestServerDatabase;

// Cases the server engine does not answer as Oracle yet, by their rule. A
// case here that fails is reported as skipped; one that passes fails, so
// the list only shrinks.
const std::vector<const char*> kKnownMissingOnServer = {};

bool isKnownMissing(const OracleCase& c)
{
    for (const char* rule : kKnownMissingOnServer) {
        if (qstrcmp(rule, c.rule) == 0)
            return true;
    }
    return false;
}

class ServerOracleCases : public ::testing::TestWithParam<OracleCase> {
protected:
    static void SetUpTestSuite()
    {
        if (norva::test_support::testServerUri().isEmpty())
            return;
        std::cout << "Oracle cases known missing on the server engine: " << kKnownMissingOnServer.size() << "\n";
        for (const char* rule : kKnownMissingOnServer)
            std::cout << "  - " << rule << "\n";
        database_ = std::make_unique<TestServerDatabase>();
        auto connection = database_->connect();
        connection->runNative("CREATE SCHEMA norva");
        for (const char* sql : norva::test_support::kOracleSchema)
            connection->execute(QString::fromUtf8(sql));
    }
    static void TearDownTestSuite() { database_.reset(); }

    void SetUp() override
    {
        if (!database_)
            GTEST_SKIP() << "NORVA_TEST_SERVER is not set: run the tests through ./test.sh";
    }

    static std::unique_ptr<TestServerDatabase> database_;
};

std::unique_ptr<TestServerDatabase> ServerOracleCases::database_;

TEST_P(ServerOracleCases, GiveOraclesAnswer)
{
    const OracleCase& c = GetParam();
    const QString answer = norva::test_support::runOracleCase(*database_->connect(), c);
    const bool right = norva::test_support::isOracleAnswer(c, answer);
    if (isKnownMissing(c)) {
        EXPECT_FALSE(right) << c.rule << ": now answered as Oracle; take it off the known-missing list";
        if (!right)
            GTEST_SKIP() << "known missing on the server: " << c.rule << "\n  got: " << answer.toStdString();
        return;
    }
    EXPECT_TRUE(right) << c.rule << "\n  expected: " << c.expected << "\n  got: " << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DecimalNumbers, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kDecimalNumbers));
INSTANTIATE_TEST_SUITE_P(DeclaredTypes, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kDeclaredTypes));
INSTANTIATE_TEST_SUITE_P(NullOrder, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kNullOrder));
INSTANTIATE_TEST_SUITE_P(Comparisons, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kComparisons));
INSTANTIATE_TEST_SUITE_P(Refusals, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kRefusals));
INSTANTIATE_TEST_SUITE_P(Functions, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kFunctions));
INSTANTIATE_TEST_SUITE_P(Formats, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kFormats));
INSTANTIATE_TEST_SUITE_P(Language, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kLanguage));
INSTANTIATE_TEST_SUITE_P(Unsupported, ServerOracleCases, ::testing::ValuesIn(norva::test_support::kUnsupported));

} // namespace
