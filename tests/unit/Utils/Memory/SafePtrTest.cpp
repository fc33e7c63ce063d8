/*
 * Checks pointers that turn null by themselves when their target is destroyed. A target keeps the
 * pointers aimed at it in a ring, so each copy, assignment or destruction of a pointer has to
 * leave that ring intact. The tests vary the order in which pointers and targets come and go, then
 * compare what the pointers read.
 */
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/CSafePtrable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Memory::CSafePtr;

class Target : public Memory::CSafePtrable<Target>
{
};

// Taking and returning the pointer by value creates short-lived pointers that must join and leave
// the ring cleanly.
CSafePtr<Target> PassThrough(CSafePtr<Target> pointer)
{
    return pointer;
}

TEST(SafePtrTest, EveryPointerReadsNullOnceTheTargetDies)
{
    Target* target = new Target();
    CSafePtr<Target> made(target);
    CSafePtr<Target> copied(made);
    CSafePtr<Target> assigned;
    assigned = made;
    CSafePtr<Target> returned = PassThrough(made);
    // Growing the vector copies and destroys pointers while they are in the ring.
    std::vector<CSafePtr<Target>> many;
    for (int i = 0; i < 10; ++i)
        many.push_back(target);

    delete target;
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(nullptr, copied);
    EXPECT_EQ(nullptr, assigned);
    EXPECT_EQ(nullptr, returned);
    for (const CSafePtr<Target>& pointer : many)
        EXPECT_EQ(nullptr, pointer);

    // Cleared pointers can still be copied and reassigned.
    CSafePtr<Target> copyOfCleared(made);
    EXPECT_EQ(nullptr, copyOfCleared);
    Target other;
    made = &other;
    EXPECT_EQ(&other, made);
}

TEST(SafePtrTest, ReassignedPointerFollowsOnlyItsNewTarget)
{
    Target* first = new Target();
    Target* second = new Target();
    CSafePtr<Target> pointer(first);
    // The pointer has to leave first's ring here; otherwise deleting first would clear it although
    // it now follows second.
    pointer = second;
    delete first;
    EXPECT_EQ(second, pointer);
    delete second;
    EXPECT_EQ(nullptr, pointer);
}

TEST(SafePtrTest, PointersGoneBeforeTheTargetLeaveTheRingWhole)
{
    Target* target = new Target();
    {
        CSafePtr<Target> first(target);
        CSafePtr<Target> second(target);
    }
    CSafePtr<Target> survivor(target);
    {
        // This pointer leaves while survivor is still linked; a badly closed ring would keep the
        // target's destructor from reaching survivor.
        CSafePtr<Target> shortLived(target);
    }
    delete target;
    EXPECT_EQ(nullptr, survivor);
}

TEST(SafePtrTest, CopiedTargetKeepsNoneOfTheOriginalsPointers)
{
    Target original;
    CSafePtr<Target> pointer(&original);
    {
        // Both new targets die at the end of this block. Had either taken over the original's
        // ring, its destructor would have cleared pointer.
        Target copy(original);
        Target assigned;
        assigned = original;
    }
    EXPECT_EQ(&original, pointer);
}

}  // namespace
