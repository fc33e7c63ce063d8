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
    CCountedService()
    {
        ++gConstructions;
        // Asking for itself while being built gets this object, not a second one.
        mSelf = GetSingleton();
    }
    CCountedService* mSelf;
};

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
    CCountedService* first = CCountedService::GetSingleton();
    EXPECT_EQ(CCountedService::GetSingleton(), first);
    EXPECT_EQ(first->mSelf, first);
    EXPECT_EQ(gConstructions, 1);
}

TEST(CSingletonCleaner, CleansUpInReverseOrderWithoutDeleting)
{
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
