#pragma once

// Allocator settings for a process that opens large queries. A query keeps
// its rows in memory, and closing a large one frees tens of megabytes at
// once: glibc hands that back to the kernel at every close, and the next
// open takes every page fault again. Keeping up to 64 MB of freed memory in
// the process avoids the churn. The host calls this once at start; the
// benchmarks do the same, so they measure what the host does.

namespace norva::host {

void keepFreedMemoryForDatasets();

} // namespace norva::host
