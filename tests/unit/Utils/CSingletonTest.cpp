/*
 * Checks when lazily built singletons are constructed, when their start-up hook runs and how they
 * are cleaned up. Small services record what happens to them in a counter, in flags or on stderr,
 * and the tests read those records back. The tests that must end a process run it as a child, so
 * the parent's singletons stay untouched.
 */
#include "Utils/CSingleton.h"

#include "Utils/CClock.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int gConstructions = 0;

class CCountedService : public CSingleton<CCountedService>
{
public:
    CCountedService() { ++gConstructions; }
};

class CSelfSeeking : public CSingleton<CSelfSeeking>
{
public:
    CSelfSeeking() { GetSingleton(); }
};

class CInner;

// The outer service's constructor makes the inner one, whose start-up asks for
// the outer one again: that must wait until the outer one is whole.
class COuter : public CSingleton<COuter>
{
public:
    COuter();
    CInner* mInner = nullptr;
    bool mBuilt = false;
};

class CInner : public CSingleton<CInner>
{
public:
    void OnCreated() override
    {
        mOuterSeen = COuter::GetSingleton();
        mOuterWasBuilt = mOuterSeen->mBuilt;
    }
    COuter* mOuterSeen = nullptr;
    bool mOuterWasBuilt = false;
};

COuter::COuter()
{
    // mBuilt is set only after this call returns, so an inner hook run too early, from inside the
    // call, would record false.
    mInner = CInner::GetSingleton();
    mBuilt = true;
}

class CTracedA : public CCleanupable
{
public:
    void Cleanup() override { fprintf(stderr, "A cleaned\n"); }
};

class CTracedB : public CCleanupable
{
public:
    void Cleanup() override { fprintf(stderr, "B cleaned\n"); }
};

}  // namespace

TEST(CSingleton, OnlyTheFirstRequestConstructs)
{
    // The count comes to 1 only if no CCountedService exists when the test starts.
    gConstructions = 0;
    CCountedService* first = CCountedService::GetSingleton();
    EXPECT_EQ(CCountedService::GetSingleton(), first);
    EXPECT_EQ(gConstructions, 1);
}

TEST(CSingletonDeathTest, LookupFromItsOwnConstructorStops)
{
    EXPECT_DEATH(CSelfSeeking::GetSingleton(), "called while its constructor runs\n.*must not be looked up while it is being built");
}

TEST(CSingleton, StartUpHookSeesTheFinishedOuterSingleton)
{
    COuter* outer = COuter::GetSingleton();
    CInner* inner = CInner::GetSingleton();
    EXPECT_EQ(outer->mInner, inner);
    EXPECT_EQ(inner->mOuterSeen, outer);
    EXPECT_TRUE(inner->mOuterWasBuilt);
}

TEST(CSingleton, DestroyAllLetsTheNextRequestBuildAgain)
{
    // The two constructions expected are the one before DestroyAll and the one after it, so here
    // too no instance may exist on entry.
    gConstructions = 0;
    CCountedService::GetSingleton();
    CSingletonCleaner::GetSingleton().DestroyAll();
    EXPECT_FALSE(CCountedService::Exists());
    CCountedService::GetSingleton();
    EXPECT_EQ(gConstructions, 2);
}

TEST(CSingletonCleaner, CleansUpInReverseOrderWithoutDeleting)
{
    // The traced objects are static, so the cleaner may call Cleanup on them but must not delete
    // them. _exit ends the child without running static destructors, so nothing is cleaned a
    // second time.
    EXPECT_EXIT(
        {
            static CTracedA a;
            static CTracedB b;
            auto* cleaner = new CSingletonCleaner();  // replaces the test's cleaner in this child only
            cleaner->Register(&a);
            cleaner->Register(&b);
            delete cleaner;
            fprintf(stderr, "done\n");
            _exit(0);
        },
        ::testing::ExitedWithCode(0),
        "CSingletonCleaner::~CSingletonCleaner\\(\\)\nB cleaned\nA cleaned\ndone");
}

TEST(CClock, TimestampHasFourteenDigits)
{
    const char* stamp = CClock::GenerateTimestamp();
    ASSERT_EQ(strlen(stamp), 14u);
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9');
    EXPECT_EQ(strncmp(stamp, "20", 2), 0);
}
