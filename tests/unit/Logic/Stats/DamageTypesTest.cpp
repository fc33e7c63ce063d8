#include "Logic/Stats/DamageTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace DamageTypes;

TEST(DamageTypes, EachTypeHasItsWordAndResistance)
{
    const struct
    {
        const wchar_t* word;
        EDamageType type;
        EAspect resistance;
    } cases[] = {{L"physical", dtPhysical, aPhysResist},   {L"fire", dtFire, aFireResist},
                 {L"ice", dtIce, aIceResist},              {L"lightning", dtLightning, aLightningResist},
                 {L"poison", dtPoison, aPoisonResist},     {L"vorpal", dtVorpal, noAspect}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseDamageType(c.word), c.type) << c.word;
        EXPECT_EQ(DamageTypeName(c.type), c.word);
        EXPECT_EQ(ResistanceAspect(c.type), c.resistance) << c.word;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.word;
    }
    EXPECT_EQ(dtVorpal, 5);
    EXPECT_EQ(AvailableDamageTypes(), L"physical,fire,ice,lightning,poison,vorpal");
}

TEST(DamageTypes, UnknownWordsArePhysical)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseDamageType(L"acid"), dtPhysical);
    EXPECT_EQ(ParseDamageType(L"Fire"), dtPhysical);
    EXPECT_EQ(ParseDamageType(L""), dtPhysical);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to parse damageType: acid. Returning dtPhysical\n"
              "Failed to parse damageType: Fire. Returning dtPhysical\n");
}

TEST(DamageTypes, AnUnknownTypeResistsWithNothing)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(ResistanceAspect(static_cast<EDamageType>(6)), noAspect);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ERROR]unknown or unimplemented damage type: 6; returning noAspect as resistance aspect\n");
}

}  // namespace
