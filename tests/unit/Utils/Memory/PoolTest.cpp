/*
 * Exercises a pool that hands out objects from fixed-size blocks, using a probe type that counts
 * its live instances. AllocMany takes a run of objects and DeallocAll hands a run back, so a test
 * can compare the pool's capacity, the addresses it returns and the number of probes alive. Each
 * test gives back what it took before its pool goes out of scope.
 */
#include "Utils/Memory/CPool.h"
#include "Utils/Memory/CRefPoolable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Counts its live instances, so tests can see construction and destruction.
class Probe : public Memory::CRefPoolable
{
public:
    static int sLive;
    Probe() { ++sLive; }
    ~Probe() override { --sLive; }
    int mPayload[4] = {};
};

int Probe::sLive = 0;

class PoolTest : public testing::Test
{
protected:
    // The counter is static and outlives a test, so a leftover from one test would shift the
    // numbers in the next.
    void SetUp() override { Probe::sLive = 0; }
};

template <typename Pool>
std::vector<Probe*> AllocMany(Pool& pool, int n)
{
    std::vector<Probe*> objects;
    for (int i = 0; i < n; ++i)
        objects.push_back(pool.Alloc());
    return objects;
}

template <typename Pool>
void DeallocAll(Pool& pool, const std::vector<Probe*>& objects)
{
    for (Probe* object : objects)
        pool.Dealloc(object);
}

TEST_F(PoolTest, GrowsByOneBlockOnlyWhenEverySlotIsInUse)
{
    Memory::CPool<Probe, 4> pool;
    EXPECT_EQ(4u, pool.CurrentCapacity());
    std::vector<Probe*> objects = AllocMany(pool, 4);
    EXPECT_EQ(4u, pool.CurrentCapacity());
    // The fifth object finds all four slots taken, so a second block of four brings the capacity
    // to 8.
    objects.push_back(pool.Alloc());
    EXPECT_EQ(8u, pool.CurrentCapacity());
    EXPECT_EQ(5, Probe::sLive);
    DeallocAll(pool, objects);
    EXPECT_EQ(0, Probe::sLive);
}

TEST_F(PoolTest, FullPoolReusesTheFreedSlot)
{
    Memory::CPool<Probe, 4> pool;
    std::vector<Probe*> objects = AllocMany(pool, 4);
    Probe* const freed = objects[2];
    pool.Dealloc(freed);
    EXPECT_EQ(3, Probe::sLive);
    // With the other three slots in use, the freed one is the only candidate; a different address
    // or a capacity of 8 would mean the pool grew instead.
    objects[2] = pool.Alloc();
    EXPECT_EQ(freed, objects[2]);
    EXPECT_EQ(4u, pool.CurrentCapacity());
    DeallocAll(pool, objects);
}

TEST_F(PoolTest, FreedSlotsWaitBehindTheRestOfTheBlockInOrder)
{
    Memory::CPool<Probe, 8> pool;
    std::vector<Probe*> objects = AllocMany(pool, 3);
    Probe* const second = objects[1];
    Probe* const third = objects[2];
    pool.Dealloc(third);
    pool.Dealloc(second);

    // Three of eight slots were taken, so five have never been used. Those five must go out first,
    // then the freed ones in the order they were freed: third, then second.
    std::vector<Probe*> rest = AllocMany(pool, 5);
    EXPECT_EQ(rest.end(), std::find(rest.begin(), rest.end(), second));
    EXPECT_EQ(rest.end(), std::find(rest.begin(), rest.end(), third));
    EXPECT_EQ(third, pool.Alloc());
    EXPECT_EQ(second, pool.Alloc());
    EXPECT_EQ(8u, pool.CurrentCapacity());
    // objects[0], the five in rest, third and second now fill all eight slots, so this call has to
    // add a block.
    Probe* const ninth = pool.Alloc();
    EXPECT_EQ(16u, pool.CurrentCapacity());

    pool.Dealloc(objects[0]);
    DeallocAll(pool, rest);
    pool.Dealloc(third);
    pool.Dealloc(second);
    pool.Dealloc(ninth);
    EXPECT_EQ(0, Probe::sLive);
}

TEST_F(PoolTest, EscalatingBurstsNeedOnlyTheLargestBurstsBlocks)
{
    Memory::CPool<Probe, 1024> pool;
    // Each burst is returned in full before the next starts, so only the last one sets the size:
    // 5000 objects need five blocks of 1024, which is 5120 slots, as four hold only 4096.
    for (int n = 1000; n <= 5000; n += 1000)
        DeallocAll(pool, AllocMany(pool, n));
    EXPECT_EQ(5120u, pool.CurrentCapacity());
    EXPECT_EQ(0, Probe::sLive);
}

TEST_F(PoolTest, ObjectsMadeElsewhereAreIgnored)
{
    Memory::CPool<Probe, 4> pool;
    Memory::CPool<Probe, 4> other;
    Probe* stranger = other.Alloc();
    pool.Dealloc(stranger);
    // Still one alive: the pool that did not make the object must not run its destructor.
    EXPECT_EQ(1, Probe::sLive);
    other.Dealloc(stranger);
    EXPECT_EQ(0, Probe::sLive);
}

TEST_F(PoolTest, DeallocOfNullStopsTheProgram)
{
    Memory::CPool<Probe, 4> pool;
    // The statement runs in a child process, so its abort does not end the test program. The
    // pattern holds __null, GCC's expansion of NULL, so it depends on how the compiler spells that
    // macro.
    EXPECT_DEATH(pool.Dealloc(nullptr), "obj!=__null, file src/Utils/Memory/CPool");
}

}  // namespace
