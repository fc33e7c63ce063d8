// A store of slots of one size, cut from blocks of 8 MB that ask for huge
// pages: what a large map makes a million of (its tiles, its walk regions)
// faults in a few dozen pages and makes no heap block each. A slot given back
// is taken again first. The blocks go with the store; each class keeps one
// store for the whole process (freed slots stay with it, as freed heap memory
// would), used on the main thread.
#pragma once

#include <cstddef>
#include <vector>

namespace Memory {

class CSlotBlocks
{
public:
    explicit CSlotBlocks(std::size_t slotSize);
    ~CSlotBlocks();
    CSlotBlocks(const CSlotBlocks&) = delete;
    CSlotBlocks& operator=(const CSlotBlocks&) = delete;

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
    std::vector<void*> mMappings;
};

}  // namespace Memory
