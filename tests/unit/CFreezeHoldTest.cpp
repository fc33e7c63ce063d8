// An owner's freeze hold: taken and given back through the game, given back
// with the owner, leaving the holds of other reasons alone, and safe to end
// after the game itself has gone at exit.
#include "CFreezeHold.h"

#include "CGame.h"
#include "Support/FreezeHolds.h"
#include "Utils/CSingletonCleaner.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CFreezeHoldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game = CGame::GetSingleton();
        ReleaseEveryHold();
    }

    CGame* game = nullptr;
};

TEST_F(CFreezeHoldTest, AnOwnersHoldGoesWithTheOwnerAndNoOtherWithIt)
{
    game->TakeHold(FH_COMMAND);
    auto hold = std::make_unique<CFreezeHold>(FH_CUTSCENE);
    EXPECT_FALSE(game->HasHold(FH_CUTSCENE));
    hold->Take();
    EXPECT_TRUE(hold->IsTaken());
    EXPECT_TRUE(game->HasHold(FH_CUTSCENE));
    hold.reset();
    EXPECT_FALSE(game->HasHold(FH_CUTSCENE));
    EXPECT_TRUE(game->HasHold(FH_COMMAND));
}

TEST_F(CFreezeHoldTest, AHoldGivenBackEarlyStaysGivenBack)
{
    auto hold = std::make_unique<CFreezeHold>(FH_DIALOG);
    hold->Take();
    hold->Release();
    EXPECT_FALSE(hold->IsTaken());
    EXPECT_FALSE(game->IsFrozen());
    // Taken again by the game's own path, not the member's: the member's end leaves it.
    game->TakeHold(FH_DIALOG);
    hold.reset();
    EXPECT_TRUE(game->HasHold(FH_DIALOG));
}

// At exit the game may end before an owner: the hold's end neither touches
// the old game nor makes a new one.
TEST_F(CFreezeHoldTest, AHoldMayOutliveTheGame)
{
    auto hold = std::make_unique<CFreezeHold>(FH_EDITOR);
    hold->Take();
    CSingletonCleaner::GetSingleton().DestroyAll();
    ASSERT_FALSE(CGame::Exists());
    hold.reset();
    EXPECT_FALSE(CGame::Exists());
}

}  // namespace
