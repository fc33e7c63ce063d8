/*
 * Loads door, loot, obstacle, wall and hook templates from small XML files, creates objects from
 * them and checks what reaches the object. Per-instance parameters take a round trip: an element
 * is read into a CTemplateParam, applied to the created object with Parametrise, written as text
 * and read again. Create must come before Parametrise, since the latter works on a finished
 * object. Tests that count random draws share one generator with the code they test, so they have
 * to seed it again just before Create.
 */
#include "../../Support/StderrCapture.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CDoorTemplate.h"
#include "Logic/Factory/CHookTemplate.h"
#include "Logic/Factory/CLootTemplate.h"
#include "Logic/Factory/CObstacleTemplate.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Logic/Factory/CWallTemplate.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CHook.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Logic/MapObjects/CWall.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Utils/CXml.h"
#include "TemplateTestSupport.h"

#include <memory>
#include <sstream>

namespace {

class MapObjectTemplatesTest : public TemplateTest
{
protected:
    // Reads the parameters of one map object element, quietly.
    static CTemplateParam* Read(CPhysicalTemplate* tmpl, const std::string& element)
    {
        // The document is gone when this returns, so the tests also depend on the parameters
        // outliving the XML they were read from. The caller owns the result and wraps it in a
        // unique_ptr.
        CXml xml(element);
        StderrCapture captured;
        CTemplateParam* param = tmpl->ReadParam(xml, xml.GetRootNode(), nullptr);
        captured.Take();
        return param;
    }

    // Passes param on as it is, null included; a null set gives an empty string.
    static std::string Written(CPhysicalTemplate* tmpl, CTemplateParam* param, int indent = 1)
    {
        std::ostringstream out;
        tmpl->SerializeParam(out, param, indent);
        return out.str();
    }
};

// Names animations for the two resting states only and leaves out opening and closing, so that the
// fallback can be tested.
const char* const kDoor =
    "<root type=\"door\"><anim type=\"open\" name=\"chest\"/><anim type=\"closed\" name=\"chest-break\"/></root>";

}  // namespace

TEST_F(MapObjectTemplatesTest, ADoorWithTwoAnimationsFallsBackForTheMovingStates)
{
    CDoorTemplate* tmpl = LoadTemplate<CDoorTemplate>("door.xml", kDoor);
    ASSERT_NE(tmpl, nullptr);
    CAnimationManager* anims = CAnimationManager::GetSingleton();
    // Create returns the general type and static_cast checks nothing, so the cast holds only
    // because the template is known to make doors.
    CDoor* door = static_cast<CDoor*>(tmpl->Create(L"gate"));
    EXPECT_EQ(door->GetUniqueId(), L"gate");
    EXPECT_EQ(door->GetTemplate(), tmpl);
    EXPECT_EQ(door->GetCategory(), PHYSICAL_DOOR);
    EXPECT_EQ(door->GetStateAnimation(CDoor::dsOpen), anims->GetAnimation("chest"));
    // A moving state borrows the animation of the state it leads to: opening uses the open one,
    // "chest", and closing uses the closed one, "chest-break".
    EXPECT_EQ(door->GetStateAnimation(CDoor::dsOpening), anims->GetAnimation("chest"));
    EXPECT_EQ(door->GetStateAnimation(CDoor::dsClosing), anims->GetAnimation("chest-break"));
    EXPECT_FALSE(tmpl->CoreMapObject());
    EXPECT_EQ(LoadTemplate("not-door.xml", "<root type=\"wall\"/>")->GetType(), "CWallTemplate");
}

