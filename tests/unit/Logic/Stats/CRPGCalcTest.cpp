/*
 * Checks the rules that turn aspects into damage, modified values and level requirements. Each
 * test loads a small rules file into the one shared calculator and then asks for results worked
 * out by hand. Resistance halves damage once per normalisation step, while a modified value is
 * multiplied by, divided by or raised to a factor built from the flagged aspects. Bad or missing
 * settings must fall back to values that keep the results finite, and the last test sweeps the
 * game's own file for this.
 */
#include "Logic/Stats/CRPGCalc.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "Logic/Stats/CAspectBatch.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace DamageTypes;

// Level 1 is not written in the file, so the first entry describes level 2. Points left out of an
// entry count as 0.
const char kRules[] =
    "<root type=\"rpg\">\n"
    "  <normalisation-factor>50</normalisation-factor>\n"
    "  <level-reference-value>4</level-reference-value>\n"
    "  <level><req-xp>100</req-xp><attr-points>2</attr-points><skill-points>5</skill-points></level>\n"
    "  <level><req-xp>300</req-xp></level>\n"
    "  <level><req-xp>700</req-xp><skill-points>1</skill-points></level>\n"
    "</root>\n";

class CRPGCalcTest : public ::testing::Test
{
protected:
    // The calculator is shared by the whole program, so the game's own rules are put back for
    // whatever runs next. The path is relative, so the tests depend on the working directory.
    void TearDown() override { Load("data/rpg.xml"); }

    // Loads the rules and answers what loading printed.
    std::string Load(const std::string& path)
    {
        return StderrOf([&] { Calc()->Load(path); });
    }
    std::string LoadText(const std::string& text) { return Load(mDir.Write("rpg.xml", text)); }
    static CRPGCalc* Calc() { return CRPGCalc::GetSingleton(); }

    ScratchDir mDir;
};

TEST_F(CRPGCalcTest, ReadsTheFile)
{
    LoadText(kRules);
    EXPECT_EQ(Calc()->GetNormalisation(), 50.0f);
    EXPECT_EQ(Calc()->GetLevelReference(), 4.0f);
}

TEST_F(CRPGCalcTest, ResistancesHalveDamageEveryNormalisationPoints)
{
    LoadText(kRules);
    // The damage left is damage * 0.5^(resistance / 50). For 40 damage, a resistance of 25 gives
    // 40 * 0.5^0.5 = 28.28 and 150 gives 40 / 8 = 5, while -50 doubles it to 80.
    const struct
    {
        EDamageType type;
        EAspect resistance;
        float value;
        float damage;
    } cases[] = {
        {dtPhysical, aPhysResist, 0, 40},        {dtPhysical, aPhysResist, 50, 20},
        {dtFire, aFireResist, 100, 10},          {dtIce, aIceResist, -50, 80},
        {dtLightning, aLightningResist, 25, 28.2842712f}, {dtPoison, aPoisonResist, 150, 5},
        // Vorpal damage passes every resistance; the other types only meet their own.
        {dtVorpal, aPhysResist, 100, 40},        {dtFire, aPhysResist, 100, 40},
    };
    for (const auto& c : cases) {
        // A fresh batch for each case, so that no resistance from an earlier row takes part.
        CAspectBatch target;
        target.Set(c.resistance, c.value);
        EXPECT_FLOAT_EQ(Calc()->CalculateDamageAfterResistance(40.0f, c.type, target), c.damage)
            << c.type << " " << c.value;
    }
}

TEST_F(CRPGCalcTest, ModifiedValuesScaleByLevelAndAspects)
{
    LoadText(kRules);
    // Held as int because or-ing the flags gives an int, and the table stores them that way.
    const int level = aLevel, strength = aStrength, intelligence = aIntelligence;
    const struct
    {
        float level, strength, intelligence;
        int flags;
        float value, result;
    } cases[] = {
        {-3, NAN, 0, 0, 10, 10},                          // no flags: the value as it is
        {1, 0, 0, level, 10, 10},                         // level 1 is factor 1
        {6, 0, 0, level, 10, 40},                         // ((6 + 4) / 5)^2 = 4
        {0, 0, 0, level, 10, 6.4f},                       // (4 / 5)^2
        {1, 25, 0, strength, 10, 5},                      // 25 / 50
        {1, 25, 0, strength | modifierInverse, 10, 20},   // divided by the factor
        {1, 0, 0, strength | modifierInverse, 10, 0},     // a factor of 0 cannot divide
        {1, 25, 100, strength | intelligence, 10, 10},    // 0.5 * 2
        {6, 25, 0, level | strength, 10, 20},             // 4 * 0.5
        {1, 0, 75, intelligence, 20, 30},                 // a heal of 20 with intelligence 75
        {1, 25, 0, strength | modifierInverse | modifierPower, 10, 20},  // inv wins over log
        {1, 0, 0, strength | modifierInverse | modifierPower, 8, 1},     // ...unless the factor is 0
        {1, 100, 0, strength | modifierPower, 3, 9},      // 3^2
        {9, 0, 0, (1 << 17) | (1 << 18) | (1 << 21), 10, 10},  // bits that name nothing
    };
    for (const auto& c : cases) {
        CAspectBatch aspects;
        aspects.Set(aLevel, c.level);
        aspects.Set(aStrength, c.strength);
        aspects.Set(aIntelligence, c.intelligence);
        // The factor starts at 1 and is multiplied by each flagged part: ((level + 4) / 5)^2 for
        // the level and aspect / 50 for an attribute. With both inverse and power set, a factor of
        // 0 falls through to power, and 8^0 gives 1.
        EXPECT_FLOAT_EQ(Calc()->CalculateModifiedValue(c.value, aspects, c.flags), c.result)
            << "flags " << c.flags << " value " << c.value;
    }
}

