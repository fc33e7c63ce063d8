/*
 * Checks how loot on the ground meets a player: a weapon opens a chooser with one option per item
 * slot, an effect loot performs its effect on touch, and the drop chance builds up between drops.
 * Tests call HandleCollision directly in place of a collision pass, step the chooser's option
 * handler by hand through Update, and then pick with OptionSelected. The weapon handler fills in
 * its options on its first Update, so that step comes before they are read. Loot files and the
 * drop chance are shared beyond one test, so TearDown puts them back.
 */
#include "../../Support/ScratchDir.h"
#include "../../Support/NoticeTexts.h"
#include "../../Support/StderrCapture.h"
#include "GUI/CInGameOptionChooser.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/Loots/CLootItemOptionHandler.h"
#include "Logic/Loots/CLootManager.h"
#include "Logic/Loots/SLootTemplate.h"
#include "Commands/CCommands.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Stats/CStats.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/FileUtils.h"
#include "Map/CRandomMapGenerator.h"
#include "Utils/CRand.h"
#include "../EffectProbe.h"
#include "../../Support/WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class CLootTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        mPlayer = QuietPlayer(L"player0");
        mPlayer->SetPosition(sf::Vector2f(2.0f, 2.0f), true);
    }

    void TearDown() override
    {
        // The world objects go while the fixture is still up; the drop chance is static and the
        // map generator a singleton, so what a test left in them would otherwise reach the next
        // one.
        mManager->Clear(true);
        CLootManager::SetDropChance(0.0f);
        CRandomMapGenerator::GetSingleton()->SetLootFiles({});
        WorldFixture::TearDown();
    }

    // Places the loot at x 2.5, half a unit from the player at x 2.0. That is near enough for the
    // chooser to stay open when its handler is stepped.
    CLoot* Weapon(const std::string& ability)
    {
        CLoot* loot = mManager->CreateLoot(L"");
        loot->SetPosition(sf::Vector2f(2.5f, 2.0f), true);
        loot->SetAbility(ability);
        return loot;
    }

    // Hands out a raw pointer that this fixture does not keep or delete; each caller passes it
    // straight to AddItem.
    static CItem* Item(const std::string& ability)
    {
        CItem* item = new CItem();
        item->SetAbility(ability);
        return item;
    }

    CPlayer* mPlayer = nullptr;
};

}  // namespace

TEST_F(CLootTest, AWeaponOffersEverySlotToTakeOrSwap)
{
    // Slots 0 and 2 are filled and 1 and 3 left empty, so the four options must alternate between
    // swapping and taking. The swap texts also show that an option names the item in its own slot,
    // not the one on the ground.
    Quietly([&] {
        mPlayer->AddItem(Item("data/abilities/hero/fire-bolt.xml"), 0);
        mPlayer->AddItem(Item("data/abilities/hero/heal.xml"), 2);
    });
    CLoot* loot = Weapon("data/abilities/hero/lightning.xml");
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    ASSERT_TRUE(chooser->IsVisible());
    chooser->GetOptionHandler()->Update(0.025f);
    EXPECT_EQ(chooser->GetTitle(), "Pickup a lightning?");
    const std::vector<std::string> expected = {"swap with fire-bolt", "take as B weapon", "swap with heal",
                                               "take as D weapon"};
    EXPECT_EQ(chooser->GetOptions(), expected);
    // Offering the weapon does not use it up; the loot goes only after a choice.
    EXPECT_FALSE(loot->IsMarkedForDelete());
}

TEST_F(CLootTest, TheChoiceNamesTheWeaponByItsAbilitysName)
{
    ScratchDir dir;
    // The name inside the file differs from the file's stem, so a result of "sparks" would show
    // that the name element had been passed over for the file name.
    const std::string ability = dir.Write("sparks.xml", "<root type=\"ability\" class=\"self\"><name>Chain of sparks</name></root>");
    EXPECT_EQ(CLootItemOptionHandler::ItemName(ability), "Chain of sparks");
    EXPECT_EQ(CLootItemOptionHandler::TitleFor(ability), "Pickup a Chain of sparks?");
    // An ability that cannot be read still gives the player a word.
    Quietly([] { EXPECT_EQ(CLootItemOptionHandler::ItemName("missing/ice-shard.xml"), "ice-shard"); });
    // The item goes into slot 1, so the option at index 1 is the one that has to change to a swap.
    mPlayer->AddItem(Item(ability), 1);
    EXPECT_EQ(CLootItemOptionHandler::OptionsFor(mPlayer)[1], "swap with Chain of sparks");
}