TEST_F(MapObjectTemplatesTest, ADoorsConditionAndEffectReachTheDoorAndReadBackAfterWriting)
{
    CDoorTemplate* tmpl = LoadTemplate<CDoorTemplate>("door.xml", kDoor);
    ASSERT_NE(tmpl, nullptr);
    std::unique_ptr<CTemplateParam> param(Read(tmpl,
        "<object><cond check=\"once\"><type>killed</type><param>boss</param></cond>"
        "<effect-on-open type=\"stun\"/></object>"));
    CDoor* door = static_cast<CDoor*>(tmpl->Create(L""));
    tmpl->Parametrise(door, param.get());
    ASSERT_NE(door->GetCondition(), nullptr);
    // The console form joins check, type and param with semicolons, so a single comparison covers
    // all three parts of the condition.
    EXPECT_EQ(door->GetCondition()->SerializeConsoleFriendly(), "once;killed;boss");
    ASSERT_NE(door->GetOnOpened(), nullptr);

    const std::string text = Written(tmpl, param.get());
    std::unique_ptr<CTemplateParam> again(Read(tmpl, "<object>" + text + "</object>"));
    CCondition* condition = again->GetCondition("cond");
    ASSERT_NE(condition, nullptr) << text;
    EXPECT_EQ(condition->SerializeConsoleFriendly(), "once;killed;boss");
    // The effect is stored under "on-open", although its element is called effect-on-open. The
    // condition's key, "cond", is the same as its element.
    CEffectHandle* effect = again->GetEffect("on-open");
    ASSERT_NE(effect, nullptr) << text;
    EXPECT_EQ(CEffectManager::GetSingleton()->GetType(effect->GetOffset()), EffectTypes::etStun);
    // Writing what was just read gives the same text again, so repeated saving and loading neither
    // adds nor loses anything.
    EXPECT_EQ(Written(tmpl, again.get()), text);
}

TEST_F(MapObjectTemplatesTest, ADoorWithOnlyAConditionWritesOnlyTheCondition)
{
    CDoorTemplate* tmpl = LoadTemplate<CDoorTemplate>("door.xml", kDoor);
    std::unique_ptr<CTemplateParam> param(Read(tmpl, "<object><cond check=\"is\"><type>clear</type></cond></object>"));
    CCondition* condition = param->GetCondition("cond");
    std::ostringstream expected;
    // The condition is serialized with depth 2 while Written passes 1: the door template writes
    // its condition one level deeper than the depth it is given. The whole text is compared, so an
    // empty effect element would show up too.
    condition->Serialize(expected, 2);
    EXPECT_EQ(Written(tmpl, param.get()), expected.str());
    EXPECT_EQ(Written(tmpl, nullptr), "");
}

TEST_F(MapObjectTemplatesTest, TwoDoorsOfOneTemplateHaveTheirOwnConditions)
{
    CDoorTemplate* tmpl = LoadTemplate<CDoorTemplate>("door.xml", kDoor);
    // Both doors come from one template and differ only in the param text, a and b. A condition
    // kept in the template instead of the door would make the second Parametrise change the first
    // door as well.
    std::unique_ptr<CTemplateParam> first(Read(tmpl, "<object><cond check=\"is\"><type>killed</type><param>a</param></cond></object>"));
    std::unique_ptr<CTemplateParam> second(Read(tmpl, "<object><cond check=\"is\"><type>killed</type><param>b</param></cond></object>"));
    CDoor* one = static_cast<CDoor*>(tmpl->Create(L"one"));
    CDoor* two = static_cast<CDoor*>(tmpl->Create(L"two"));
    tmpl->Parametrise(one, first.get());
    tmpl->Parametrise(two, second.get());
    EXPECT_EQ(one->GetCondition()->GetId(), "a");
    EXPECT_EQ(two->GetCondition()->GetId(), "b");
}