TEST_F(CRPGCalcTest, PowerModeNeedsAPositiveValue)
{
    LoadText(kRules);
    CAspectBatch aspects;
    // A strength of 50 / 3 gives a factor of one third, and the cube root of 8 is 2. The factor is
    // not exact in a float, hence the tolerance.
    aspects.Set(aStrength, 50.0f / 3.0f);
    EXPECT_NEAR(Calc()->CalculateModifiedValue(8.0f, aspects, aStrength | modifierPower), 2.0f, 1e-5f);

    StderrCapture captured;
    // Values of 0 and below come back unchanged, with one warning for each call.
    EXPECT_EQ(Calc()->CalculateModifiedValue(0.0f, aspects, aStrength | modifierPower), 0.0f);
    EXPECT_EQ(Calc()->CalculateModifiedValue(-1.0f, aspects, aStrength | modifierPower), -1.0f);
    EXPECT_EQ(captured.Take(),
              "[WARNING] CRPGCalc::CalculateModifiedValue - cant calculate logarithm from non-positive value "
              "0.000000\n"
              "[WARNING] CRPGCalc::CalculateModifiedValue - cant calculate logarithm from non-positive value "
              "-1.000000\n");
}

TEST_F(CRPGCalcTest, LevelTableStartsAtLevelOne)
{
    LoadText(kRules);
    const struct
    {
        unsigned level;
        // Level 0 and levels past the table answer a descriptor asking for 1073741824 experience
        // and granting no points, so callers get an entry and not a null pointer.
        int xp, attr, skill;
    } cases[] = {{1, 0, 0, 0},   {2, 100, 2, 5}, {3, 300, 0, 0}, {4, 700, 0, 1},
                 {5, 1073741824, 0, 0}, {0, 1073741824, 0, 0}, {1000, 1073741824, 0, 0}};
    for (const auto& c : cases) {
        const CRPGCalc::SLevelDescr* descr = Calc()->GetLevelDescr(c.level);
        ASSERT_NE(descr, nullptr);
        EXPECT_EQ(descr->mReqXp, c.xp) << c.level;
        EXPECT_EQ(descr->mAttrPoints, c.attr) << c.level;
        EXPECT_EQ(descr->mSkillPoints, c.skill) << c.level;
    }
}

TEST_F(CRPGCalcTest, ANormalisationOfZeroIsRefused)
{
    // A written 0, a missing element and text that is no number all end up as 0 and are refused
    // alike.
    const char* const files[] = {
        "<root><normalisation-factor>0</normalisation-factor><level-reference-value>4</level-reference-value></root>",
        "<root><level-reference-value>4</level-reference-value></root>",
        "<root><normalisation-factor>none</normalisation-factor><level-reference-value>4</level-reference-value></root>",
    };
    for (const char* file : files) {
        std::string printed = LoadText(file);
        EXPECT_NE(printed.find("ERROR: " + (mDir / "rpg.xml") + ": normalisation-factor must not be 0; using 1\n"),
                  std::string::npos)
            << printed;
        EXPECT_EQ(Calc()->GetNormalisation(), 1.0f);
        // Only the bad setting is replaced; the level reference from the same file is kept.
        EXPECT_EQ(Calc()->GetLevelReference(), 4.0f);

        // Damage stays a number, so what is hit below zero still dies.
        CAspectBatch target;
        EXPECT_EQ(Calc()->CalculateDamageAfterResistance(30.0f, dtFire, target), 30.0f);
        target.Set(aFireResist, 2.0f);
        // With a normalisation of 1, a resistance of 2 halves the damage twice: 30, 15, 7.5.
        EXPECT_FLOAT_EQ(Calc()->CalculateDamageAfterResistance(30.0f, dtFire, target), 7.5f);
        target.Set(aStrength, 0.0f);
        // A strength of 0 makes the factor 0, and the inverse answers 0 instead of dividing by it.
        EXPECT_EQ(Calc()->CalculateModifiedValue(30.0f, target, aStrength | modifierInverse), 0.0f);
    }
}

