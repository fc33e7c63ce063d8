/*
 * Checks that aspect words and single-bit values convert both ways, and that a comma-separated
 * list of words and flags becomes one bit mask. Words that don't parse count as 0 and are reported
 * on stderr, so the tests compare the printed text along with the value.
 */
#include "../../Support/StderrCapture.h"
#include "Logic/Stats/EAspect.h"

#include <gtest/gtest.h>

namespace {

TEST(EAspect, EveryWordNamesItsBit)
{
    const wchar_t* words[] = {L"level",      L"scale",      L"radius",    L"mass",           L"strength",
                              L"speed",      L"turnspeed",  L"maxhp",     L"maxmana",        L"manaregen",
                              L"intelligence", L"poisonous", L"physresist", L"fireresist",   L"iceresist",
                              L"lightningresist", L"poisonresist"};
    // The words stand in bit order, so the index is the shift: level is 1 << 0, poisonresist 1 <<
    // 16.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(parseAspect(words[i]), 1 << i) << i;
    EXPECT_EQ(aPoisonResist, 65536);
}

TEST(EAspect, OtherWordsAreTheEmptyAspect)
{
    // An empty word is no error and prints nothing.
    EXPECT_EQ(StderrOf([&] { EXPECT_EQ(parseAspect(L""), noAspect); }), "");
    StderrCapture captured;
    EXPECT_EQ(parseAspect(L"Level"), noAspect);
    // Words are not trimmed: the trailing space makes this one unknown.
    EXPECT_EQ(parseAspect(L"level "), noAspect);
    EXPECT_EQ(captured.Take(),
              "Failed to parse aspect: Level. Returning noAspect\n"
              "Failed to parse aspect: level . Returning noAspect\n");
}

}  // namespace

namespace {

TEST(EAspect, NamesOnlySingleAspects)
{
    EXPECT_EQ(aspectName(aPoisonResist), L"poisonresist");
    EXPECT_EQ(aspectName(aLevel), L"level");
    EXPECT_EQ(aspectName(noAspect), L"unknown-aspect");
    // 3 joins two bits, level and scale, and 131072 is 1 << 17, one past the last aspect; neither
    // has a name.
    EXPECT_EQ(aspectName(static_cast<EAspect>(3)), L"unknown-aspect");
    EXPECT_EQ(aspectName(static_cast<EAspect>(131072)), L"unknown-aspect");
    for (int i = 1; i < Aspects::aspectCount; ++i)
        EXPECT_EQ(parseAspect(aspectName(static_cast<EAspect>(1 << (i - 1)))), 1 << (i - 1)) << i;
    // Slot 0 belongs to noAspect, which is why the loop above starts at 1.
    EXPECT_EQ(Aspects::aspectNames[0], L"");
}

TEST(EAspect, AvailableAspectsListsTheSeventeenWords)
{
    EXPECT_EQ(availableAspects(),
              L"level,scale,radius,mass,strength,speed,turnspeed,maxhp,maxmana,manaregen,intelligence,poisonous,"
              L"physresist,fireresist,iceresist,lightningresist,poisonresist");
}

TEST(EAspect, ModifierSetsJoinAspectsAndFlags)
{
    // The parts are joined as bits, not summed, so a repeated inv stays 524288. Empty parts are
    // skipped silently, and an unknown part adds nothing while the others still count.
    const struct
    {
        const wchar_t* text;
        int modifiers;
        const char* printed;
    } cases[] = {
        {L"strength,inv", 16 + 524288, ""},
        {L"", 0, ""},
        {L",,", 0, ""},
        {L"inv,inv", 524288, ""},
        {L"log,level,intelligence", 1048576 + 1 + 1024, ""},
        {L"strength, level", 16, "Failed to parse aspect:  level. Returning noAspect\n"},
        {L"maxhp,", 128, ""},
        {L"Inv", 0, "Failed to parse aspect: Inv. Returning noAspect\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StderrOf([&] { EXPECT_EQ(parseModifiers(c.text), c.modifiers) << c.text; }), c.printed) << c.text;
    }
    // Bits 19 and 20, clear of the aspects, which end at bit 16.
    EXPECT_EQ(modifierInverse, 524288);
    EXPECT_EQ(modifierPower, 1048576);
}

}  // namespace
