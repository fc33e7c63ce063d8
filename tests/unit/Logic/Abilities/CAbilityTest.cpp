/*
 * Builds abilities from short XML texts and checks what ends up in their fields, then lets loaded
 * melee abilities act in a small world. The loading tests need no world: two call Load directly to
 * see its answer, the others go through MakeAbility and look at the fields or the captured stderr.
 * The range tests share a fixture that gives them an actor manager and Spawn. There the range and
 * width from the XML must come back as the reach and cone of InMeleeRange, and as the radius and
 * angle of the detector that PerformMelee leaves behind.
 */
#include "Logic/Abilities/CAbility.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CActor.h"
#include "Logic/CDetector.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Logic/Effects/CEffectManager.h"
#include "../../Support/WorldFixture.h"
#include "AbilityTestSupport.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One valid effect element for tests that need an ability which does something. With it a self
// ability loads without the no-effect report.
const char* const kHeal = "<effect type=\"heal\"><amount value=\"5\"/></effect>";

// Class words are matched exactly: "melee" gives acMelee, while "Melee" and the empty word make
// Load return false and leave acNone. Passive and export abilities load, yet their trigger stays
// empty.
TEST(CAbilityTest, TheClassWordDecidesTheKindAndWhetherTheTriggerIsRead)
{
    struct SCase
    {
        const char* mWord;
        bool mLoaded;
        CAbility::EAbilityClass mClass;
        const char* mTrigger;
    };
    const std::vector<SCase> cases = {
        {"melee", true, CAbility::acMelee, "ab"},     {"bullet", true, CAbility::acBullet, "ab"},
        {"self", true, CAbility::acSelf, "ab"},       {"passive", true, CAbility::acPassive, ""},
        {"export", true, CAbility::acExport, ""},     {"Melee", false, CAbility::acNone, ""},
        {"", false, CAbility::acNone, ""},
    };
    for (const SCase& c : cases) {
        // The trigger element is there in each case, so an empty mTrigger means that the class
        // kept it from being read, not that there was nothing to read.
        CXml xml(std::string("<root type=\"ability\" class=\"") + c.mWord + "\"><trigger>ab</trigger>" + kHeal +
                 "<name>Swing</name></root>");
        CAbility ability;
        EXPECT_EQ(ability.Load(xml, xml.GetRootNode()), c.mLoaded) << c.mWord;
        EXPECT_EQ(ability.mClass, c.mClass) << c.mWord;
        EXPECT_EQ(ability.mTrigger, c.mTrigger) << c.mWord;
        // What was read before the class stays.
        EXPECT_EQ(ability.mName, L"Swing") << c.mWord;
    }
}

// The root's type is checked before the name is stored. A monster file with a valid class word
// fails and leaves the name empty, unlike a bad class word, which keeps it.
TEST(CAbilityTest, AFileOfAnotherTypeIsNoAbility)
{
    CXml xml("<root type=\"monster\" class=\"melee\"><name>Swing</name></root>");
    CAbility ability;
    EXPECT_FALSE(ability.Load(xml, xml.GetRootNode()));
    EXPECT_TRUE(ability.mName.empty());
}

