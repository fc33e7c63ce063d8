// The type and parameter tables: offsets derived from the master table, type
// name parsing with its warnings, and the recast and duration lookups.
#include "../../Support/StderrCapture.h"
#include "Logic/Effects/EffectTypes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace EffectTypes;

// Checks the tables that describe how the parameters of each effect type are laid out, and the
// lookups built on them. Types are numbers from 0 up and parameters are negative, so both can
// share the one master list, where a type's entry opens a block. BuildData runs before each test,
// because the offset and name lookups are asked for straight away.
class EffectTypesTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildData(); }
};

TEST_F(EffectTypesTest, TheMasterTableHoldsEveryTypeButTwoOnceInItsOrder)
{
    // Types 15 and 30 have no block, and 14 comes after 17, so a block's place in the list cannot
    // be worked out from the type's number.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17,
                         14, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32};
    std::vector<int> blocks;
    for (int entry : paramList)
        if (entry >= 0)
            blocks.push_back(entry);
    // Comparing whole vectors catches a missing, doubled or misplaced block in one go.
    EXPECT_EQ(blocks, std::vector<int>(std::begin(order), std::end(order)));
    // The last entry is heal-target's amount, so no slot was left at 0.
    EXPECT_EQ(paramList[paramListSize - 1], ptAmount);
}

TEST_F(EffectTypesTest, OffsetsFollowTheFixedParameterOrder)
{
    // The parameters are listed in the table's own order, and offsets count from 1. For etRay that
    // gives ptArea 1, ptFilter 2, ptOffsetX 3, ptOffsetY 4 and ptEffect 5, with a total of 5; a
    // type without parameters has a total of 0.
    struct Case
    {
        EffectType type;
        std::vector<ParamType> params;
    } cases[] = {
        {etRay, {ptArea, ptFilter, ptOffsetX, ptOffsetY, ptEffect}},
        {etLinkedGraphicalEffect, {ptOffsetX, ptOffsetY, ptTime, ptName}},
        {etRecastable, {ptRecast, ptTime, ptEffect}},
        {etDamage, {ptAmount, ptDamageType}},
        {etModify, {ptAspect, ptAmount}},
        {etInject, {ptTree, ptCode, ptName}},
        {etList, {ptEffect}},
        {etStun, {}},
        {etAIState, {}},
        {etHealthcast, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(effectName(c.type).begin(), effectName(c.type).end()));
        EXPECT_EQ(availableParams(c.type), c.params);
        EXPECT_EQ(totalStaticOffset(c.type), static_cast<int>(c.params.size()));
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(paramOffset(c.type, c.params[i]), static_cast<int>(i) + 1);
            EXPECT_TRUE(hasParam(c.type, c.params[i]));
        }
    }
    // Walks every parameter number, from -1 down to -paramTypeCount. For these two types each
    // lookup must answer -1, the value for "not there".
    for (int p = -1; p >= -paramTypeCount; --p) {
        EXPECT_EQ(paramOffset(etAIState, static_cast<ParamType>(p)), -1);
        EXPECT_EQ(paramOffset(etHealthcast, static_cast<ParamType>(p)), -1);
    }
    EXPECT_FALSE(hasParam(etDamage, ptBadParam));
}

TEST_F(EffectTypesTest, NamesOfTypesAndParameters)
{
    EXPECT_EQ(effectName(etIncreaseNextAbilityLevel), L"increase-next-ability-level");
    EXPECT_EQ(effectName(etAIState), L"AIState");
    EXPECT_EQ(paramName(ptBadParam), "badparam");
    EXPECT_EQ(paramName(ptShowAmount), "show-amount");
    EXPECT_EQ(paramName(ptTargetChooser), "target-chooser");
}

TEST_F(EffectTypesTest, ParsingATypeName)
{
    // Matching is case-sensitive, so "Damage" is unknown. An empty name gives etNoEffect without a
    // warning, and the file part of the warning appears only when a file name was passed.
    struct Case
    {
        std::wstring name;
        std::string file;
        EffectType type;
        std::string message;
    } cases[] = {
        {L"damage", "a.xml", etDamage, ""},
        {L"heal-target", "", etHealTarget, ""},
        {L"noEffect", "", etNoEffect, ""},
        {L"", "a.xml", etNoEffect, ""},
        {L"Damage", "a.xml", etNoEffect, "WARNING: unknown effect type: Damage, in file: a.xml\n"},
        {L"fireball", "", etNoEffect, "WARNING: unknown effect type: fireball\n"},
    };
    for (const Case& c : cases) {
        // The result is checked inside the capture, so one call supplies both the type and the
        // text. The text is compared whole: a stray message fails the test too.
        EXPECT_EQ(StderrOf([&] { EXPECT_EQ(parseEffect(c.name, c.file), c.type); }), c.message);
    }
}

TEST_F(EffectTypesTest, RecastAndDurationLookups)
{
    for (int type = 0; type <= 4; ++type)
        EXPECT_EQ(DefaultRecast(static_cast<EffectType>(type)), 1);
    EXPECT_EQ(DefaultRecast(etDamage), 0);
    EXPECT_EQ(DefaultRecast(etHealTarget), 0);
    // Infinity is the third possible default beside 0 and 1.
    EXPECT_TRUE(std::isinf(DefaultRecast(etModify)));
    EXPECT_TRUE(std::isinf(DefaultRecast(etSound)));
    EXPECT_TRUE(std::isinf(DefaultRecast(etHealthcast)));
    EXPECT_EQ(DefaultRecast(etKnockback), 1);

    // The loop runs over all types, so those outside this set must answer false. A new type that
    // needs a duration has to be added here.
    const std::set<int> needing = {etTimed, etRecastable, etGraphicalEffect, etDelayed, etModify, etAIState, etStun};
    for (int type = 0; type < effectTypeCount; ++type)
        EXPECT_EQ(RequiresDuration(static_cast<EffectType>(type)), needing.count(type) == 1) << type;
}

}  // namespace
