#include "Logic/Stats/EAspect.h"

#include <gtest/gtest.h>

namespace {

TEST(EAspect, EveryWordNamesItsBit)
{
    const wchar_t* words[] = {L"level",      L"scale",      L"radius",    L"mass",           L"strength",
                              L"speed",      L"turnspeed",  L"maxhp",     L"maxmana",        L"manaregen",
                              L"intelligence", L"poisonous", L"physresist", L"fireresist",   L"iceresist",
                              L"lightningresist", L"poisonresist"};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(parseAspect(words[i]), 1 << i) << i;
    EXPECT_EQ(aPoisonResist, 65536);
}

TEST(EAspect, OtherWordsAreTheEmptyAspect)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(parseAspect(L""), noAspect);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(parseAspect(L"Level"), noAspect);
    EXPECT_EQ(parseAspect(L"level "), noAspect);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to parse aspect: Level. Returning noAspect\n"
              "Failed to parse aspect: level . Returning noAspect\n");
}

}  // namespace
