#include "Utils/Memory/CSlotBlocks.h"

#include "Utils/Memory/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace Memory {

namespace {
const std::size_t kBlockBytes = 4 * kHugePageBytes;

// GCC names the sanitizer with a macro, Clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapSlots = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapSlots = true;
#else
constexpr bool kHeapSlots = false;
#endif
#else
constexpr bool kHeapSlots = false;
#endif
}  // namespace

bool CSlotBlocks::EachSlotFromTheHeap()
{
    return kHeapSlots;
}

CSlotBlocks::CSlotBlocks(std::size_t slotSize)
    : mSlotSize((std::max(slotSize, sizeof(SFree)) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1))
{
}

CSlotBlocks::~CSlotBlocks()
{
    for (void* slot : mHeapSlots)
        ::operator delete(slot);
    for (void* mapping : mMappings)
        munmap(mapping, kBlockBytes + kHugePageBytes);
}

void* CSlotBlocks::Take()
{
    if (kHeapSlots) {
        void* slot = ::operator new(mSlotSize);
        mHeapSlots.insert(slot);
        return slot;
    }
    if (mFree) {
        SFree* slot = mFree;
        mFree = slot->next;
        return slot;
    }
    if (mNext == mEnd) {
        // One huge page more, so the block can start on a huge page; the spare part is never touched.
        void* mapped =
            mmap(nullptr, kBlockBytes + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        mMappings.push_back(mapped);
        const std::uintptr_t huge = kHugePageBytes;
        const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(mapped) + huge - 1) & ~(huge - 1);
        char* block = reinterpret_cast<char*>(start);
        Memory::AdviseHugePages(block, kBlockBytes);
        mNext = block;
        mEnd = mNext + kBlockBytes / mSlotSize * mSlotSize;
    }
    void* slot = mNext;
    mNext += mSlotSize;
    return slot;
}

void CSlotBlocks::Give(void* slot)
{
    if (!slot)
        return;
    if (kHeapSlots) {
        // A slot given back twice reaches the heap twice, which reports it.
        mHeapSlots.erase(slot);
        ::operator delete(slot);
        return;
    }
    SFree* free = static_cast<SFree*>(slot);
    free->next = mFree;
    mFree = free;
}

}  // namespace Memory