TEST_F(CLootTest, EmptySlotsAreAllOfferedToTake)
{
    const std::vector<std::string> expected = {"take as A weapon", "take as B weapon", "take as C weapon",
                                               "take as D weapon"};
    EXPECT_EQ(CLootItemOptionHandler::OptionsFor(mPlayer), expected);
    EXPECT_EQ(CLootItemOptionHandler::FileStem("data/abilities/fire-bolt.xml"), "fire-bolt");
    // The directory is cut off first, so the dot in "a.b" does not count, and the rest ends at its
    // first dot: "c.d.e" gives "c", where cutting at the last dot would give "c.d".
    EXPECT_EQ(CLootItemOptionHandler::FileStem("a.b/c.d.e"), "c");
}

TEST_F(CLootTest, TakingPutsTheItemIntoTheSlotAndTheLootGoes)
{
    StderrCapture captured;
    // Slot 1 is already in use, so choosing option 1 below is a swap and not a plain take.
    mPlayer->AddItem(Item("data/abilities/hero/heal.xml"), 1);
    CLoot* loot = Weapon("data/abilities/hero/lightning.xml");
    // The pointer is kept before the choice because the loot gives up its item. Comparing it with
    // slot 1 afterwards proves that the very same object moved over, not a copy of it.
    CItem* carried = loot->GetItem();
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    chooser->GetOptionHandler()->Update(0.025f);  // the options come with the handler's first step
    chooser->OptionSelected(1);
    captured.Take();
    EXPECT_EQ(mPlayer->GetItem(1), carried);
    EXPECT_EQ(loot->GetItem(), nullptr);
    EXPECT_TRUE(loot->IsMarkedForDelete());
    EXPECT_FALSE(chooser->IsVisible());
}

// The loot is only deleted after the step; the hero still stands on it till then.
TEST_F(CLootTest, ATakenWeaponTouchedAgainBeforeItGoesSaysNothingMore)
{
    StderrCapture captured;
    // Notices are counted from here, so texts that were already present do not disturb the check
    // for exactly one new notice.
    const size_t before = NoticeTexts().size();
    // A staff of the shipped kind: its template has a name of its own.
    SLootTemplate staff;
    staff.mName = L"Staff";
    CLoot* loot = Weapon("data/abilities/hero/lightning.xml");
    loot->SetLootTemplate(&staff);
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    chooser->GetOptionHandler()->Update(0.025f);
    chooser->OptionSelected(0);
    const std::vector<std::wstring> taken = NoticeTexts();
    EXPECT_EQ(taken.size(), before + 1);
    // The loot is now marked and without an item, but still exists. Two more touches must neither
    // add a notice nor reopen the chooser.
    loot->HandleCollision(mPlayer);
    loot->HandleCollision(mPlayer);
    captured.Take();
    EXPECT_EQ(NoticeTexts(), taken);
    EXPECT_FALSE(chooser->IsVisible());
    loot->SetLootTemplate(nullptr);  // the record goes before the loot
}

TEST_F(CLootTest, AChoiceAboveTheLastSlotDoesNothing)
{
    CLoot* loot = Weapon("data/abilities/hero/lightning.xml");
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    chooser->GetOptionHandler()->Update(0.025f);
    // The slots are 0 to 3, so 4 is the first index out of range. It must leave the chooser open
    // and the item in the loot, so that the player can still choose.
    chooser->OptionSelected(4);
    EXPECT_TRUE(chooser->IsVisible());
    EXPECT_NE(loot->GetItem(), nullptr);
    EXPECT_FALSE(loot->IsMarkedForDelete());
}

TEST_F(CLootTest, WalkingAwayClosesTheChooserAndTouchingReopensIt)
{
    CLoot* loot = Weapon("data/abilities/hero/lightning.xml");
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    // The player is now 0.8 units from the loot (3.3 - 2.5), which is too far. The distance is
    // looked at in the handler's Update, so the chooser closes on the next step and not on the
    // move itself.
    mPlayer->SetPosition(sf::Vector2f(3.3f, 2.0f), true);
    chooser->GetOptionHandler()->Update(0.025f);
    EXPECT_FALSE(chooser->IsVisible());
    // A direct call involves no distance test, so this touch reopens the chooser although the
    // player still stands 0.8 units away.
    loot->HandleCollision(mPlayer);
    EXPECT_TRUE(chooser->IsVisible());
    // A loot that goes hides the chooser it holds.
    loot->MarkForDelete();
    // MarkForDelete only sets the mark; the manager's frame step is what lets the loot go and so
    // hides the chooser.
    mManager->FrameStarted(0.025f);
    EXPECT_FALSE(chooser->IsVisible());
}

