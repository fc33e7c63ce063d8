// A player's abilities: item abilities that join and leave the performer with
// their items, and the ability trees: start levels, buying and its reason
// codes, prerequisites as text, shared triggers and exported powers.
#include "Logic/CPlayer.h"

#include "../Support/StderrCapture.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Utils/CXml.h"
#include "Utils/QuorlUtils.h"
#include "../Support/ScratchDir.h"
#include "../Support/WorldFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test a player with known stats, scratch ability files and the trees bound to that
// player. The player is handed the addresses of mTrees and mCodes, so both have to outlive it.
class CPlayerAbilitiesTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mPlayer = QuietPlayer();
        // Level 1 and speed 4 are the baseline; a Speed() above 4 means that a passive bonus is in
        // force.
        mPlayer->GetStats()->SetBaseAspect(aLevel, 1.0f);
        mPlayer->GetStats()->SetBaseAspect(aSpeed, 4.0f);
    }

    void TearDown() override
    {
        WorldFixture::TearDown();
        // The mode is a static flag that one test switches on, so it is switched off here for
        // whichever test comes next.
        QuorlUtils::isGameInZephrinMode = false;
    }

    // An ability file in the scratch directory; its path is its resource name.
    std::string Ability(const std::string& name, const std::string& kind, const std::string& children = "")
    {
        return mFiles.Write("abilities/" + name + ".xml",
                            "<root type=\"ability\" class=\"" + kind + "\"><name>" + name + "</name>" + children +
                                "</root>");
    }
    // A passive that raises speed for as long as it is owned, which makes joining and leaving the
    // performer visible in one number.
    std::string SpeedPassive(const std::string& name, int amount)
    {
        return Ability(name, "passive",
                       "<effect type=\"modify\"><aspect value=\"speed\"/><amount value=\"" + std::to_string(amount) +
                           "\"/></effect>");
    }

    CItem* Item(const std::string& ability)
    {
        CItem* item = new CItem();
        item->SetAbility(ability);
        return item;
    }

    // A tree read from the ability elements given, bound to the player.
    void BindTree(const std::string& abilities)
    {
        CXml xml("<root>" + abilities + "</root>");
        mTrees.push_back(new CAbilityTree());
        Quietly([&] {
            mTrees.back()->Load(xml, xml.GetRootNode());
            mCodes.push_back("fire");
            // Takes pointers to the fixture's own vectors and not to locals, since the player goes
            // on using them after this helper returns.
            mPlayer->BindAbilityTrees(&mTrees, &mCodes);
        });
    }

    float Speed() const { return mPlayer->GetStats()->GetCurrAspects()[aSpeed]; }
    int Owned() const { return static_cast<int>(mPlayer->GetAbilityPerformer().GetInstances().size()); }
    // Finds the level by comparing node addresses, because two nodes may name the same ability
    // file. Returns 0 if no instance belongs to the node, and looks in the first tree only.
    int LevelOf(int node) const
    {
        const SAbilityNode* wanted = &mTrees[0]->GetNodes()[static_cast<size_t>(node)];
        for (const SAbilityInstance& instance : mPlayer->GetAbilityPerformer().GetInstances())
            if (instance.mNode == wanted)
                return instance.mLevel;
        return 0;
    }

    // Runs after TearDown, so the world and its player are taken down before the trees the player
    // points to are deleted.
    ~CPlayerAbilitiesTest() override
    {
        for (CAbilityTree* tree : mTrees)
            delete tree;
    }

    ScratchDir mFiles;
    CPlayer* mPlayer = nullptr;
    std::vector<CAbilityTree*> mTrees;
    std::vector<std::string> mCodes;
};

// One ability element of a tree. The name element takes the path of the ability file, while the
// code is what other nodes refer to in their prerequisites.
std::string Node(const std::string& code, const std::string& file, const std::string& more = "")
{
    return "<ability code=\"" + code + "\"><name>" + file + "</name>" + more + "</ability>";
}

}  // namespace

