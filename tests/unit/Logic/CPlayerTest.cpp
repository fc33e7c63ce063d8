// Players: experience and the level table (strictly greater thresholds,
// several levels at once, the end of the table), skill points and level-up
// messages, god mode's regeneration and death, and switching the current item.
#include "../Support/Display.h"
#include "Logic/CPlayer.h"

#include "../Support/NoticeTexts.h"
#include "../Support/StderrCapture.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CPlayerController.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Stats/CRPGCalc.h"
#include "../Support/ScratchDir.h"
#include "../Support/WorldFixture.h"

#include <cmath>
#include <string>

namespace {

// Forty updates to a second: 4 steps make 0.1 s, and 200 make 5 s.
const float kStep = 0.025f;

class CPlayerTest : public WorldFixture
{
protected:
    // The base set-up comes first. The level table, the message list and the texts belong to
    // singletons, so they are set anew for each test instead of being taken over from the one
    // before.
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Levels 2, 3 and 4 at 100, 300 and 700 points.
        mRules.Write("rpg.xml",
                     "<root type=\"rpg\"><normalisation-factor>50</normalisation-factor>"
                     "<level><req-xp>100</req-xp></level><level><req-xp>300</req-xp></level>"
                     "<level><req-xp>700</req-xp></level></root>");
        CRPGCalc::GetSingleton()->Load(mRules / "rpg.xml");
        // MessageCount counts whatever the message system holds, so the list has to start empty.
        CMessageSystem::GetSingleton()->Clear();
        CLocalizator::GetSingleton()->Load("data/locale/en/general.xml");
    }

    // The player gets the id "player" plus his number. A number already in use replaces its
    // player, so the tables below can ask for player 0 in each row and get a fresh one.
    CPlayer* MakePlayer(int number)
    {
        CPlayer* player = QuietPlayer(L"player" + std::to_wstring(number));
        Quietly([&] {
            player->GetStats()->SetBaseAspect(aLevel, 1.0f);
            CPlayerManager::GetSingleton()->RegisterPlayer(player, static_cast<unsigned>(number));
        });
        return player;
    }

    static size_t MessageCount() { return NoticeTexts().size(); }

    ScratchDir mRules;
};

}  // namespace

TEST_F(CPlayerTest, ExperienceLevelsOnlyPastTheThreshold)
{
    // Each limit is tried exactly and just above: 100 points leave the player at level 1, while
    // 100.5 make it 2. The last row shows that the end of the table stops the climb, with the
    // points kept in full.
    const struct
    {
        float xp;
        int level;
    } cases[] = {
        {100.0f, 1}, {100.5f, 2}, {300.0f, 2}, {301.0f, 3}, {700.0f, 3}, {701.0f, 4}, {1e9f, 4},
    };
    for (const auto& c : cases) {
        CPlayer* player = MakePlayer(0);
        player->XPGained(c.xp, true, true);
        EXPECT_EQ(player->GetLevel(), c.level) << c.xp;
        EXPECT_FLOAT_EQ(player->GetXP(), c.xp);
    }
}

TEST_F(CPlayerTest, SeveralLevelsAtOnceGiveTheirMessagesAndSkillPoints)
{
    CPlayer* player = MakePlayer(0);
    player->XPGained(50.0f, false, true);
    EXPECT_EQ(MessageCount(), 0u);
    // 50 + 700 = 750 points pass all three thresholds in one call, from level 1 to 4. Each level
    // gives five skill points and two messages, hence 15 and 6.
    player->XPGained(700.0f, false, true);
    EXPECT_EQ(player->GetLevel(), 4);
    EXPECT_EQ(player->GetSkillPoints(), 15);
    EXPECT_EQ(MessageCount(), 6u);
    EXPECT_FLOAT_EQ(player->XPPreviouslyRequired(), 700.0f);
    // Beyond the last threshold the requirement is 2 to the power of 30, which a float holds
    // exactly.
    EXPECT_FLOAT_EQ(player->XPRequired(), 1073741824.0f);  // past the table

    CPlayer* quiet = MakePlayer(1);
    // Only the second argument differs from the calls above: with true the level still rises, but
    // there are no skill points and no new messages, so the count stays at 6.
    quiet->XPGained(400.0f, true, true);
    EXPECT_EQ(quiet->GetLevel(), 3);
    EXPECT_EQ(quiet->GetSkillPoints(), 0);
    EXPECT_EQ(MessageCount(), 6u);
    EXPECT_FLOAT_EQ(quiet->XPPreviouslyRequired(), 300.0f);
    EXPECT_FLOAT_EQ(quiet->XPRequired(), 700.0f);
}

