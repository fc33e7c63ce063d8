// Puts the game, for a scope, into one pause variant the way the loop chooses
// it from the flags: paused in play or in the pause menu, the console down,
// frozen, loading. Only what the variant needs is set, so what a test already
// holds (a cutscene's freeze) stays, and it is given back at the scope's end.
#pragma once

#include "CGame.h"
#include "EPauseVariant.h"
#include "Logic/CLogic.h"
#include "StderrCapture.h"

#include <gtest/gtest.h>
#include <string>

constexpr EPauseVariant kEveryPauseVariant[] = {EPV_PAUSED, EPV_CONSOLE, EPV_FROZEN, EPV_PAUSE_MENU, EPV_LOADING};

class ScopedPauseVariant
{
public:
    explicit ScopedPauseVariant(EPauseVariant variant) : mVariant(variant)
    {
        CGame* game = CGame::GetSingleton();
        switch (variant) {
        case EPV_PAUSE_MENU:
            // The pause menu is the game logic's state; made here when no test made it.
            Quietly([&] {
                mState = CLogic::GetSingleton()->GetState();
                CLogic::GetSingleton()->SetState(L"pause-menu");
            });
            game->SetPaused(true);
            break;
        case EPV_PAUSED:
            game->SetPaused(true);
            break;
        case EPV_CONSOLE:
            game->SetConsoleOpen(true);
            break;
        case EPV_FROZEN:
            game->TakeHold(FH_COMMAND);
            break;
        case EPV_LOADING:
            game->TakeHold(FH_LOADING);
            break;
        }
        EXPECT_EQ(game->ChoosePauseVariant(), variant) << "the flags do not make variant " << variant;
    }
    ScopedPauseVariant(const ScopedPauseVariant&) = delete;
    ScopedPauseVariant& operator=(const ScopedPauseVariant&) = delete;
    ~ScopedPauseVariant()
    {
        CGame* game = CGame::GetSingleton();
        game->SetPaused(false);
        game->SetConsoleOpen(false);
        if (mVariant == EPV_FROZEN)
            game->ReleaseHold(FH_COMMAND);
        if (mVariant == EPV_LOADING)
            game->ReleaseHold(FH_LOADING);
        if (mVariant == EPV_PAUSE_MENU)
            Quietly([&] { CLogic::GetSingleton()->SetState(mState); });
    }

private:
    EPauseVariant mVariant;
    std::wstring mState;
};

// One logic step of the game loop: every frame listener that runs in the
// current variant takes it.
inline void StepTheGameOnce()
{
    CGame* game = CGame::GetSingleton();
    // The step runs once the accumulated time passes a step's length.
    game->AdvanceLogic(0.025f - game->GetTimeAccumulator() + 0.001f);
}
