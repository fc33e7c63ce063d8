// Asks the kernel to back a large block with huge pages as it is first
// touched: one fault for 2 MB instead of one per 4 KB page. Only the whole
// huge pages inside the block are asked for; where the system gives none,
// nothing changes.
#pragma once

#include <cstddef>

namespace Memory {

constexpr std::size_t kHugePageBytes = 2u * 1024u * 1024u;

void AdviseHugePages(void* start, std::size_t bytes);

}  // namespace Memory
