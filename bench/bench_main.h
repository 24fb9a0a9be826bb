#pragma once

// The main() of every benchmark program: the process runs with the
// allocator settings the host uses (norva-host calls the same), then
// Google Benchmark as usual. Included by exactly one file of each program.

#include "host/process_memory.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    norva::host::keepFreedMemoryForDatasets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
