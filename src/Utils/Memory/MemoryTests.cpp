/*
 * Puts the memory helpers through short scenarios, from plain pool use to pointers that outlive
 * their target. The pooled test object counts its living instances, so a scenario can expect zero
 * once it has let everything go. That count is static and is not reset between scenarios, so a
 * leftover from one would fail a later check. Safe pointers are tried on a separate small type,
 * where the sign of success is reading null after a delete.
 */
#include "Utils/Memory/MemoryTests.h"

#include "Utils/Memory/CPool.h"
#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/CSafePtrable.h"
#include "Utils/Memory/MemoryAssert.h"
#include "Utils/Memory/RefCntPtr.h"

#include <cstdio>
#include <vector>

// The checks compare with NULL so their messages read as the game has always
// printed them.
#define TEST_ASSERT(expr) QM_ASSERT_EXPANDED(expr, "src/Utils/Memory/MemoryTests")

namespace Memory {
namespace Tests {

namespace {

const int kArraySize = 15;

// Owns a heap array, so a copy that shares it or an object never destroyed
// shows up in the live count.
class PoolTest : public CRefPoolable
{
public:
    // Both constructors add one and the destructor takes one off, so zero means each object made
    // was also destroyed.
    static int cAllocs;

    PoolTest() : a(13), b(15), c(new int[kArraySize])
    {
        for (int i = 0; i < kArraySize; ++i)
            c[i] = i;
        ++cAllocs;
    }

    PoolTest(const PoolTest& other) : CRefPoolable(other), a(other.a), b(other.b), c(new int[kArraySize])
    {
        for (int i = 0; i < kArraySize; ++i)
            c[i] = other.c[i];
        ++cAllocs;
    }

    // A memberwise assignment would leave two objects owning one array, which both destructors
    // would delete.
    PoolTest& operator=(const PoolTest&) = delete;

    ~PoolTest() override
    {
        --cAllocs;
        delete[] c;
    }