TEST_F(CLootTest, AHandlerThatOutlivesItsLootGivesNothing)
{
    CLoot* loot = Weapon("data/abilities/hero/lightning.xml");
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    ASSERT_NE(chooser->GetOptionHandler(), nullptr);
    chooser->GetOptionHandler()->Update(0.025f);
    ASSERT_EQ(chooser->GetOptionButtons().size(), 4u);
    // Deletes the loot at once, without the mark and the frame step. The local pointer dangles
    // from here on and must not be used again.
    mManager->DestroyPhysical(loot);
    // The chooser still holds the handler; a stale choice must not reach the deleted loot.
    ASSERT_NE(chooser->GetOptionHandler(), nullptr);
    // Shown again by hand, so that the hidden state checked next can only come from the handler
    // noticing that its loot is gone.
    chooser->Show();
    chooser->GetOptionHandler()->Update(0.025f);
    EXPECT_FALSE(chooser->IsVisible());
    // Even a choice made on the hidden chooser must leave slot 0 empty, and afterwards the chooser
    // no longer holds the handler.
    chooser->OptionSelected(0);
    EXPECT_EQ(mPlayer->GetItem(0), nullptr);
    EXPECT_EQ(chooser->GetOptionHandler(), nullptr);
}

TEST_F(CLootTest, AnEffectLootAppliesItsEffectToEveryToucherAndGoes)
{
    EffectProbe probe;
    SLootTemplate record;
    record.mEffect = probe.Handle();
    CLoot* loot = mManager->CreateLoot(L"");
    loot->SetLootTemplate(&record);
    CPlayer* second = QuietPlayer(L"player1");
    loot->HandleCollision(mPlayer);
    // No frame step runs between the two touches, so the loot still exists for the second player
    // and the probe counts 2 calls.
    loot->HandleCollision(second);
    EXPECT_EQ(probe.Calls().size(), 2u);
    EXPECT_TRUE(loot->IsMarkedForDelete());

    // With neither an item nor a template there is nothing to give, yet a touch still removes the
    // loot.
    CLoot* empty = mManager->CreateLoot(L"");
    empty->HandleCollision(mPlayer);
    EXPECT_TRUE(empty->IsMarkedForDelete());
}

TEST_F(CLootTest, AnEmptyAbilityGivesNoItem)
{
    CLoot* loot = Weapon("");
    EXPECT_EQ(loot->GetItem(), nullptr);
    EXPECT_EQ(loot->GetCategory(), PHYSICAL_LOOT);
    EXPECT_EQ(loot->GetZIndex(), CLoot::LOOT_Z_INDEX);
}

TEST_F(CLootTest, TheDropChanceGrowsUntilADropResetsIt)
{
    // Without loot files DropLootAt returns null whether or not a drop was drawn, so the chance is
    // what tells the cases apart: a miss raises it from 0 by CHANCE_STEP, a drop sets it back to
    // 0.
    CRandomMapGenerator::GetSingleton()->SetLootFiles({});
    CLootManager::SetDropChance(0.0f);
    EXPECT_EQ(CLootManager::DropLootAt(sf::Vector2f(1.0f, 1.0f)), nullptr);
    EXPECT_FLOAT_EQ(CLootManager::GetDropChance(), CLootManager::CHANCE_STEP);
    // Above the whole draw range a drop is certain and resets the chance, also without loot.
    CLootManager::SetDropChance(1.2f);
    EXPECT_EQ(CLootManager::DropLootAt(sf::Vector2f(1.0f, 1.0f)), nullptr);
    EXPECT_EQ(CLootManager::GetDropChance(), 0.0f);
}

TEST_F(CLootTest, LootRecordsOrderByLevel)
{
    SLootTemplate low, high;
    low.mLevel = 3;
    high.mLevel = 10;
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high > low);
    EXPECT_FALSE(low == high);
    // Compared unsigned: a negative level sorts last.
    SLootTemplate negative;
    negative.mLevel = -1;
    // Read as unsigned, -1 becomes the largest value there is and so lies above 10.
    EXPECT_TRUE(high < negative);
}

