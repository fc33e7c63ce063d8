/*
 * Checks obstacles that break, and chests that first ask the player whether to open them. Touching
 * a chest shows the player's chooser; choosing its one option destroys the chest and leaves loot
 * in its place. Other obstacles offer nothing and break through damage or Kill, playing a breaking
 * animation first if they have one. Random numbers and the list of loot files are shared
 * singletons, so SetUp fixes them and TearDown clears the list.
 */
#include "../../Support/StderrCapture.h"
#include "GUI/CInGameOptionChooser.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CChestOptionHandler.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Map/CRandomMapGenerator.h"
#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/Animations/SAnimation.h"
#include "Utils/CRand.h"
#include "../../Support/ScratchDir.h"
#include "../../Support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class CObstacleTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // A fixed seed makes the random draws the same in each test, whatever ran before it.
        CRand::GetSingleton()->Seed(5);
        const std::string potion = mDir.Write("potion.xml", "<root type=\"loot\"><image filename=\"\"/></root>");
        // With a single file in the list, any loot that is drawn can only be this one.
        CRandomMapGenerator::GetSingleton()->SetLootFiles({potion});
        mPlayer = QuietPlayer(L"player0");
        mPlayer->SetPosition(sf::Vector2f(2.0f, 2.0f), true);
    }

    void TearDown() override
    {
        mManager->Clear(true);
        CRandomMapGenerator::GetSingleton()->SetLootFiles({});
        WorldFixture::TearDown();
    }

    CObstacle* Chest()
    {
        CObstacle* chest = mManager->CreateObstacle(L"");
        chest->SetGenre(L"chest");
        chest->SetPosition(sf::Vector2f(3.0f, 2.0f), true);
        return chest;
    }

    // Loot already marked for deletion still sits in the manager's list, so it is left out. The
    // conditional binds more loosely than &&, so 1 is added only when both tests hold.
    int LootCount() const
    {
        int count = 0;
        for (CPhysical* physical : mManager->GetPhysicals())
            count += dynamic_cast<CLoot*>(physical) && !physical->IsMarkedForDelete() ? 1 : 0;
        return count;
    }

    ScratchDir mDir;
    CPlayer* mPlayer = nullptr;
};

}  // namespace

TEST_F(CObstacleTest, AChestOffersToBeOpenedAndBreaksIntoLoot)
{
    CObstacle* chest = Chest();
    chest->HandleCollisionWithPlayer(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->IsVisible());
    EXPECT_EQ(chooser->GetTitle(), "You have found a chest");
    EXPECT_EQ(chooser->GetOptions(), std::vector<std::string>{"Open it"});
    EXPECT_EQ(LootCount(), 0);

    Quietly([&] { chooser->OptionSelected(0); });
    EXPECT_FALSE(chooser->IsVisible());
    EXPECT_TRUE(chest->IsDestroyed());
    EXPECT_TRUE(chest->IsMarkedForDelete());
    // The assertion on exactly one loot also gives the loop below something to check; with none it
    // would pass without comparing a position.
    ASSERT_EQ(LootCount(), 1);
    for (CPhysical* physical : mManager->GetPhysicals()) {
        if (dynamic_cast<CLoot*>(physical)) {
            EXPECT_EQ(physical->GetPosition(), chest->GetPosition());
        }
    }
}

TEST_F(CObstacleTest, TheChooserClosesFartherThanOneAndAHalfUnits)
{
    CObstacle* chest = Chest();
    chest->HandleCollisionWithPlayer(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    chooser->GetOptionHandler()->Update(0.025f);
    EXPECT_TRUE(chooser->IsVisible());
    // The chest is at x 3.0, so the player is now 1.6 units away, just over the limit; at the
    // start it was 1.0 unit and the chooser stayed open.
    mPlayer->SetPosition(sf::Vector2f(4.6f, 2.0f), true);
    chooser->GetOptionHandler()->Update(0.025f);
    EXPECT_FALSE(chooser->IsVisible());
    // Called directly, the collision does not test the distance, so the chooser opens again from
    // 1.6 units away.
    chest->HandleCollisionWithPlayer(mPlayer);
    EXPECT_TRUE(chooser->IsVisible());
}

TEST_F(CObstacleTest, AnObstacleThatIsNoChestOffersNothing)
{
    CObstacle* rock = mManager->CreateObstacle(L"");
    rock->HandleCollisionWithPlayer(mPlayer);
    EXPECT_EQ(rock->GetChestHandler(), nullptr);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    EXPECT_FALSE(chooser->IsVisible());
}

TEST_F(CObstacleTest, DamageBelowZeroPlaysTheBreakingAnimationThenItGoes)
{
    // Three frames of 0.1 s.
    const char* const frame = "\t0.1 \"data/physicals/obstacles/chest.png\" 0 0 64 64\n";
    ASSERT_TRUE(CAnimationManager::GetSingleton()->ReadFromFile(
        mDir.Write("break.anims", std::string("obstacle-test-break\n{\n") + frame + frame + frame + "}\n")));
    // The animation is looked up by the name that heads the block in the file just read.
    SAnimation* breaking = CAnimationManager::GetSingleton()->GetAnimation("obstacle-test-break");
    ASSERT_NE(breaking, nullptr);
    CObstacle* box = mManager->CreateObstacle(L"");
    box->SetBreakingAnimation(breaking);
    // One point more than the health it has takes the box to -1, below zero.
    box->GetStats()->DoDamage(box->GetStats()->GetHP() + 1.0f);
    EXPECT_TRUE(box->IsDestroyed());
    EXPECT_EQ(box->GetAnimation(), breaking);
    EXPECT_FALSE(box->IsMarkedForDelete());
    // The animation lasts 0.3 s. After 0.2 s it is still playing and the box stays; the second
    // step brings the time to 0.4 s, past its end, and the box is marked.
    box->Update(0.2f);
    EXPECT_FALSE(box->IsMarkedForDelete());
    box->Update(0.2f);
    EXPECT_TRUE(box->IsMarkedForDelete());

    // Without a breaking animation there is nothing to wait for, so Kill marks the obstacle at
    // once.
    CObstacle* plain = mManager->CreateObstacle(L"");
    plain->Kill();
    EXPECT_TRUE(plain->IsMarkedForDelete());
}

TEST_F(CObstacleTest, ADeletedChestHidesItsChooser)
{
    CObstacle* chest = Chest();
    chest->HandleCollisionWithPlayer(mPlayer);
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(mPlayer);
    chest->MarkForDelete();
    // The mark alone does not remove the chest; this frame step does, and the chooser is hidden
    // with it.
    mManager->FrameStarted(0.025f);
    EXPECT_FALSE(chooser->IsVisible());
    // The choice of a chest that is gone does nothing.
    chooser->OptionSelected(0);
    EXPECT_EQ(LootCount(), 0);
}
