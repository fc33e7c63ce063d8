/*
 * Checks the mapping between damage words, their enum values and the aspects that resist them,
 * along with the fallbacks for unknown input. Stderr is captured because a fallback shows itself
 * only by its message, and a valid word must print nothing.
 */
#include "../../Support/StderrCapture.h"
#include "Logic/Stats/DamageTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace DamageTypes;

TEST(DamageTypes, EachTypeHasItsWordAndResistance)
{
    // Vorpal has no resisting aspect, and noAspect is then a regular answer that prints no error.
    const struct
    {
        const wchar_t* word;
        EDamageType type;
        EAspect resistance;
    } cases[] = {{L"physical", dtPhysical, aPhysResist},   {L"fire", dtFire, aFireResist},
                 {L"ice", dtIce, aIceResist},              {L"lightning", dtLightning, aLightningResist},
                 {L"poison", dtPoison, aPoisonResist},     {L"vorpal", dtVorpal, noAspect}};
    for (const auto& c : cases) {
        StderrCapture captured;
        EXPECT_EQ(ParseDamageType(c.word), c.type) << c.word;
        EXPECT_EQ(DamageTypeName(c.type), c.word);
        EXPECT_EQ(ResistanceAspect(c.type), c.resistance) << c.word;
        EXPECT_EQ(captured.Take(), "") << c.word;
    }
    EXPECT_EQ(dtVorpal, 5);
    EXPECT_EQ(AvailableDamageTypes(), L"physical,fire,ice,lightning,poison,vorpal");
}

TEST(DamageTypes, UnknownWordsArePhysical)
{
    StderrCapture captured;
    EXPECT_EQ(ParseDamageType(L"acid"), dtPhysical);
    // Matching is case-sensitive. The empty word below also falls back, but silently, hence two
    // messages for three calls.
    EXPECT_EQ(ParseDamageType(L"Fire"), dtPhysical);
    EXPECT_EQ(ParseDamageType(L""), dtPhysical);
    EXPECT_EQ(captured.Take(),
              "Failed to parse damageType: acid. Returning dtPhysical\n"
              "Failed to parse damageType: Fire. Returning dtPhysical\n");
}

TEST(DamageTypes, AnUnknownTypeResistsWithNothing)
{
    // 6 is one past dtVorpal, the last value.
    EXPECT_EQ(StderrOf([&] { EXPECT_EQ(ResistanceAspect(static_cast<EDamageType>(6)), noAspect); }),
              "[ERROR]unknown or unimplemented damage type: 6; returning noAspect as resistance aspect\n");
}

}  // namespace