TEST_F(CRPGCalcTest, ALevelReferenceOfMinusOneIsRefused)
{
    // The level factor divides by the reference plus 1, so -1 would mean dividing by 0.
    std::string printed = LoadText(
        "<root><normalisation-factor>50</normalisation-factor><level-reference-value>-1</level-reference-value></root>");
    EXPECT_NE(printed.find("ERROR: " + (mDir / "rpg.xml") + ": level-reference-value must not be -1; using 0\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(Calc()->GetLevelReference(), 0.0f);
    // The level factor stays a number: level squared.
    CAspectBatch caster;
    caster.Set(aLevel, 3.0f);
    // With the reference at 0, level 3 gives (3 / 1)^2 = 9, so 10 becomes 90.
    EXPECT_FLOAT_EQ(Calc()->CalculateModifiedValue(10.0f, caster, aLevel), 90.0f);
}

TEST_F(CRPGCalcTest, AMissingFileKeepsTheDefaults)
{
    std::string printed = Load(mDir / "absent.xml");
    EXPECT_NE(printed.find("WARNING: " + (mDir / "absent.xml") + " could not be read; the rules use their defaults\n"),
              std::string::npos)
        << printed;
    // An unreadable file gets its own warning, and the complaint about a zero normalisation must
    // not appear beside it.
    EXPECT_EQ(printed.find("normalisation-factor must not be 0"), std::string::npos) << printed;
    EXPECT_EQ(Calc()->GetNormalisation(), 1.0f);
    EXPECT_EQ(Calc()->GetLevelReference(), 0.0f);
    EXPECT_EQ(Calc()->GetLevelDescr(1)->mReqXp, 0);
    // Without a file no level beyond the first can be described, so level 2 already asks for the
    // closing amount.
    EXPECT_EQ(Calc()->GetLevelDescr(2)->mReqXp, 1073741824);

    CAspectBatch target;
    target.Set(aPhysResist, 1.0f);
    target.Set(aLevel, 3.0f);
    // The defaults are a normalisation of 1 and a reference of 0, so a resistance of 1 halves 10
    // to 5.
    EXPECT_FLOAT_EQ(Calc()->CalculateDamageAfterResistance(10.0f, dtPhysical, target), 5.0f);
    EXPECT_FLOAT_EQ(Calc()->CalculateModifiedValue(10.0f, target, aLevel), 90.0f);
}

// Over the numbers the game's own rules meet, nothing turns into NaN or infinity.
TEST_F(CRPGCalcTest, TheGameRulesStayFinite)
{
    std::string printed = Load("data/rpg.xml");
    EXPECT_EQ(printed.find("ERROR"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
    const float n = Calc()->GetNormalisation();
    // Asserted and not just expected: the loops below step by fractions of n and would never end
    // if it were 0.
    ASSERT_GT(n, 0.0f);
    ASSERT_GT(Calc()->GetLevelReference(), -1.0f);

    unsigned levels = 1;
    // Walks up to the first level that asks for the closing amount, checking on the way that each
    // level needs more experience than the one before. Afterwards levels holds the last real
    // level.
    while (Calc()->GetLevelDescr(levels + 1)->mReqXp != 1073741824) {
        EXPECT_GT(Calc()->GetLevelDescr(levels + 1)->mReqXp, Calc()->GetLevelDescr(levels)->mReqXp) << levels;
        ++levels;
    }
    EXPECT_GE(levels, 30u);

    // From four normalisation steps below zero to eight above, so the damage is scaled by anything
    // from 16 down to 1/256.
    for (float resistance = -4 * n; resistance <= 8 * n; resistance += n / 4) {
        for (float damage : {0.0f, 0.5f, 12.0f, 1000.0f}) {
            // Counting through the types relies on their values running without gaps from
            // dtPhysical to dtVorpal.
            for (int type = dtPhysical; type <= dtVorpal; ++type) {
                CAspectBatch target;
                target.Set(ResistanceAspect(static_cast<EDamageType>(type)), resistance);
                float after = Calc()->CalculateDamageAfterResistance(damage, static_cast<EDamageType>(type), target);
                EXPECT_TRUE(std::isfinite(after)) << type << " " << resistance << " " << damage;
                EXPECT_GE(after, 0.0f);
            }
        }
    }
    // Level 0 and the level just past the table are included, since both can be asked for.
    for (unsigned level = 0; level <= levels + 1; ++level) {
        // Starts at 0, where an attribute's factor is 0 and the inverse could divide by it.
        for (float aspect = 0; aspect <= 4 * n; aspect += n / 2) {
            CAspectBatch aspects;
            aspects.Set(aLevel, static_cast<float>(level));
            aspects.Set(aStrength, aspect);
            aspects.Set(aIntelligence, aspect);
            // The cast gives the list a single element type: the other entries are already int,
            // and a plain enum value among them would not compile.
            for (int flags : {int(aLevel), aLevel | aStrength, aStrength | modifierInverse,
                              aLevel | aIntelligence | modifierInverse, aIntelligence | modifierPower}) {
                float modified = Calc()->CalculateModifiedValue(25.0f, aspects, flags);
                EXPECT_TRUE(std::isfinite(modified)) << level << " " << aspect << " " << flags;
            }
        }
    }
}

}  // namespace
