#include "Utils/Memory/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace Memory {

void AdviseHugePages(void* start, std::size_t bytes)
{
    const std::uintptr_t huge = kHugePageBytes;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (begin + bytes) & ~(huge - 1);
    if (!start || last <= first)
        return;
    // A refusal (no huge pages in this kernel) leaves ordinary pages.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace Memory
