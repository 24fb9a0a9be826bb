#pragma once

// The main() of every benchmark program: the process runs with the
// allocator settings the host uses (norva-host calls the same), then
// Google Benchmark as usual. Included by exactly one file of each program.
//
// The including file defines, before the include, its comparisons as
//   const char* const kRatios[][3] = {{name, measured, baseline}, ...};
// after the run, one line per comparison says how many times the
// baseline's time per iteration the measured benchmark took:
//   ratio <name>: <x.xx>
// Times are CPU times, so other work on the machine disturbs them less;
// a benchmark marked UseRealTime() (work done by a server, which the
// client's CPU time does not see) counts its wall-clock time instead. With
// repetitions the fastest repetition of each counts.

#include "host/operations/process_memory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace norva::bench {

// The console reporter, keeping each benchmark's CPU time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            std::string name = run.benchmark_name();
            const std::string realTime = "/real_time";
            const bool wallClock = name.size() > realTime.size()
                && name.compare(name.size() - realTime.size(), realTime.size(), realTime) == 0;
            if (wallClock)
                name.resize(name.size() - realTime.size());
            const double seconds = wallClock ? run.real_accumulated_time : run.cpu_accumulated_time;
            const double perIteration = seconds / static_cast<double>(run.iterations);
            const auto found = seconds_.find(name);
            if (found == seconds_.end() || perIteration < found->second)
                seconds_[name] = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        for (const auto& ratio : kRatios) {
            const auto measured = seconds_.find(ratio[1]);
            const auto baseline = seconds_.find(ratio[2]);
            if (measured == seconds_.end() || baseline == seconds_.end() || baseline->second <= 0)
                continue;
            std::printf("ratio %s: %.2f\n", ratio[0], measured->second / baseline->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace norva::bench

int main(int argc, char** argv)
{
    norva::host::keepFreedMemoryForDatasets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    norva::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
