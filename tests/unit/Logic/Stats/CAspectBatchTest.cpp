/*
 * Checks a table that keeps one float for each aspect, where an aspect is a single bit and its
 * slot follows from the position of that bit. Set() stores a value and raises mChanges only if it
 * differs from the one held, so comparing two counters tells whether a batch has changed since it
 * was copied. A flag beyond the last slot must end the program instead of writing outside the
 * table.
 */
#include "Logic/Stats/CAspectBatch.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CAspectBatch, StartsWithTheDefaults)
{
    CAspectBatch batch;
    // The count starts at 4, matching the four defaults that are not 0: speed, maximum HP, maximum
    // mana and mass.
    EXPECT_EQ(batch.mChanges, 4);
    for (int i = 1; i < Aspects::aspectCount; ++i) {
        // Slot i belongs to bit i - 1, because slot 0 is kept for noAspect.
        EAspect aspect = static_cast<EAspect>(1 << (i - 1));
        float expected = aspect == aSpeed ? 5.0f : aspect == aMaxHP || aspect == aMaxMana ? 100.0f
                                                                   : aspect == aMass      ? 1.0f
                                                                                          : 0.0f;
        EXPECT_EQ(batch[aspect], expected) << i;
    }
    EXPECT_EQ(batch[noAspect], 0.0f);
}

TEST(CAspectBatch, CountsOnlyChangingStores)
{
    CAspectBatch batch;
    batch.Set(aSpeed, 5.0f);
    EXPECT_EQ(batch.mChanges, 4);
    batch.Set(aSpeed, 6.0f);
    EXPECT_EQ(batch.mChanges, 5);
    EXPECT_EQ(batch[aSpeed], 6.0f);

    // A NaN is never equal to what is stored, nor is anything equal to it.
    batch.Set(aStrength, NAN);
    batch.Set(aStrength, NAN);
    // Both NaN stores count, taking 5 to 7, although the second changes nothing that can be seen.
    EXPECT_EQ(batch.mChanges, 7);
    batch.Set(aStrength, 1.0f);
    EXPECT_EQ(batch.mChanges, 8);

    CAspectBatch copy = batch;
    batch.Set(aLevel, 2.0f);
    EXPECT_LT(copy.mChanges, batch.mChanges);
}

TEST(CAspectBatch, SlotsFollowTheHighestBit)
{
    // The highest bit set decides and lower bits are ignored: 3 has bits 0 and 1 and lands in slot
    // 2, as 2 does, and 65537 lands in slot 17 with 65536. Zero and negative values give slot 0.
    const struct
    {
        int aspect;
        int index;
    } cases[] = {{0, 0}, {-4, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {4096, 13}, {65536, 17}, {65536 + 1, 17}};
    for (const auto& c : cases)
        EXPECT_EQ(CAspectBatch::Index(c.aspect), c.index) << c.aspect;

    CAspectBatch batch;
    batch.Set(static_cast<EAspect>(3), 7.0f);
    EXPECT_EQ(batch[aScale], 7.0f);
    batch.Set(noAspect, 9.0f);
    EXPECT_EQ(batch[noAspect], 9.0f);
    EXPECT_EQ(batch.mValues[0], 9.0f);
    for (int i = 1; i < Aspects::aspectCount; ++i)
        EXPECT_NE(batch.mValues[i], 9.0f) << i;
}

TEST(CAspectBatchDeathTest, AModifierFlagIsNoSlot)
{
    CAspectBatch batch;
    EXPECT_DEATH(batch.Set(static_cast<EAspect>(modifierInverse), 1.0f),
                 "\\(l>=0\\) && \\(l<Aspects::aspectCount\\), file src/Logic/Stats/CAspectBatch");
}

}  // namespace
