#include "Logic/CLogic.h"

#include "CGame.h"
#include "Commands/CCommands.h"
#include "GUI/CMenuScreens.h"
#include "Utils/QuorlUtils.h"

#include <cstdio>

CLogic::CLogic() : mState(L"main-menu"), mMenuScreens(new GUI::CMenuScreens())
{
    fprintf(stderr, "CLogic::CLogic()\n");
    CGame::GetSingleton()->AddFrameListener(this);
}

void CLogic::FrameStarted(float) {}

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