    void CheckOk() const
    {
        TEST_ASSERT(c!=NULL);
        for (int i = 0; i < kArraySize; ++i)
            TEST_ASSERT(c[i] == i);
    }

private:
    int a;
    int b;
    // Owned by this object; entry i holds the value i for as long as it lives.
    int* c;
};

int PoolTest::cAllocs = 0;

// Passes itself as the template argument, which lets CSafePtr cast an SPFoo to the base that holds
// the ring's head.
class SPFoo : public CSafePtrable<SPFoo>
{
public:
    int mValue = 17;
};

typedef CPool<PoolTest, 1024> TestPool;

// Prints no newline, so "passed!" completes the line and a title left alone names the test that
// stopped.
void Title(const char* title)
{
    fprintf(stderr, "%s", title);
}

void Passed()
{
    fprintf(stderr, "passed!\n");
}

// Frees the even positions, checks that the odd ones survived, then frees those too. With n = 50,
// 25 objects go while 25 stay. No object is left alive, so the same pool can serve another round.
template <typename Pool>
void PoolTestInterleaved(Pool& pool, int n)
{
    std::vector<PoolTest*> objects;
    for (int i = 0; i < n; ++i)
        objects.push_back(pool.Alloc());
    for (PoolTest* object : objects)
        object->CheckOk();
    for (int i = 0; i < n; i += 2)
        pool.Dealloc(objects[i]);
    for (int i = 1; i < n; i += 2)
        objects[i]->CheckOk();
    for (int i = 1; i < n; i += 2)
        pool.Dealloc(objects[i]);
}

void PoolTest1()
{
    Title("Memory::Tests: running CPool test 1 (single allocation) ...");
    TestPool pool;
    PoolTest* object = pool.Alloc();
    object->CheckOk();
    pool.Dealloc(object);
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void PoolTest2()
{
    Title("Memory::Tests: running CPool test 2 (interleaved usage, 50 objects) ...");
    TestPool pool;
    // Later rounds draw on slots freed by earlier ones; 50 objects fit in the first block of 1024.
    for (int run = 0; run < 3; ++run)
        PoolTestInterleaved(pool, 50);
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void PoolTest3()
{
    Title("Memory::Tests: running CPool test 3 (10 objects allocation, size-4 blocks) ...");
    // Ten objects need three blocks of 4, so the pool grows at the fifth and ninth allocation
    // while earlier pointers stay in use.
    CPool<PoolTest, 4> pool;
    std::vector<PoolTest*> objects;
    for (int i = 0; i < 10; ++i)
        objects.push_back(pool.Alloc());
    for (PoolTest* object : objects)
        object->CheckOk();
    for (PoolTest* object : objects)
        pool.Dealloc(object);
    Passed();
}

void PoolTest4()
{
    Title("Memory::Tests: running CPool test 4 (escalating interleaved usage, up to 5k objects)...");
    TestPool pool;
    for (int n = 1000; n <= 5000; n += 1000)
        PoolTestInterleaved(pool, n);
    TEST_ASSERT(PoolTest::cAllocs == 0);
    // The largest round sets the capacity: 5000 objects need five blocks (5120 slots), as four
    // hold only 4096. A sixth block would mean that freed slots were not reused.
    TEST_ASSERT((int)(pool.CurrentCapacity()) == pool.BlockSize()*5);
    Passed();
}

void RefTest1()
{
    Title("Memory::Tests: running RefCntPtr test 1 (single pointer, 10x)...");
    for (int i = 0; i < 10; ++i) {
        RefCntPtr<PoolTest> object(new PoolTest());
        object->CheckOk();
    }
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void RefTest2()
{
    Title("Memory::Tests: running RefCntPtr test 2 (multiple pointers, 10x)...");
    for (int i = 0; i < 10; ++i) {
        // Outlives first, so the count falls from 21 to 20 at the inner brace and the object dies
        // only in clear().
        std::vector<RefCntPtr<PoolTest>> copies;
        {
            RefCntPtr<PoolTest> first(new PoolTest());
            first->CheckOk();
            for (int copy = 0; copy < 20; ++copy)
                copies.push_back(first);
        }
        copies.clear();
    }
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void RefTest3()
{
    Title("Memory::Tests: running RefCntPtr test 3 (pointers to NULL, 10x)...");
    // Construction, copying, assignment and destruction must all skip the count when there is no
    // object.
    for (int i = 0; i < 10; ++i) {
        RefCntPtr<PoolTest> empty;
        RefCntPtr<PoolTest> null(nullptr);
        RefCntPtr<PoolTest> copy(empty);
        copy = null;
        null = empty;
    }
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void RefTest4()
{
    Title("Memory::Tests: running RefCntPtr test 4 (resource copying, 10x)...");
    for (int i = 0; i < 10; ++i) {
        RefCntPtr<PoolTest> original(new PoolTest());
        RefCntPtr<PoolTest> copy(new PoolTest(*original));
        RefCntPtr<PoolTest> shared(original);
        // With A and B as the two objects, the three assignments leave original and shared on B
        // and copy on A. Neither count reaches zero on the way, so both objects are still valid
        // for the checks.
        original = copy;
        copy = shared;
        shared = original;
        original->CheckOk();
        copy->CheckOk();
        shared->CheckOk();
    }
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void RefPoolTest1()
{
    Title("Memory::Tests: running RefCntPtr+CPool test 1 (basic usage, 10x)...");
    // Declared outside the loop because the last holder returns its object to this pool, which
    // must still exist then.
    TestPool pool;
    for (int i = 0; i < 10; ++i) {
        RefCntPtr<PoolTest> first(pool.Alloc());
        RefCntPtr<PoolTest> second(pool.Alloc());
        RefCntPtr<PoolTest> copy(first);
        first->CheckOk();
        copy = second;
        second = first;
        copy->CheckOk();
    }
    TEST_ASSERT(PoolTest::cAllocs == 0);
    Passed();
}

void SafePtrTest1()
{
    Title("Memory::Tests: running SafePtr test 1 (basic usage)...");
    SPFoo* first = new SPFoo();
    CSafePtr<SPFoo> test(first);
    SPFoo* second = new SPFoo();
    // Leaves the ring of first and joins that of second, so deleting second clears test while
    // first lives on.
    test = second;
    delete second;
    TEST_ASSERT(test == NULL);
    SPFoo* third = new SPFoo();
    test = third;
    delete third;
    TEST_ASSERT(test == NULL);
    delete first;
    Passed();
}

void SafePtrTest2()
{
    Title("Memory::Tests: running SafePtr test 2 (basic usage - 10 pointers in vector)...");
    SPFoo* foo = new SPFoo();
    // As the vector grows, its elements are copied to new addresses; each copy joins the ring and
    // each old element leaves it.
    std::vector<CSafePtr<SPFoo>> tests;
    for (int i = 0; i < 10; ++i)
        tests.push_back(foo);
    delete foo;
    for (size_t i = 0; i < tests.size(); ++i)
        TEST_ASSERT(tests[i] == NULL);
    Passed();
}

// Taken by value, so the parameter is a second ring member beside the caller's pointer, and one
// delete must clear both.
void SafePtrTestFunc(CSafePtr<SPFoo> foo)
{
    TEST_ASSERT(foo != NULL);
    delete foo;
    TEST_ASSERT(foo == NULL);
}

void SafePtrTest3()
{
    Title("Memory::Tests: running SafePtr test 3 (passing to function)...");
    CSafePtr<SPFoo> foo(new SPFoo());
    TEST_ASSERT(foo != NULL);
    SafePtrTestFunc(foo);
    TEST_ASSERT(foo == NULL);
    Passed();
}

}  // namespace

void RunAll()
{
    PoolTest1();
    PoolTest2();
    PoolTest3();
    PoolTest4();
    RefTest1();
    RefTest2();
    RefTest3();
    RefTest4();
    RefPoolTest1();
    SafePtrTest1();
    SafePtrTest2();
    SafePtrTest3();
}

}  // namespace Tests
}  // namespace Memory
