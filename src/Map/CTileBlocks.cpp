/*
 * Hands out slots of one size. Take first pops the list of returned slots, whose links lie inside
 * the free slots themselves, then steps mNext through the current block, and maps a new block once
 * that one is used up.
 */
#include "Map/CTileBlocks.h"

#include "Utils/Memory/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace Map {

namespace {
const std::size_t kBlockBytes = 8u * 1024u * 1024u;
const std::uintptr_t kHugePage = 2u * 1024u * 1024u;
}  // namespace

// Rounding up keeps every slot aligned for any ordinary type: with an alignment of 16, a size of
// 40 becomes 48.
CTileBlocks::CTileBlocks(std::size_t slotSize)
    : mSlotSize((std::max(slotSize, sizeof(SFree)) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1))
{
}

void* CTileBlocks::Take()
{
    if (mFree) {
        SFree* slot = mFree;
        mFree = slot->next;
        return slot;
    }
    if (mNext == mEnd) {
        // One huge page more, so the block can start on a huge page; the spare part is never touched.
        void* mapped =
            mmap(nullptr, kBlockBytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(mapped) + kHugePage - 1) & ~(kHugePage - 1);
        char* block = reinterpret_cast<char*>(start);
        Memory::AdviseHugePages(block, kBlockBytes);
        mNext = block;
        // Rounded down to whole slots so mNext meets mEnd exactly: 48-byte slots give 174762 of
        // them and leave 32 bytes unused.
        mEnd = mNext + kBlockBytes / mSlotSize * mSlotSize;
    }
    void* slot = mNext;
    mNext += mSlotSize;
    return slot;
}

void CTileBlocks::Give(void* slot)
{
    if (!slot)
        return;
    SFree* free = static_cast<SFree*>(slot);
    free->next = mFree;
    mFree = free;
}

}  // namespace Map
