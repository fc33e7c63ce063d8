// The store the map's tiles are made in: slots of one size, cut from blocks of
// 8 MB that ask for huge pages, so a map of a million tiles faults in a few
// dozen pages and makes no heap block per tile. A slot given back is taken
// again first. Blocks stay with the process, as freed heap memory would.
// One store for the process (CTile's), used on the main thread only.
#pragma once

#include <cstddef>

namespace Map {

class CTileBlocks
{
public:
    explicit CTileBlocks(std::size_t slotSize);
    CTileBlocks(const CTileBlocks&) = delete;
    CTileBlocks& operator=(const CTileBlocks&) = delete;

    // Throws std::bad_alloc when no block can be had.
    void* Take();
    void Give(void* slot);

private:
    struct SFree
    {
        SFree* next;
    };

    std::size_t mSlotSize;
    SFree* mFree = nullptr;
    char* mNext = nullptr;
    char* mEnd = nullptr;
};

}  // namespace Map
