// A store of slots of one size, cut from blocks of 8 MB that ask for huge
// pages: what a large map makes a million of (its tiles, its walk regions)
// faults in a few dozen pages and makes no heap block each. A slot given back
// is taken again first. The blocks go with the store; each class keeps one
// store for the whole process (freed slots stay with it, as freed heap memory
// would), used on the main thread. Built under AddressSanitizer, each slot
// is a heap block of its own instead, so a slot used after it was given back
// is reported as any freed memory is.
#pragma once

#include <cstddef>
#include <unordered_set>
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
    // True when the slots come from the heap one by one (the sanitizer build).
    static bool EachSlotFromTheHeap();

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
    // The heap slots not given back yet, which go with the store as blocks do.
    std::unordered_set<void*> mHeapSlots;
};

}  // namespace Memory
