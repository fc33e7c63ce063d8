#include "Utils/Memory/CSlotBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

// More slots than one block holds: each is aligned, none overlaps another,
// and a slot given back is the next one taken.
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
    store.Give(slots[7]);
    store.Give(slots[3]);
    EXPECT_EQ(store.Take(), slots[3]);
    EXPECT_EQ(store.Take(), slots[7]);
}

}  // namespace