TEST(CAbilityTest, MissingElementsReadAsTheirDefaults)
{
    // The duration is given without a focus-mana-cost. That alone makes no focus ability, and the
    // 4 is not kept: mFocusMaxDuration evaluates to 0.
    AbilityPtr ability = MakeAbility("melee", "<focus-max-duration value=\"4\"/>");
    // Without a max-level element the level has no practical limit, rather than a limit of 0.
    EXPECT_EQ(ability->mMaxLevel, INT_MAX);
    EXPECT_TRUE(ability->mBuyable);
    EXPECT_FALSE(ability->mIsFocus);
    EXPECT_FLOAT_EQ(ability->mFocusMaxDuration.Evaluate(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(ability->mRange.Evaluate(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(ability->mCastTime.Evaluate(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(ability->mWidth, 0.0f);
    EXPECT_EQ(ability->mEffect, nullptr);
    EXPECT_EQ(ability->mEmitter, nullptr);
}

TEST(CAbilityTest, EveryElementIsRead)
{
    AbilityPtr ability = MakeAbility(
        "melee",
        std::string("<name>Cleave</name><description>Wide</description><icon>data/a.png</icon>"
                    "<unavailable-icon>data/b.png</unavailable-icon><manacost value=\"3\"/><delay value=\"0.2\"/>"
                    "<cooldown value=\"1.5\"/><casttime value=\"0.4\"/><range value=\"2\"/><width value=\"90\"/>"
                    "<focus-mana-cost value=\"2\"/><focus-max-duration value=\"6\"/><max-level value=\"5\"/>"
                    "<no-buy/><power calc=\"level*10\"/>") +
            kHeal + "<self-effect type=\"stun\"/><cast-time-effect type=\"stun\"/><delay-effect type=\"stun\"/>");
    EXPECT_EQ(ability->mName, L"Cleave");
    EXPECT_EQ(ability->mDescription, L"Wide");
    EXPECT_EQ(ability->mIcon, "data/a.png");
    EXPECT_EQ(ability->mUnavailableIcon, "data/b.png");
    // Constants can be evaluated without a context. The power, which refers to the level, is only
    // asked whether it is an expression.
    EXPECT_FLOAT_EQ(ability->mManaCost.Evaluate(nullptr), 3.0f);
    EXPECT_FLOAT_EQ(ability->mDelay.Evaluate(nullptr), 0.2f);
    EXPECT_FLOAT_EQ(ability->mCooldown.Evaluate(nullptr), 1.5f);
    EXPECT_FLOAT_EQ(ability->mCastTime.Evaluate(nullptr), 0.4f);
    EXPECT_FLOAT_EQ(ability->mRange.Evaluate(nullptr), 2.0f);
    EXPECT_FLOAT_EQ(ability->mWidth, 90.0f);
    EXPECT_TRUE(ability->mIsFocus);
    EXPECT_FLOAT_EQ(ability->mFocusManaCost.Evaluate(nullptr), 2.0f);
    EXPECT_FLOAT_EQ(ability->mFocusMaxDuration.Evaluate(nullptr), 6.0f);
    EXPECT_EQ(ability->mMaxLevel, 5);
    EXPECT_FALSE(ability->mBuyable);
    EXPECT_TRUE(ability->mPower.IsExpression());
    ASSERT_NE(ability->mEffect, nullptr);
    // The handle holds an offset into the effect manager's store, so the type has to be looked up
    // there.
    EXPECT_EQ(CEffectManager::GetSingleton()->GetType(ability->mEffect->GetOffset()), EffectTypes::etHeal);
    EXPECT_NE(ability->mSelfEffect, nullptr);
    EXPECT_NE(ability->mCastTimeEffect, nullptr);
    EXPECT_NE(ability->mDelayEffect, nullptr);
}

TEST(CAbilityTest, SelfAndPassiveAbilitiesWithoutEffectAreReportedByName)
{
    for (const char* kind : {"self", "passive"}) {
        // A new capture for each kind, so that "passive" cannot pass on the text printed for
        // "self".
        StderrCapture captured;
        AbilityPtr ability = MakeAbility(kind, "<name>Empty hands</name>");
        const std::string err = captured.Take();
        EXPECT_NE(err.find("Empty hands"), std::string::npos) << kind << ": " << err;
        EXPECT_NE(err.find("has no effect"), std::string::npos) << kind;
    }
    StderrCapture captured;
    AbilityPtr withEffect = MakeAbility("self", std::string("<name>Mend</name>") + kHeal);
    EXPECT_EQ(captured.Take().find("has no effect"), std::string::npos);
}

class CAbilityRangeTest : public WorldFixture
{
};

// The target's radius adds to the reach: 2 + 0.5 = 2.5. Straight ahead, 2.4 away (y 7.6) is in
// range and 2.6 away (y 7.4) is not. The targets behind and to the left are 2.4 away as well, so
// only the cone can refuse them. A target on the attacker's own spot counts as in range.
TEST_F(CAbilityRangeTest, TheReachCircleAndTheConeBothDecide)
{
    AbilityPtr swing = MakeAbility("melee", "<range value=\"2\"/><width value=\"90\"/>");
    CPhysical* attacker = Spawn(PHYSICAL_PLAYER, 10, 10);
    attacker->SetRotation(0);
    struct SCase
    {
        float mX, mY;
        bool mInRange;
    };
    // Rotation 0 faces up the screen, towards smaller y.
    const std::vector<SCase> cases = {
        {10, 7.6f, true}, {10, 7.4f, false}, {10, 12.4f, false}, {7.6f, 10, false}, {10, 10, true},
    };
    for (const SCase& c : cases) {
        CPhysical* target = Spawn(PHYSICAL_MONSTER, c.mX, c.mY);
        target->SetBoundingCircle(0.5f);
        EXPECT_EQ(swing->InMeleeRange(attacker, target, nullptr), c.mInRange) << c.mX << "," << c.mY;
    }
}

// A swing leaves a one-frame probe in front of the caster that hits the other side.
TEST_F(CAbilityRangeTest, AMeleeSwingLeavesAProbeAgainstTheOtherSide)
{
    AbilityPtr swing = MakeAbility("melee", std::string("<range value=\"2\"/><width value=\"90\"/>") + kHeal);
    struct SCase
    {
        physCategory mCaster;
        unsigned mHits;
    };
    for (const SCase& c : {SCase{PHYSICAL_PLAYER, PHYSICAL_HOSTILES}, SCase{PHYSICAL_MONSTER, PHYSICAL_PLAYER}}) {
        // Removes the caster and probe of the previous round; otherwise the search below could
        // pick up the old detector.
        mManager->Clear(true);
        CActor* caster = Spawn<CActor>(c.mCaster, 4, 5);
        caster->SetRotation(90);
        swing->PerformMelee(caster, nullptr, Memory::RefCntPtr<CFocusObject>());
        CDetector* probe = nullptr;
        for (CPhysical* physical : mManager->GetPhysicals())
            if (physical->GetCategory() == PHYSICAL_DETECTOR)
                probe = dynamic_cast<CDetector*>(physical);
        ASSERT_NE(probe, nullptr) << c.mCaster;
        EXPECT_EQ(probe->GetCollidingPhysicals(), c.mHits);
        EXPECT_EQ(probe->GetBehaviour(), unsigned(CDetector::bhApplyEffect | CDetector::bhMeleeRange));
        EXPECT_EQ(probe->GetFramesToDeath(), 1);
        // Width 90 becomes the cone angle and range 2 the circle radius. The rotation is also 90,
        // but that one comes from the caster, as does the position.
        EXPECT_FLOAT_EQ(probe->GetMeleeAngle(), 90.0f);
        EXPECT_FLOAT_EQ(probe->GetCircleRadius(), 2.0f);
        EXPECT_EQ(probe->GetRotation(), 90);
        EXPECT_EQ(probe->GetPosition(), sf::Vector2f(4, 5));
    }
}

}  // namespace
