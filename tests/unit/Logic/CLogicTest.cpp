// The game logic: score and difficulty, the death countdown, Escape between
// playing and the pause menu, and the new game that clears the quest items.
#include "Logic/CLogic.h"

#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "Logic/CEquipment.h"
#include "Utils/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

class CLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quietly([&] { mLogic = CLogic::GetSingleton(); });
        Restore();
    }
    void TearDown() override { Restore(); }

    void Restore()
    {
        mLogic->SetState(L"main-menu");
        mLogic->SetDifficultyFactor(1.0f);
        mLogic->SetScore(0);
        CLogic::SecondsToStateChange() = 3.0f;
        CGame::GetSingleton()->SetFrozen(false);
        CGame::GetSingleton()->SetPaused(false);
        CEquipment::GetSingleton()->Clear();
    }

    CLogic* mLogic = nullptr;
};

}  // namespace

TEST_F(CLogicTest, ScoreGainsFollowTheDifficultyFactor)
{
    const struct
    {
        float factor;
        unsigned points, score;
    } cases[] = {{1.0f, 7, 7}, {1.5f, 7, 10}, {3.0f, 0, 0}, {1.2f, 5, 6}};
    for (const auto& c : cases) {
        mLogic->SetScore(0);
        mLogic->SetDifficultyFactor(c.factor);
        mLogic->ScoreGained(c.points);
        EXPECT_EQ(mLogic->GetScore(), c.score) << c.factor << " x " << c.points;
    }
}

TEST_F(CLogicTest, DifficultyLevelsSetTheirFactorAndUnknownLevelsNothing)
{
    mLogic->SetDifficultyLevel(3);
    EXPECT_FLOAT_EQ(mLogic->GetDifficultyFactor(), 2.0f);
    mLogic->SetDifficultyLevel(9);
    EXPECT_FLOAT_EQ(mLogic->GetDifficultyFactor(), 2.0f);
    mLogic->SetDifficultyLevel(0);
    EXPECT_FLOAT_EQ(mLogic->GetDifficultyFactor(), 1.0f);
}

TEST_F(CLogicTest, DeathTurnsIntoGameOverAfterThreeSecondsOfSteps)
{
    mLogic->SetState(L"death");
    for (int step = 0; step < 110; ++step)
        mLogic->FrameStarted(0.025f);
    EXPECT_EQ(mLogic->GetState(), L"death");
    for (int step = 0; step < 15; ++step)
        mLogic->FrameStarted(0.025f);
    EXPECT_EQ(mLogic->GetState(), L"death-ready-to-restart");
    EXPECT_TRUE(CGame::GetSingleton()->IsFrozen());
    EXPECT_FLOAT_EQ(CLogic::SecondsToStateChange(), 3.0f);
}

TEST_F(CLogicTest, EscapePausesAndASecondEscapeReturnsToTheGame)
{
    mLogic->SetState(L"playing");
    SKeyEvent escape;
    escape.Code = KeyCodes::Escape;
    StderrCapture captured;
    mLogic->KeyPressed(escape);
    EXPECT_EQ(mLogic->GetState(), L"pause-menu");
    EXPECT_TRUE(CGame::GetSingleton()->IsPaused());
    mLogic->KeyPressed(escape);
    captured.Take();
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_FALSE(CGame::GetSingleton()->IsPaused());
}

TEST_F(CLogicTest, CheckRestartOnlyLeavesTheGameOverState)
{
    mLogic->SetState(L"playing");
    mLogic->CheckRestart();
    EXPECT_EQ(mLogic->GetState(), L"playing");
    mLogic->SetState(L"death-ready-to-restart");
    Quietly([&] { mLogic->CheckRestart(); });
    EXPECT_EQ(mLogic->GetState(), L"main-menu");
}

TEST_F(CLogicTest, ANewGameStartsWithoutQuestItemsAndPlays)
{
    CEquipment::GetSingleton()->AddItem(L"key", L"Old key");
    CGame::GetSingleton()->SetPaused(true);
    Quietly([&] { mLogic->StartNewGame(L"no-such-script"); });
    EXPECT_FALSE(CEquipment::GetSingleton()->ContainsItem(L"key"));
    EXPECT_EQ(mLogic->GetState(), L"playing");
    EXPECT_FALSE(CGame::GetSingleton()->IsPaused());
}