TEST_F(MapObjectTemplatesTest, LootTakesItsRecordAndFixedSizeAndKeepsItsAbilityWhenWritten)
{
    CLootTemplate* tmpl = LoadTemplate<CLootTemplate>("sword.xml",
        "<root type=\"loot\"><radius min=\"2\" max=\"2\"/><scale min=\"3\" max=\"3\"/><genre>weapon</genre>"
        "<name name=\"Old sword\"/><droprate value=\"0.4\"/><level value=\"3\"/>"
        "<image filename=\"data/loots/icons/sword.png\"/></root>");
    ASSERT_NE(tmpl, nullptr);
    // A missing effect is reported but doesn't stop the item from loading, as the assertion before
    // this has shown.
    EXPECT_NE(mStderr.find("Item Old sword doesn't have any effect"), std::string::npos) << mStderr;
    EXPECT_EQ(tmpl->GetLoot().mLevel, 3);
    EXPECT_FLOAT_EQ(tmpl->GetLoot().mDropRate, 0.4f);

    const std::vector<int> draws = DrawsAfterSeed(11, 1);
    // DrawsAfterSeed seeds the same generator and uses up its numbers, so it has to be set back to
    // the start before Create. The next rand() then equals draws[0] only if Create drew nothing.
    CRand::GetSingleton()->Seed(11);
    CLoot* loot = static_cast<CLoot*>(tmpl->Create(L""));
    EXPECT_EQ(rand(), draws[0]);  // made without drawing
    // The file asks for a radius of 2, but loot gets the fixed LOOT_RADIUS instead.
    EXPECT_FLOAT_EQ(loot->GetCircleRadius(), CLootTemplate::LOOT_RADIUS);
    // The object points at the record inside the template and doesn't copy it. Every loot of this
    // template therefore depends on the template staying loaded, and a second one gives the same
    // address.
    EXPECT_EQ(loot->GetLootTemplate(), &tmpl->GetLoot());
    EXPECT_EQ(loot->GetGenre(), L"weapon");
    EXPECT_EQ(static_cast<CLoot*>(tmpl->Create(L""))->GetLootTemplate(), loot->GetLootTemplate());

    std::unique_ptr<CTemplateParam> param(Read(tmpl, "<object><ability>data/abilities/hero/heal.xml</ability></object>"));
    tmpl->Parametrise(loot, param.get());
    ASSERT_NE(loot->GetItem(), nullptr);
    EXPECT_EQ(loot->GetItem()->GetAbility(), "data/abilities/hero/heal.xml");
    const std::string text = Written(tmpl, param.get());
    EXPECT_EQ(text, "\t<ability>data/abilities/hero/heal.xml</ability>\n");
    std::unique_ptr<CTemplateParam> again(Read(tmpl, "<object>" + text + "</object>"));
    // The index operator would add an empty entry for a missing key. That does no harm in this
    // comparison, but the test for absence further down has to use count.
    EXPECT_EQ(again->mStrings["ability"], "data/abilities/hero/heal.xml");

    // An empty element is treated like a missing one: no key is stored, so nothing is written
    // back.
    std::unique_ptr<CTemplateParam> empty(Read(tmpl, "<object><ability></ability></object>"));
    EXPECT_EQ(empty->mStrings.count("ability"), 0u);
    EXPECT_EQ(Written(tmpl, empty.get()), "");
}