TEST_F(CPlayerAbilitiesTest, AnItemGivesItsAbilityUnderItsSlot)
{
    const std::string bolt = Ability("bolt", "self", "<effect type=\"heal\"/>");
    CItem* item = Item(bolt);
    item->SetLevel(3);
    mPlayer->AddItem(item, 2);
    CAbilityPerformer& performer = mPlayer->GetAbilityPerformer();
    const int index = performer.FindAbilityIndexByInvPos(2);
    // Stops the test on a negative index, which would become a huge number in the casts to size_t
    // below.
    ASSERT_GE(index, 0);
    EXPECT_EQ(performer.GetInstances()[static_cast<size_t>(index)].mLevel, 3);
    // No tree node stands behind an ability that came with an item; its level of 3 was taken from
    // the item.
    EXPECT_EQ(performer.GetInstances()[static_cast<size_t>(index)].mNode, nullptr);
    EXPECT_EQ(performer.GetAbility(index)->GetName(), L"bolt");
    EXPECT_EQ(mPlayer->GetItem(2), item);
    EXPECT_EQ(item->GetSlot(), 2u);
}

TEST_F(CPlayerAbilitiesTest, ASwappedOutItemTakesItsAbilityAlong)
{
    mPlayer->AddItem(Item(SpeedPassive("haste", 2)), 0);
    EXPECT_GT(Speed(), 4.0f);
    const std::string bolt = Ability("bolt", "self", "<effect type=\"heal\"/>");
    CItem* replacement = Item(bolt);
    // The slot is occupied, so the old item has to leave with its ability before the new one takes
    // its place.
    mPlayer->AddItem(replacement, 0);

    EXPECT_FLOAT_EQ(Speed(), 4.0f);  // the passive bonus went with the old item
    EXPECT_EQ(mPlayer->GetItems(), std::vector<CItem*>{replacement});
    CAbilityPerformer& performer = mPlayer->GetAbilityPerformer();
    const int index = performer.FindAbilityIndexByInvPos(0);
    ASSERT_GE(index, 0);
    EXPECT_EQ(performer.GetAbility(index)->GetName(), L"bolt");
    int usable = 0;
    for (const SAbilityInstance& instance : performer.GetInstances())
        usable += instance.mAbility != nullptr;
    EXPECT_EQ(usable, 1);
}

TEST_F(CPlayerAbilitiesTest, MovingAnItemBackAndForthDoesNotStackItsPassive)
{
    CItem* haste = Item(SpeedPassive("haste", 2));
    mPlayer->AddItem(haste, 1);
    const float boosted = Speed();
    EXPECT_GT(boosted, 4.0f);
    for (int i = 0; i < 3; ++i) {
        // Each round goes to 3, to 1, onto 1 again and back to 3. From the second round on, this
        // first call also lands on the item's own slot. One move that added the passive without
        // removing it would raise the speed above boosted.
        mPlayer->AddItem(haste, 3);
        mPlayer->AddItem(haste, 1);
        mPlayer->AddItem(haste, 1);  // onto its own slot
        mPlayer->AddItem(haste, 3);
    }
    EXPECT_FLOAT_EQ(Speed(), boosted);
    EXPECT_EQ(mPlayer->GetItems(), std::vector<CItem*>{haste});
    EXPECT_EQ(mPlayer->GetItem(1), nullptr);
    EXPECT_EQ(mPlayer->GetItem(3), haste);
    EXPECT_LT(mPlayer->GetAbilityPerformer().FindAbilityIndexByInvPos(1), 0);
    EXPECT_GE(mPlayer->GetAbilityPerformer().FindAbilityIndexByInvPos(3), 0);
}

TEST_F(CPlayerAbilitiesTest, StartLevelsComeWithTheTreesOutsideZephrinMode)
{
    const std::string bolt = Ability("bolt", "self", "<effect type=\"heal\"/>");
    for (bool zephrin : {false, true}) {
        if (zephrin) {
            // The first pass has already given the old player its level, so the second needs a
            // fresh one to show that Zephrin mode gives none.
            mPlayer = QuietPlayer();
            QuorlUtils::isGameInZephrinMode = true;
        }
        BindTree(Node("bolt", bolt, "<start-level>2</start-level>") + Node("other", bolt));
        EXPECT_EQ(LevelOf(0), zephrin ? 0 : 2) << zephrin;
        EXPECT_EQ(LevelOf(1), 0);
        EXPECT_EQ(Owned(), zephrin ? 0 : 1);
        // The start level comes without skill points being spent or granted.
        EXPECT_EQ(mPlayer->GetSkillPoints(), 0);
        EXPECT_EQ(mPlayer->FindAbilityTree("fire"), 0);
        EXPECT_EQ(mPlayer->FindAbilityTree("ice"), -1);
        EXPECT_EQ(mPlayer->FindAbilityInTree(0, "other"), 1);
        // A tree index of -1, as returned for an unknown code, can be passed straight on and gives
        // -1 again.
        EXPECT_EQ(mPlayer->FindAbilityInTree(-1, "other"), -1);
        // Emptied so that the next tree bound is tree 0 again and fire its code.
        mTrees.clear();
        mCodes.clear();
    }
}