TEST_F(CPlayerTest, LevelUpMessagesNameTheNewLevel)
{
    CPlayer* player = MakePlayer(0);
    // Called directly, without experience, so the two messages come from the level-up itself.
    player->NextLevel(false, true);
    const std::vector<std::wstring> shown = NoticeTexts();
    // Stops the test here if the count is wrong, as the two lookups below would otherwise read
    // past the end.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"Level up!");
    EXPECT_EQ(shown[1], L"You gained five skill points.");
    EXPECT_EQ(player->GetLevel(), 2);
}

TEST_F(CPlayerTest, GodModeRegeneratesAndKeepsThePlayerAlive)
{
    CPlayer* player = MakePlayer(0);
    CStats* stats = player->GetStats();
    stats->SetHP(50.0f);
    stats->SetMana(10.0f);
    player->SetGodMode(true);
    // Half a second brings 10 points of health and of mana, a rate of 20 a second.
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(stats->GetHP(), 60.0f);
    EXPECT_FLOAT_EQ(stats->GetMana(), 20.0f);
    // Five seconds could add 100. Health needs only 40 more and mana 80, so both reach their
    // maximum of 100 before the end and must stop there.
    for (int i = 0; i < 200; ++i)
        player->Update(kStep);
    EXPECT_FLOAT_EQ(stats->GetHP(), 100.0f);  // up to the maxima only
    EXPECT_FLOAT_EQ(stats->GetMana(), 100.0f);

    stats->SetHP(-5.0f);
    EXPECT_FALSE(player->WasKilled());
    EXPECT_FALSE(player->IsMarkedForDelete());
}

// The grace waits for the player's first order: a player who has not pressed
// a key yet keeps his health however long he is hit, and once he has acted the
// grace runs out and a hit kills him as any other.
TEST_F(CPlayerTest, ASparedPlayerKeepsHisHealthUntilHeHasActedAndTheTimeRunsOut)
{
    QM_NEEDS_DISPLAY();
    CPlayer* player = MakePlayer(0);
    CStats* stats = player->GetStats();
    stats->SetHP(80.0f);
    // The health at this moment, 80, is what the spared player is brought back to by each update.
    player->Spare(0.1f);
    // 400 steps are 10 s, a hundred times the grace of 0.1 s, so a clock that ran before the first
    // order would have run out long ago. Each round tries a wound and then a deadly hit before the
    // update.
    for (int i = 0; i < 400; ++i) {
        stats->SetHP(30.0f);
        Quietly([&] { stats->SetHP(-5.0f); });
        player->Update(kStep);
    }
    EXPECT_FALSE(player->WasKilled());
    EXPECT_TRUE(player->IsSpared());
    EXPECT_FLOAT_EQ(stats->GetHP(), 80.0f);

    // Walking for one update is the first order and starts the clock. It is stopped again at once,
    // so the steps below show that the time goes on without further orders.
    player->GetPlayerController()->SetWalking(true, false);
    player->Update(kStep);
    player->GetPlayerController()->SetWalking(false, false);
    EXPECT_TRUE(player->IsSpared());
    Quietly([&] { stats->SetHP(-5.0f); });
    EXPECT_FALSE(player->WasKilled());
    player->Update(kStep);
    EXPECT_FLOAT_EQ(stats->GetHP(), 80.0f);
    // With the two updates above these make six steps, 0.15 s, which is past the 0.1 s.
    for (int i = 0; i < 4; ++i)
        player->Update(kStep);
    EXPECT_FALSE(player->IsSpared());
    // A wound that now survives an update shows that health is no longer restored; after that the
    // deadly hit counts.
    stats->SetHP(30.0f);
    player->Update(kStep);
    EXPECT_FLOAT_EQ(stats->GetHP(), 30.0f);
    Quietly([&] { stats->SetHP(-5.0f); });
    EXPECT_TRUE(player->WasKilled());
}

