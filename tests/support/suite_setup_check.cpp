// Linked into every test program. When a suite's SetUpTestSuite fails,
// Google Test skips its cases, and a skipped case is what CTest reports as
// "not run" rather than failed: a fixture that cannot even start would pass
// unnoticed. This listener records a failure in each such case instead.

#include <gtest/gtest.h>

namespace {

class SuiteSetUpCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed())
            ADD_FAILURE() << "The set-up of " << test.test_suite_name()
                          << " failed (see above), so this case could not run";
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SuiteSetUpCheck);
    return true;
}();

} // namespace
