// The player template: what it reads besides the actor template (HUD images,
// trees, trigger effects), what it refuses, and the players it makes; the
// roster loading the game's own heroes.
#include "Logic/Factory/CPlayerTemplate.h"

#include "../../Support/StderrCapture.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "ResourceManager/CResourceManager.h"
#include "../../Support/ScratchDir.h"
#include "../../Support/WorldFixture.h"

#include <string>

namespace {

class CPlayerTemplateTest : public WorldFixture
{
protected:
    // Returns null both when nothing loads and when the file gives a template of another class,
    // since the cast turns either into null; mSaid then tells why.
    CPlayerTemplate* Load(const std::string& children, const std::string& type = "player")
    {
        // The counter gives each call a path of its own. With a fixed name the cache could answer
        // with the template of an earlier call in the same test.
        const std::string path =
            mFiles.Write("player" + std::to_string(mCount++) + ".xml",
                         "<root type=\"" + type + "\"><maxhp min=\"50\" max=\"50\"/>" + children + "</root>");
        StderrCapture captured;
        CPlayerTemplate* loaded = dynamic_cast<CPlayerTemplate*>(
            System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(path));
        mSaid = captured.Take();
        return loaded;
    }

    // Creates a player while keeping its messages off the test output. The result is null if the
    // created object is not a CPlayer, and a null template is not accepted.
    CPlayer* Make(CPlayerTemplate* from)
    {
        StderrCapture captured;
        CPlayer* player = dynamic_cast<CPlayer*>(from->Create(L""));
        captured.Take();
        return player;
    }

    ScratchDir mFiles;
    int mCount = 0;
    std::string mSaid;
};

}  // namespace

TEST_F(CPlayerTemplateTest, HudChildrenSetTheirImagesByName)
{
    CPlayerTemplate* loaded =
        Load("<hud><bg path=\"data/GUI/bg.png\"/><xp path=\"data/GUI/xp.png\"/><circle4 path=\"x.png\"/>"
             "<hp other=\"1\"/></hud>");
    ASSERT_NE(loaded, nullptr) << mSaid;
    const SHudDesc& hud = loaded->GetHudImages();
    for (int i = 0; i < SHudDesc::IMAGE_COUNT; ++i) {
        // Slot 1 belongs to bg and slot 12 to xp. The circle4 child fills no slot, and hp has no
        // path attribute, so all the other slots must stay empty.
        const char* expected = i == 1 ? "data/GUI/bg.png" : i == 12 ? "data/GUI/xp.png" : "";
        EXPECT_EQ(hud.mImages[i], expected) << CPlayerTemplate::HudImageNames[i];
    }
    CPlayer* player = Make(loaded);
    EXPECT_EQ(player->GetHudDesc().mImages[12], "data/GUI/xp.png");
}

TEST_F(CPlayerTemplateTest, WithoutHudOrOfAnotherTypeNothingLoads)
{
    EXPECT_EQ(Load(""), nullptr);
    EXPECT_NE(mSaid.find("ERROR: didn't find <hud> in player xml"), std::string::npos) << mSaid;
    // This file has the required hud, so its root type is what keeps it from giving a player
    // template.
    EXPECT_EQ(Load("<hud/>", "enemy"), nullptr);
}

TEST_F(CPlayerTemplateTest, PlayersStartAtLevelOneWithListsOfTheirOwn)
{
    const std::string heal = mFiles.Write("heal.xml", "<root type=\"ability\" class=\"self\"><name>heal</name>"
                                                      "<effect type=\"heal\"/></root>");
    const std::string tree = mFiles.Write("tree.xml", "<root type=\"ability-tree\"><ability code=\"heal\"><name>" +
                                                          heal + "</name><start-level>1</start-level></ability></root>");
    // The level range of 5 to 9 is there to be ignored: the players made below start at 1. The
    // heal ability is given twice, once directly and once through the tree, to fill the list from
    // both sources.
    CPlayerTemplate* loaded = Load("<level min=\"5\" max=\"9\"/><ability name=\"" + heal +
                                   "\"/><ability-tree code=\"support\">" + tree + "</ability-tree><hud/>");
    ASSERT_NE(loaded, nullptr) << mSaid;
    CPlayer* first = Make(loaded);
    CPlayer* second = Make(loaded);
    for (CPlayer* player : {first, second}) {
        EXPECT_EQ(player->GetLevel(), 1);
        EXPECT_EQ(player->GetCategory(), PHYSICAL_PLAYER);
        // The trees are shared: a player points at the template's own list, so the template must
        // outlive its players. The ability instances, by contrast, belong to each player.
        EXPECT_EQ(player->GetAbilityTrees(), &loaded->GetAbilityTrees());
        EXPECT_EQ(player->FindAbilityTree("support"), 0);
        // The template's ability, then the tree's start level.
        EXPECT_EQ(player->GetAbilityPerformer().GetInstances().size(), 2u);
        EXPECT_EQ(player->GetPlayerController()->GetTriggerEffects(), nullptr);
    }
    EXPECT_NE(&first->GetAbilityPerformer().GetInstances(), &second->GetAbilityPerformer().GetInstances());
    EXPECT_NE(&first->GetAbilityPerformer().GetInstances(), &loaded->GetAbilities());
    // Tree 0, ability 0 is the heal of the support tree, which sits at index 1 behind the
    // template's own ability. It goes from 1 to 2 for the first player, while the second stays at
    // 1.
    first->AdvanceAbilityLevel(0, 0);
    EXPECT_EQ(first->GetAbilityPerformer().GetInstances()[1].mLevel, 2);
    EXPECT_EQ(second->GetAbilityPerformer().GetInstances()[1].mLevel, 1);
}

TEST_F(CPlayerTemplateTest, TheHeroesLoadAndReplaceEachOther)
{
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    StderrCapture captured;
    CPlayer* first = roster->LoadPlayer(0);
    // Loading slot 0 a second time replaces the hero there, so the roster ends up with two players
    // after three loads.
    CPlayer* again = roster->LoadPlayer(0);
    CPlayer* other = roster->LoadPlayer(1);
    captured.Take();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(first->GetUniqueId(), L"player0");
    EXPECT_EQ(other->GetUniqueId(), L"player1");
    // The replaced hero is marked and loses its number, but it isn't freed yet, which is why it
    // can still be read here.
    EXPECT_TRUE(first->IsMarkedForDelete());
    EXPECT_EQ(first->GetNumber(), -1);
    EXPECT_EQ(roster->GetPlayers(), (std::vector<CPlayer*>{again, other}));
    EXPECT_EQ(again->GetLevel(), 1);
    EXPECT_EQ(again->GetAbilityTrees()->size(), 4u);
    EXPECT_EQ(again->GetPlayerController()->GetTriggerEffects(), nullptr);
    EXPECT_FALSE(again->GetHudDesc().mImages[2].empty());
    // Two heroes must not show the same picture in slot 2; this would fail if the HUD images were
    // shared between their templates.
    EXPECT_NE(again->GetHudDesc().mImages[2], other->GetHudDesc().mImages[2]);
}
