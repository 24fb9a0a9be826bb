/*
 * Tunes glibc malloc so blocks under 32 MB come from the heap, where freed space can be reused.
 */
#include "process_memory.h"

#include <malloc.h>

namespace norva::host {

void keepFreedMemoryForDatasets()
{
    constexpr int kKeep = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeep);
    mallopt(M_MMAP_THRESHOLD, kKeep / 2);
}

} // namespace norva::host
