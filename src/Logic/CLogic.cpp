#include "Logic/CLogic.h"

#include "CGame.h"
#include "Commands/CCommands.h"
#include "Commands/LogicCommands.h"
#include "GUI/CMenuScreens.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Collisions.h"
#include "Utils/QuorlUtils.h"

#include <cstdio>

CLogic::CLogic()
    : mState(L"main-menu"), mDifficultyFactor(1.0f), mScore(0), mMenuScreens(new GUI::CMenuScreens())
{
    fprintf(stderr, "CLogic::CLogic()\n");
    CGame::GetSingleton()->AddFrameListener(this);
    CCommands::GetSingleton()->RegisterCommands(LogicCommands);
}

CLogic::~CLogic()
{
    delete mMenuScreens;
}

void CLogic::FrameStarted(float dt)
{
    if (!CGame::GetSingleton()->mFrozen)
        UpdatePhysicals(dt);
}

void CLogic::UpdatePhysicals(float dt)
{
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    // Nothing is deleted before both walks are over.
    CPhysicalManager::CPassScope pass;
    for (size_t i = 0; i < manager->GetPhysicals().size(); ++i)
        manager->GetPhysicals()[i]->Update(dt);
    Collisions::CheckAllCollisions();
}

void CLogic::ScoreGained(unsigned points)
{
    mScore += static_cast<int>(static_cast<float>(points) * mDifficultyFactor);
}

bool CLogic::ShowLoading(bool, bool)
{
    return false;
}

void CLogic::StartNewGame(const std::wstring& scriptName)
{
    CGame* game = CGame::GetSingleton();
    game->mPaused = false;
    game->mFrozen = false;
    CCommands* commands = CCommands::GetSingleton();
    commands->ParseCommand(L"exec " + scriptName);
    if (QuorlUtils::isGameInZephrinMode)
        commands->ParseCommand(L"exec zephrin-mode");
    SetState(L"playing");
}

void CLogic::Clear() {}

void CLogic::ExitToMainMenu()
{
    Clear();
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    SetState(L"main-menu");
}

void CLogic::SaveGame(const std::string&, bool, bool) {}