TEST_F(CLootTest, APotionStaysOnTheGroundWhileWhatItRefillsIsFull)
{
    EffectProbe probe;
    SLootTemplate health, mana;
    // Both potions report to one probe, so its count is the sum of the two; the delete marks tell
    // which potion was used.
    health.mEffect = mana.mEffect = probe.Handle();
    health.mRestores = SLootTemplate::RESTORES_HP;
    mana.mRestores = SLootTemplate::RESTORES_MANA;
    CStats* stats = mPlayer->GetStats();
    Quietly([&] {
        // Current values equal the maxima, 100 of 100 health and 50 of 50 mana, so neither potion
        // has anything to refill.
        stats->SetCurrAspect(aMaxHP, 100.0f);
        stats->SetCurrAspect(aMaxMana, 50.0f);
        stats->SetHP(100.0f);
        stats->SetMana(50.0f);
    });
    CLoot* red = mManager->CreateLoot(L"");
    red->SetLootTemplate(&health);
    CLoot* blue = mManager->CreateLoot(L"");
    blue->SetLootTemplate(&mana);
    red->HandleCollision(mPlayer);
    blue->HandleCollision(mPlayer);
    EXPECT_TRUE(probe.Calls().empty());
    EXPECT_FALSE(red->IsMarkedForDelete());
    EXPECT_FALSE(blue->IsMarkedForDelete());

    // Hurt, the hero drinks the red one; the blue one waits for spent mana.
    Quietly([&] { stats->SetHP(60.0f); });
    // Health is 60 of 100 while mana is still 50 of 50: the red potion is used and the blue one
    // stays, which makes one call in all.
    red->HandleCollision(mPlayer);
    blue->HandleCollision(mPlayer);
    EXPECT_EQ(probe.Calls().size(), 1u);
    EXPECT_TRUE(red->IsMarkedForDelete());
    EXPECT_FALSE(blue->IsMarkedForDelete());
    // Mana drops to 10 of 50, so the blue potion now works as well and the total rises to 2.
    Quietly([&] { stats->SetMana(10.0f); });
    blue->HandleCollision(mPlayer);
    EXPECT_EQ(probe.Calls().size(), 2u);
    EXPECT_TRUE(blue->IsMarkedForDelete());
}

// A save lays out a weapon whose ability file lies in the user directory; the
// file is read only when a hero touches the weapon, long after the save ran,
// and its console lines still run restricted when the hero uses it.
TEST_F(CLootTest, AWeaponWhoseAbilityLiesInTheUserDirectoryRunsRestrictedWhenTakenLater)
{
    ScratchDir outside;
    const std::string planted = outside / "planted.xml";
    const std::string user = FileUtils::GetUserDir();
    std::filesystem::create_directories(user);
    // The extra "/./" names the same file with a different text, so the restriction has to hold
    // for this spelling of the path too.
    const std::string staff = user + "/./staff.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the ability is loaded.
    std::ofstream(user + "/staff.xml") << "<root type=\"ability\" class=\"self\"><name>staff</name>"
                                          "<effect type=\"console\"><text>save-empty-map " +
                                              planted + " 2 2</text></effect></root>";
    CLoot* loot = nullptr;
    {
        // The scope covers only the creation of the loot and ends before the touch. The
        // restriction seen later therefore cannot come from this scope still being active.
        CCommands::CRestrictedScope save;
        loot = Weapon(staff);
    }
    StderrCapture captured;
    loot->HandleCollision(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    chooser->GetOptionHandler()->Update(0.025f);
    chooser->OptionSelected(0);
    ASSERT_NE(mPlayer->GetItem(0), nullptr);
    // Asks for the ability by the same path text the loot was given, then performs its effect
    // directly in place of a hero using the weapon.
    CAbility* ability = System::Resource::CResourceManager::GetSingleton()->GetAbility(staff);
    ASSERT_NE(ability, nullptr);
    ASSERT_NE(ability->mEffect, nullptr);
    ability->mEffect->PerformAt(mPlayer->GetPosition(), nullptr, nullptr);
    const std::string err = captured.Take();
    // A missing file alone could also mean that the command never ran; the refusal message shows
    // that it ran and was stopped.
    EXPECT_FALSE(std::filesystem::exists(planted)) << err;
    EXPECT_NE(err.find("may not write to `" + planted + "'"), std::string::npos) << err;
    std::filesystem::remove(user + "/staff.xml");
}