TEST_F(CPlayerTest, KillingOnePlayerPutsBothIntoGodMode)
{
    QM_NEEDS_DISPLAY();
    CPlayer* first = MakePlayer(0);
    CPlayer* second = MakePlayer(1);
    Quietly([&] { first->Kill(); });
    EXPECT_TRUE(first->WasKilled());
    EXPECT_TRUE(first->GetGodMode());
    EXPECT_TRUE(second->GetGodMode());
    // The survivor's god mode has to hold against a deadly hit, or the second player could die
    // after the first.
    second->GetStats()->SetHP(-1.0f);
    EXPECT_FALSE(second->WasKilled());

    // Deleting the dead player switches the game into its death state.
    Quietly([&] { mManager->DestroyPhysical(first); });
    EXPECT_EQ(CLogic::GetSingleton()->GetState(), L"death");
    EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(0), nullptr);
    EXPECT_EQ(CPlayerManager::GetSingleton()->GetPlayerByNumber(1), second);
}

TEST_F(CPlayerTest, SwitchingTheCurrentItemSkipsEmptySlots)
{
    CPlayer* player = MakePlayer(0);
    // With all slots empty the search ends with a message instead of going round for good, and the
    // current slot stays where it was.
    EXPECT_EQ(StderrOf([&] { player->SwitchCurrentItem(false); }),
              "Couldn't switch current item - there's no one in the inventory\n");
    EXPECT_EQ(player->GetCurrentItemSlot(), 0);

    CItem* item = new CItem();
    player->AddItem(item, 2);
    // Forward from slot 0, past the empty slot 1, to slot 2.
    player->SwitchCurrentItem(false);
    EXPECT_EQ(player->GetCurrentItemSlot(), 2);
    EXPECT_EQ(player->GetCurrentItem(), item);
    // Round all four slots back to the only one.
    EXPECT_EQ(StderrOf([&] { player->SwitchCurrentItem(false); }),
              "Couldn't switch current item - there's no one in the inventory\n");
    EXPECT_EQ(player->GetCurrentItemSlot(), 2);

    player->AddItem(new CItem(), 3);
    // The argument true searches backwards, and both directions wrap round the four slots.
    player->SwitchCurrentItem(true);
    EXPECT_EQ(player->GetCurrentItemSlot(), 3);  // 2, 1, 0, then 3 backwards
    player->SwitchCurrentItem(false);
    EXPECT_EQ(player->GetCurrentItemSlot(), 2);  // 3 wraps to 0, 1, then 2
}

TEST_F(CPlayerTest, ExperienceEndsAtTheLastLevelAndRefusesNonNumbers)
{
    const struct
    {
        float xp;
        int level;
        // Experience is capped at 2 to the power of 30: 2e9 and 5e9 are cut down to it and still
        // give the last level. Infinity of either sign and NaN are refused whole, leaving level 1
        // and no points.
        float kept;
    } cases[] = {
        {2e9f, 4, 1073741824.0f},
        {5e9f, 4, 1073741824.0f},
        {INFINITY, 1, 0.0f},
        {-INFINITY, 1, 0.0f},
        {NAN, 1, 0.0f},
    };
    for (const auto& c : cases) {
        CPlayer* player = MakePlayer(0);
        // Cutting down and refusing must both be reported, so silence fails a row; the wording is
        // left open.
        EXPECT_FALSE(StderrOf([&] { player->XPGained(c.xp, true, true); }).empty()) << c.xp;
        EXPECT_EQ(player->GetLevel(), c.level) << c.xp;
        EXPECT_FLOAT_EQ(player->GetXP(), c.kept) << c.xp;
    }
}