TEST_F(CPlayerAbilitiesTest, ReasonCodesInTheirOrder)
{
    const std::string bolt = Ability("bolt", "self", "<effect type=\"heal\"/><max-level value=\"2\"/>");
    const std::string secret = Ability("secret", "self", "<effect type=\"heal\"/><no-buy/>");
    const std::string nova = Ability("nova", "self", "<effect type=\"heal\"/>");
    BindTree(Node("bolt", bolt, "<start-level>2</start-level>") +        // 0: at its maximum
             Node("secret", secret) +                                    // 1: not for sale
             Node("nova", nova, "<req-level>3</req-level>") +            // 2: needs level 3
             Node("storm", nova, "<req ability=\"nova\" level=\"2\"/>") +  // 3: needs nova at 2
             "<ability code=\"empty\"/>");                               // 4: no ability at all
    // Each row holds points, level, node and the expected code: 0 can buy, 1 no points, 2 level
    // too low, 3 at maximum, 4 prerequisites unmet, 5 not for sale. Node 2 shows the level limit
    // from both sides: level 2 is refused and level 3 is enough.
    const struct
    {
        int skillPoints;
        int level;
        int node;
        int code;
    } cases[] = {
        {0, 1, 0, 3}, {5, 9, 0, 3},  // the maximum wins over everything
        {0, 1, 1, 5}, {5, 9, 1, 5},  // no-buy is tested before the points
        {0, 9, 2, 1}, {5, 2, 2, 2}, {5, 3, 2, 0},
        {5, 9, 3, 4},                // nova is not owned
        {0, 1, 4, 1}, {1, 1, 4, 0},
    };
    for (const auto& c : cases) {
        mPlayer->SetSkillPoints(c.skillPoints);
        mPlayer->GetStats()->SetBaseAspect(aLevel, static_cast<float>(c.level));
        EXPECT_EQ(mPlayer->CanBuyAbilityLevel(0, c.node), c.code)
            << "node " << c.node << ", points " << c.skillPoints << ", level " << c.level;
    }
}

TEST_F(CPlayerAbilitiesTest, BuyingSpendsOnePointOnlyOnSuccess)
{
    const std::string nova = Ability("nova", "self", "<effect type=\"heal\"/>");
    BindTree(Node("nova", nova) + Node("storm", nova, "<req ability=\"nova\" level=\"2\"/>"));
    // Three points pay for nova twice and storm once. The two refusals for storm cost nothing, so
    // the points go 3, 2, 1, 0, and only the last attempt fails for lack of them.
    mPlayer->SetSkillPoints(3);
    EXPECT_EQ(mPlayer->TryBuyAbilityLevel(0, 1), CPlayer::brPrerequisites);
    EXPECT_EQ(mPlayer->GetSkillPoints(), 3);
    EXPECT_EQ(mPlayer->TryBuyAbilityLevel(0, 0), CPlayer::brCanBuy);
    EXPECT_EQ(LevelOf(0), 1);
    EXPECT_EQ(mPlayer->TryBuyAbilityLevel(0, 1), CPlayer::brPrerequisites);  // nova at 1, 2 needed
    EXPECT_EQ(mPlayer->TryBuyAbilityLevel(0, 0), CPlayer::brCanBuy);
    EXPECT_EQ(LevelOf(0), 2);
    EXPECT_EQ(mPlayer->TryBuyAbilityLevel(0, 1), CPlayer::brCanBuy);
    EXPECT_EQ(mPlayer->GetSkillPoints(), 0);
    EXPECT_EQ(mPlayer->TryBuyAbilityLevel(0, 1), CPlayer::brNoSkillPoints);
    EXPECT_EQ(LevelOf(1), 1);
    EXPECT_EQ(Owned(), 2);
}

