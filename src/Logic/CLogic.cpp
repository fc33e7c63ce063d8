#include "Logic/CLogic.h"

#include "CGame.h"
#include "GUI/CMenuScreens.h"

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

void CLogic::StartNewGame(const std::wstring&) {}

void CLogic::SaveGame(const std::string&, bool, bool) {}
