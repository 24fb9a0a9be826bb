// The Oracle cases table (support/oracle_cases.h) on the embedded engine.

#include "engine_fixture.h"

#include "support/oracle_cases.h"

namespace norva::db::sqlite::test {
namespace {

using test_support::OracleCase;

// Runs the shared tables of Oracle cases against the embedded engine, one test per case. The
// suite's setup creates the tables in a temporary folder, then each case opens its own connection
// to that folder, gets its answer from runOracleCase and has isOracleAnswer judge it.
class OracleCases : public ::testing::TestWithParam<OracleCase> {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // A local connection, gone when the setup returns; the tables stay in the folder for the
        // sessions opened later.
        auto connection = SqliteConnection::open(dir_->path(), QStringLiteral("norva"), kSchemas);
        for (const char* sql : test_support::kOracleSchema)
            connection->execute(QString::fromUtf8(sql));
    }
    static void TearDownTestSuite() { dir_.reset(); }

    // A session of its own per case: its language settings are fresh.
    static std::unique_ptr<Connection> session()
    {
        return SqliteConnection::open(dir_->path(), QStringLiteral("norva"), kSchemas);
    }

    static std::unique_ptr<QTemporaryDir> dir_;
};

std::unique_ptr<QTemporaryDir> OracleCases::dir_;

TEST_P(OracleCases, GiveOraclesAnswer)
{
    const OracleCase& c = GetParam();
    // The temporary session lives until the end of this statement, so it outlasts the run and is
    // closed before the answer is judged.
    const QString answer = test_support::runOracleCase(*session(), c);
    EXPECT_TRUE(test_support::isOracleAnswer(c, answer))
        << c.rule << "\n  expected: " << c.expected << "\n  got: " << answer.toStdString();
}

// Each of these lines makes a separate suite, so each table of cases starts from a new folder with
// a newly created schema.
INSTANTIATE_TEST_SUITE_P(DecimalNumbers, OracleCases, ::testing::ValuesIn(test_support::kDecimalNumbers));
INSTANTIATE_TEST_SUITE_P(DeclaredTypes, OracleCases, ::testing::ValuesIn(test_support::kDeclaredTypes));
INSTANTIATE_TEST_SUITE_P(NullOrder, OracleCases, ::testing::ValuesIn(test_support::kNullOrder));
INSTANTIATE_TEST_SUITE_P(Comparisons, OracleCases, ::testing::ValuesIn(test_support::kComparisons));
INSTANTIATE_TEST_SUITE_P(Refusals, OracleCases, ::testing::ValuesIn(test_support::kRefusals));
INSTANTIATE_TEST_SUITE_P(Functions, OracleCases, ::testing::ValuesIn(test_support::kFunctions));
INSTANTIATE_TEST_SUITE_P(Formats, OracleCases, ::testing::ValuesIn(test_support::kFormats));
INSTANTIATE_TEST_SUITE_P(Language, OracleCases, ::testing::ValuesIn(test_support::kLanguage));
INSTANTIATE_TEST_SUITE_P(Unsupported, OracleCases, ::testing::ValuesIn(test_support::kUnsupported));

} // namespace
} // namespace norva::db::sqlite::test