TEST_F(CPlayerAbilitiesTest, UnboughtPrerequisitesAsText)
{
    const std::string fire = Ability("Fire", "self", "<effect type=\"heal\"/>");
    const std::string ice = Ability("Ice", "self", "<effect type=\"heal\"/>");
    BindTree(Node("fire", fire) + Node("ice", ice) +
             Node("storm", ice, "<req ability=\"fire\" level=\"2\"/><req ability=\"ice\"/>"));
    // The text uses the abilities' names, Fire, and not the node codes, fire. A prerequisite
    // without a level, like ice, counts as level 1.
    EXPECT_EQ(mPlayer->GetUnboughtPrequisitivesString(0, 2), L" (Fire [2], Ice [1])");
    // AdvanceAbilityLevel raises a level directly: the player has no skill points here.
    mPlayer->AdvanceAbilityLevel(0, 1);
    mPlayer->AdvanceAbilityLevel(0, 0);
    // Ice is met and drops out. Fire is at 1 and still listed, with the level it needs and not the
    // number of levels missing.
    EXPECT_EQ(mPlayer->GetUnboughtPrequisitivesString(0, 2), L" (Fire [2])");
    mPlayer->AdvanceAbilityLevel(0, 0);
    EXPECT_EQ(mPlayer->GetUnboughtPrequisitivesString(0, 2), L" ()");
    // A node without prerequisites gives the same empty brackets as one whose prerequisites are
    // all met.
    EXPECT_EQ(mPlayer->GetUnboughtPrequisitivesString(0, 0), L" ()");
}

TEST_F(CPlayerAbilitiesTest, ASharedTriggerPerformsTheLatestNodesAbility)
{
    const std::string weak = Ability("weak", "self", "<effect type=\"heal\"/><trigger>qq</trigger>");
    const std::string strong = Ability("strong", "self", "<effect type=\"heal\"/><trigger>qq</trigger>");
    BindTree(Node("weak", weak, "<shared-trigger/>") + Node("strong", strong, "<shared-trigger/>"));
    mPlayer->AdvanceAbilityLevel(0, 0);
    mPlayer->AdvanceAbilityLevel(0, 1);
    // A reference to the live list, so the checks after EnableTriggerInAbility see the new state
    // without fetching it again.
    const std::vector<SAbilityInstance>& owned = mPlayer->GetAbilityPerformer().GetInstances();
    ASSERT_EQ(owned.size(), 2u);
    // Both abilities answer to qq, so one trigger at a time may be enabled. Advancing the second
    // node took it from the first, and EnableTriggerInAbility hands it back.
    EXPECT_FALSE(owned[0].mTriggerEnabled);
    EXPECT_TRUE(owned[1].mTriggerEnabled);
    mPlayer->EnableTriggerInAbility(0, 0);
    EXPECT_TRUE(owned[0].mTriggerEnabled);
    EXPECT_FALSE(owned[1].mTriggerEnabled);
}

TEST_F(CPlayerAbilitiesTest, ExportsAndPowerAtTheNextLevel)
{
    const std::string mastery = Ability("mastery", "export", "<power calc=\"level\"/>");
    const std::string bolt = Ability("bolt", "self", "<effect type=\"heal\"/><power calc=\"10\"/>");
    BindTree(Node("mastery", mastery, "<export><name>mastery</name></export>") + Node("bolt", bolt));
    CAbility* exported = mTrees[0]->GetNodes()[0].mAbility;
    CAbility* plain = mTrees[0]->GetNodes()[1].mAbility;
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(mPlayer->GetExportedAbilities(), std::vector<CAbility*>{exported});
    mPlayer->AdvanceAbilityLevel(0, 1);
    EXPECT_FLOAT_EQ(mPlayer->GetAbilityPower(plain), 10.0f);

    // Remembered because the questions below ask about a level the player does not have; the
    // pinned entry must have its old level again afterwards.
    const double before = mPlayer->GetPinnedAbilityBatch()->GetEntries().front().mLevel;
    // Asking for an ability's power at its own next level gives -1. With mastery as the other
    // ability the answer is 10, since the power of bolt is a constant.
    EXPECT_FLOAT_EQ(mPlayer->GetAbilityPowerAtNextLevelOfOther(plain, plain), -1.0f);
    EXPECT_FLOAT_EQ(mPlayer->GetAbilityPowerAtNextLevelOfOther(plain, exported), 10.0f);
    EXPECT_EQ(mPlayer->GetPinnedAbilityBatch()->GetEntries().front().mLevel, before);
}
