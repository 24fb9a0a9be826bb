/*
 * Checks how counted work reports its progress, using a reporter that records what it is told. A
 * ProgressScope installs the reporter for its lifetime, and a Progress created inside it announces
 * a caption and total, passes on some of its advance calls as steps, and reports the finish when
 * it is destroyed. The recorder must therefore be read after the work has ended. The cases cover
 * step spacing, unknown totals, exceptions, cancelling and nested scopes.
 */
#include "platform/db/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace norva::db;

namespace {

// Runs `rows` rows of work through a Progress; returns the rows done.
qint64 work(qint64 total, qint64 rows)
{
    // Destroyed on return, so the finish is already recorded when the caller looks.
    Progress progress(QStringLiteral("Trabalho"), total);
    qint64 done = 0;
    while (done < rows)
        progress.advance(++done);
    return done;
}

TEST(Progress, ReportsStartAFewHundredRisingStepsAndFinish)
{
    RecordingProgress reporter;
    ProgressScope scope(reporter);
    EXPECT_EQ(work(100000, 100000), 100000);

    ASSERT_EQ(reporter.captions.size(), 1u);
    EXPECT_EQ(reporter.captions[0], QStringLiteral("Trabalho"));
    EXPECT_EQ(reporter.totals[0], 100000);
    EXPECT_EQ(reporter.finished, 1);
    // Every half percent: cheap for the work, smooth for the bar.
    EXPECT_EQ(reporter.steps.size(), 200u);
    // 100000 rows in 200 steps is one every 500, so the first report comes at row 500.
    EXPECT_EQ(reporter.steps.front(), 500);
    EXPECT_EQ(reporter.steps.back(), 100000);
    EXPECT_TRUE(std::is_sorted(reporter.steps.begin(), reporter.steps.end()));
}

TEST(Progress, SmallAndUnknownTotalsStillReport)
{
    // For 1001 rows, 200 strides of 5 reach row 1000 and the last row adds one: 201. Without a
    // known total, 2500 rows give two steps and 999 give none.
    struct Case {
        qint64 total;
        qint64 rows;
        size_t steps;
    };
    // 1001 rows: a step every 5, and the last row although it ends no stride.
    for (const Case c : {Case{3, 3, 3}, Case{1001, 1001, 201}, Case{0, 2500, 2}, Case{-1, 999, 0}}) {
        RecordingProgress reporter;
        ProgressScope scope(reporter);
        work(c.total, c.rows);
        EXPECT_EQ(reporter.totals.at(0), std::max<qint64>(0, c.total)) << c.total;
        EXPECT_EQ(reporter.steps.size(), c.steps) << c.total;
        EXPECT_EQ(reporter.finished, 1) << c.total;
    }
}

TEST(Progress, FinishesWhenTheWorkThrows)
{
    RecordingProgress reporter;
    ProgressScope scope(reporter);
    EXPECT_THROW(
        {
            Progress progress(QStringLiteral("Trabalho"), 10);
            progress.advance(5);
            throw std::runtime_error("falha no meio");
        },
        std::runtime_error);
    // The step made before the throw is kept, and unwinding destroys the Progress, which reports
    // the finish.
    EXPECT_EQ(reporter.steps, std::vector<qint64>{5});
    EXPECT_EQ(reporter.finished, 1);
}

TEST(Progress, CancelStopsTheWorkAtTheNextReportAsASilentAbort)
{
    RecordingProgress reporter;
    reporter.cancelAt = 30000;
    ProgressScope scope(reporter);
    qint64 reached = 0;
    try {
        Progress progress(QStringLiteral("Trabalho"), 100000);
        for (qint64 done = 1; done <= 100000; ++done) {
            progress.advance(done);
            reached = done;
        }
        FAIL() << "the work ran to its end";
    } catch (const Abort&) {
        // Cancelled is a silent abort: handlers that pass over Abort show nothing.
    }
    // Row 30000 is a reported step: it is recorded, then advance throws before reached is
    // assigned, leaving 29999.
    EXPECT_EQ(reached, 29999);
    EXPECT_EQ(reporter.steps.back(), 30000);
    EXPECT_EQ(reporter.finished, 1);
}

TEST(Progress, WithoutAReporterNothingIsCalledAndScopesRestoreTheOuterOne)
{
    EXPECT_EQ(progressReporter(), nullptr);
    EXPECT_EQ(work(100000, 100000), 100000);

    RecordingProgress outer;
    RecordingProgress inner;
    {
        ProgressScope outerScope(outer);
        {
            ProgressScope innerScope(inner);
            work(10, 10);
        }
        EXPECT_EQ(progressReporter(), &outer);
        work(10, 10);
    }
    EXPECT_EQ(progressReporter(), nullptr);
    // One finish each: the inner work reached only the innermost reporter.
    EXPECT_EQ(inner.finished, 1);
    EXPECT_EQ(outer.finished, 1);
}

} // namespace