TEST_F(MapObjectTemplatesTest, AnObstacleDrawsOneFactorForStatsRadiusAndScale)
{
    CObstacleTemplate* tmpl = LoadTemplate<CObstacleTemplate>("crate.xml",
        "<root type=\"obstacle\"><radius min=\"0.2\" max=\"0.6\"/><scale min=\"1\" max=\"2\"/>"
        "<maxhp min=\"10\" max=\"30\"/><genre>chest</genre><image>data/physicals/obstacles/chest.png</image>"
        "<die-anim>chest-break</die-anim><color a=\"0.5\"/></root>");
    ASSERT_NE(tmpl, nullptr);
    // Two draws are prepared: the first is the one Create should use, and the second must be the
    // next to come. If Create drew twice, rand() would already be past draws[1].
    const std::vector<int> draws = DrawsAfterSeed(11, 2);
    CRand::GetSingleton()->Seed(11);
    CObstacle* crate = static_cast<CObstacle*>(tmpl->Create(L"crate"));
    EXPECT_EQ(rand(), draws[1]);
    // Dividing the draw by 2 to the power of 31 gives a factor from 0 to 1. At 0.5 the crate would
    // have 10 + 20 * 0.5 = 20 hit points and a radius of 0.1 + 0.3 = 0.4. Sharing the factor ties
    // size to strength, so a larger crate is also a tougher one.
    const float f = Factor(draws[0]);
    EXPECT_FLOAT_EQ(crate->GetStats()->GetBaseAspects()[aMaxHP], 10.0f + 20.0f * f);
    EXPECT_FLOAT_EQ(crate->GetCircleRadius(), 0.2f * (1.0f - f) + 0.6f * f);
    EXPECT_EQ(crate->GetCategory(), PHYSICAL_OBSTACLE);
    EXPECT_TRUE(crate->IsChest());
    EXPECT_EQ(crate->GetBreakingAnimation(), CAnimationManager::GetSingleton()->GetAnimation("chest-break"));
    float r, g, b, a;
    crate->GetColor(&r, &g, &b, &a);
    // The colour element gives only a, and a component left out stays at 1.
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(MapObjectTemplatesTest, WallsAreUnnamedRectanglesWithOneOfTheirImages)
{
    CWallTemplate* tmpl = LoadTemplate<CWallTemplate>("wall.xml",
        "<root type=\"wall\"><image filename=\"data/physicals/walls/stone-wall.png\"/><size x=\"3\" y=\"0.5\"/></root>");
    ASSERT_NE(tmpl, nullptr);
    const std::vector<int> draws = DrawsAfterSeed(11, 2);
    CRand::GetSingleton()->Seed(11);
    CWall* wall = static_cast<CWall*>(tmpl->Create(L"named"));
    EXPECT_EQ(rand(), draws[1]);  // one draw, also for a single image
    // The name passed to Create is dropped: walls have no identifier, so they can't be found by
    // one.
    EXPECT_EQ(wall->GetUniqueId(), L"");
    EXPECT_EQ(wall->GetRectSize(), sf::Vector2f(3.0f, 0.5f));
    EXPECT_EQ(wall->GetImage(), "data/physicals/walls/stone-wall.png");
    EXPECT_TRUE(tmpl->CoreMapObject());
    // An empty name leaves no images at all, not a list holding one empty string. Setting a name
    // afterwards gives a list with just that entry.
    tmpl->SetImageFilename("");
    EXPECT_TRUE(tmpl->GetImages().empty());
    tmpl->SetImageFilename("data/physicals/walls/invisible-wall.png");
    EXPECT_EQ(tmpl->GetImages(), std::vector<std::string>{"data/physicals/walls/invisible-wall.png"});
}

TEST_F(MapObjectTemplatesTest, AHookCarriesItsTemplatesEffectAndItsOwn)
{
    CHookTemplate* tmpl = LoadTemplate<CHookTemplate>("hook.xml", "<root type=\"hook\"><effect type=\"stun\"/></root>");
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(tmpl->GetEffect(), nullptr);
    CHook* hook = static_cast<CHook*>(tmpl->Create(L"named"));
    EXPECT_EQ(hook->GetUniqueId(), L"");
    EXPECT_EQ(hook->GetCategory(), PHYSICAL_HOOK);
    // Unlike a door, a hook doesn't remember the template it came from.
    EXPECT_EQ(hook->GetTemplate(), nullptr);
    ASSERT_NE(hook->GetAppliedEffectContainer(), nullptr);
    // The count is taken before Parametrise and already includes what the template's own effect
    // put there. The instance's effect must add exactly one to it, so it joins the template's
    // effect and doesn't replace it, even though both are stuns.
    const size_t before = hook->GetAppliedEffectContainer()->GetEffects().size();
    EXPECT_GT(before, 0u);
    std::unique_ptr<CTemplateParam> param(Read(tmpl, "<object><perm-effect type=\"stun\"/></object>"));
    tmpl->Parametrise(hook, param.get());
    EXPECT_EQ(hook->GetAppliedEffectContainer()->GetEffects().size(), before + 1);
}
