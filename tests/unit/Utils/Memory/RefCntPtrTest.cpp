/*
 * Checks that a reference-counting pointer destroys its object exactly when the last holder lets
 * go, and that an object from a pool returns to its slot instead of being deleted. Counted keeps
 * static tallies of live and destroyed instances, which the fixture zeroes before each test. Inner
 * blocks end a pointer's life early, so that the tallies and the pool can be examined afterwards.
 */
#include "Utils/Memory/CPool.h"
#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/RefCntPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Memory::RefCntPtr;

class Counted : public Memory::CRefPoolable
{
public:
    static int sLive;
    static int sDestroyed;
    Counted() { ++sLive; }
    // Copies have to be counted as well, since the destructor subtracts one for every instance; an
    // implicit copy constructor would leave sLive too low.
    Counted(const Counted& other) : CRefPoolable(other) { ++sLive; }
    ~Counted() override
    {
        --sLive;
        ++sDestroyed;
    }
};

int Counted::sLive = 0;
int Counted::sDestroyed = 0;

class RefCntPtrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Counted::sLive = 0;
        Counted::sDestroyed = 0;
    }
};

TEST_F(RefCntPtrTest, LastOfManyCopiesReleasesTheObjectOnce)
{
    std::vector<RefCntPtr<Counted>> copies;
    {
        RefCntPtr<Counted> first(new Counted());
        for (int i = 0; i < 20; ++i)
            copies.push_back(first);
    }
    // The first pointer is already gone, so the 20 copies are the only holders. The object must
    // survive 19 removals and die with the twentieth.
    while (copies.size() > 1) {
        copies.pop_back();
        EXPECT_EQ(1, Counted::sLive);
    }
    copies.clear();
    EXPECT_EQ(0, Counted::sLive);
    EXPECT_EQ(1, Counted::sDestroyed);
}

TEST_F(RefCntPtrTest, SelfAssignmentChangesNoCount)
{
    {
        RefCntPtr<Counted> only(new Counted());
        RefCntPtr<Counted>& alias = only;
        // Releasing the old object before taking the new one would drop the count from one to zero
        // here and destroy the object the pointer still needs.
        only = alias;
        EXPECT_EQ(1, Counted::sLive);
    }
    EXPECT_EQ(0, Counted::sLive);
}

TEST_F(RefCntPtrTest, AssignmentReleasesTheOldObject)
{
    RefCntPtr<Counted> target(new Counted());
    Counted* const second = new Counted();
    RefCntPtr<Counted> source(second);
    // target was the only holder of the first object, so that object dies here and only second
    // stays alive.
    target = source;
    EXPECT_EQ(1, Counted::sLive);
    EXPECT_EQ(second, target.Get());
    // second now has target as its last holder, so emptying source must not destroy it.
    source = RefCntPtr<Counted>();
    EXPECT_EQ(1, Counted::sLive);
}

TEST_F(RefCntPtrTest, NullPointersHoldNothing)
{
    RefCntPtr<Counted> empty;
    RefCntPtr<Counted> copy(empty);
    copy = empty;
    EXPECT_FALSE(copy);
    EXPECT_EQ(nullptr, copy.Get());
    EXPECT_EQ(0, Counted::sDestroyed);
}

TEST_F(RefCntPtrTest, PooledObjectGoesBackToItsPool)
{
    Memory::CPool<Counted, 2> pool;
    Counted* const pooled = pool.Alloc();
    Counted* const other = pool.Alloc();
    {
        // The end of this block drops the last reference. The object lives inside one of the
        // pool's blocks, so its release has to go through the pool and not through delete.
        RefCntPtr<Counted> holder(pooled);
    }
    EXPECT_EQ(1, Counted::sLive);
    // The pool was full, so its only free slot is the one just given back.
    EXPECT_EQ(pooled, pool.Alloc());
    EXPECT_EQ(2u, pool.CurrentCapacity());
    // Alloc returned the same address again, so pooled names a live object once more and both
    // slots have to be given back.
    pool.Dealloc(pooled);
    pool.Dealloc(other);
}

// The counted base does not start the object, so the pool is handed an
// address inside the slot.
class Tagged
{
public:
    virtual ~Tagged() = default;
    long mTag = 7;
};

class CountedLater : public Tagged, public Counted
{
};

TEST_F(RefCntPtrTest, PooledObjectWithTheCountedBaseSecondGoesBack)
{
    // With a single slot, getting the same address at an unchanged capacity proves that the slot
    // was freed, even though the counted base sits at an offset from the start of the object.
    Memory::CPool<CountedLater, 1> pool;
    CountedLater* const pooled = pool.Alloc();
    {
        RefCntPtr<CountedLater> holder(pooled);
    }
    EXPECT_EQ(0, Counted::sLive);
    EXPECT_EQ(pooled, pool.Alloc());
    EXPECT_EQ(1u, pool.CurrentCapacity());
    pool.Dealloc(pooled);
}

TEST_F(RefCntPtrTest, CopyOfPooledObjectIsDeletedNotPooled)
{
    // The pool is declared before the pointer, so it is destroyed after it and still exists when
    // the pooled object is released.
    Memory::CPool<Counted, 2> pool;
    RefCntPtr<Counted> pooled(pool.Alloc());
    {
        // The copy is built from a pooled object but lives on the heap. If it took over the
        // original's tie to the pool, its release would hand the pool an address that is not one
        // of its slots.
        RefCntPtr<Counted> copy(new Counted(*pooled));
        EXPECT_EQ(2, Counted::sLive);
    }
    EXPECT_EQ(1, Counted::sLive);
}

}  // namespace
