#include "Utils/Memory/CSlotBlocks.h"

#include "Map/CTile.h"
#include "Map/CWalkRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

// More slots than one block holds: each is aligned, none overlaps another,
// and a slot given back is the next one taken (from the store's blocks; the
// sanitizer build's heap slots come back when the heap says).
TEST(SlotBlocksTest, SlotsAreAlignedApartAndReused)
{
    Memory::CSlotBlocks store(40);
    std::vector<char*> slots;
    for (int i = 0; i < 200000; ++i) {
        char* slot = static_cast<char*>(store.Take());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(std::max_align_t), 0u);
        std::memset(slot, i & 0xff, 40);
        slots.push_back(slot);
    }
    std::set<char*> ordered(slots.begin(), slots.end());
    ASSERT_EQ(ordered.size(), slots.size());
    for (auto at = ordered.begin(), next = std::next(at); next != ordered.end(); ++at, ++next)
        EXPECT_GE(*next - *at, 40);
    for (int i = 0; i < 200000; i += 997)
        EXPECT_EQ(slots[i][39], static_cast<char>(i & 0xff));
    if (Memory::CSlotBlocks::EachSlotFromTheHeap())
        return;
    store.Give(slots[7]);
    store.Give(slots[3]);
    EXPECT_EQ(store.Take(), slots[3]);
    EXPECT_EQ(store.Take(), slots[7]);
}

// Present only where AddressSanitizer's run-time is linked in: the sanitized
// test program builds its tests without it, the library with it.
extern "C" int __asan_address_is_poisoned(void const volatile* address) __attribute__((weak));

bool UnderAddressSanitizer()
{
    return __asan_address_is_poisoned != nullptr;
}

// The pointer as it was before the object went, out of the compiler's sight.
template <typename T>
T* Deleted(T* object)
{
    T* volatile kept = object;
    delete object;
    return kept;
}

// Under the sanitizer a tile or a walk region used after its delete is
// reported as freed heap memory is: a store that handed the slot out again
// would hide it from CI's sanitized runs.
TEST(SlotBlocksDeathTest, UnderTheSanitizerAUseAfterDeleteIsReported)
{
    if (!UnderAddressSanitizer())
        GTEST_SKIP() << "only the sanitizer reports a use after free";
    const struct
    {
        const char* what;
        void (*use)();
    } rows[] = {
        {"tile", [] { Deleted(new Map::CTile("grass"))->SetVisible(false); }},
        {"walk region", [] { static_cast<void>(Deleted(new CWalkRegion(5))->ToString()); }},
    };
    for (const auto& row : rows)
        EXPECT_DEATH(row.use(), "AddressSanitizer: heap-use-after-free") << row.what;
}

}  // namespace
