#include "Logic/CLogic.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "Commands/LogicCommands.h"
#include "Commands/SaveGameCommands.h"
#include "Console/CConsole.h"
#include "GUI/CMenuScreens.h"
#include "GUI/CNotepad.h"
#include "GUI/CRoot.h"
#include "GUI/Dialogs/CDialogDisplayer.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CBindManager.h"
#include "Logic/CBestiary.h"
#include "Logic/CEquipment.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Collisions.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Logic/Quests/CQuestManager.h"
#include "Logic/Stats/CStats.h"
#include "Map/CMapManager.h"
#include "Utils/FileUtils.h"
#include "Utils/QuorlUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Keeps file-writing commands inside the working directory while a save game
// or another data script runs; nested scripts restore the outer setting.
class CDataScriptScope
{
public:
    CDataScriptScope() : mWas(CCommands::GetSingleton()->IsRunningSaveGame())
    {
        CCommands::GetSingleton()->SetRunningSaveGame(true);
    }
    ~CDataScriptScope() { CCommands::GetSingleton()->SetRunningSaveGame(mWas); }

private:
    bool mWas;
};

}  // namespace

CLogic::CLogic()
    : mState(L"main-menu"),
      mMenuScreens(new GUI::CMenuScreens()),
      mDifficultyFactor(1.0f),
      mScore(0)
{
    fprintf(stderr, "CLogic::CLogic()\n");
    CGame* game = CGame::GetSingleton();
    game->AddFrameListener(this);
    game->AddKeyListener(this);
    game->AddMouseListener(this);
    CPhysicalManager::GetSingleton();
    CCommands::GetSingleton()->RegisterCommands(LogicCommands);
    CCommands::GetSingleton()->RegisterCommands(SaveGameCommands);
    CBestiary::GetSingleton()->Load(FileUtils::GetUserDir() + "/bestiary.save");
    mDifficultyLevels = {{1.0f, 0}, {1.2f, 1}, {1.5f, 2}, {2.0f, 3}, {3.0f, 4}};
}

CLogic::~CLogic()
{
    fprintf(stderr, "CLogic::~CLogic()\n");
    delete mMenuScreens;
}

float& CLogic::SecondsToStateChange()
{
    static float seconds = 3.0f;
    return seconds;
}

void CLogic::SetState(const std::wstring& state)
{
    mState = state;
    ShowHuds(state == L"playing");
}

void CLogic::ShowHuds(bool show)
{
    for (GUI::CHud& hud : mHuds) {
        if (!show)
            hud.Hide();
        else if (CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(&hud - mHuds)))
            hud.Show();
    }
}

void CLogic::ClearMenuHistory()
{
    if (!GUI::CRoot::Exists())
        return;
    mMenuScreens->HideAll();
    while (!mMenuScreens->mHistory.empty())
        mMenuScreens->mHistory.pop();
}

void CLogic::FrameStarted(float dt)
{
    CGame* game = CGame::GetSingleton();
    if (!game->mFrozen)
        UpdatePhysicals(dt);
    if (mState == L"playing")
        for (GUI::CHud& hud : mHuds)
            hud.Update(dt);
    if (mState != L"death")
        return;
    float& seconds = SecondsToStateChange();
    seconds -= dt;
    if (seconds < 0.0f) {
        mState = L"death-ready-to-restart";
        game->mFrozen = true;
        seconds = 3.0f;
    }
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

bool CLogic::ToggleFromBind(unsigned player, const char* action, int code, const wchar_t* screen,
                            std::wstring& target) const
{
    System::Input::CBindManager* binds = System::Input::CBindManager::GetActualBindManager(player);
    if (!binds)
        return false;
    auto bind = binds->GetBinds().find(action);
    if (bind == binds->GetBinds().end() || bind->second != code)
        return false;
    target = (mOpenGameScreen == screen) ? L"" : screen;
    return true;
}

void CLogic::ForgetOpenGameScreen()
{
    // The menus that come next set the cursor themselves.
    if (mOpenGameScreen == L"notepad" && GUI::CNotepad::Exists())
        GUI::CNotepad::GetSingleton()->Hide();
    mOpenGameScreen.clear();
}

bool CLogic::IsBoundToAction(int code) const
{
    for (unsigned player = 0; player < 2; ++player) {
        System::Input::CBindManager* binds = System::Input::CBindManager::GetActualBindManager(player);
        if (!binds)
            continue;
        for (const auto& bind : binds->GetBinds())
            if (bind.second == code)
                return true;
    }
    return false;
}

void CLogic::KeyPressedPlaying(const SKeyEvent& e)
{
    CGame* game = CGame::GetSingleton();
    std::wstring target = mOpenGameScreen;
    if (e.Code == KEY_ESCAPE) {
        if (!target.empty()) {
            target.clear();
        } else if (game->mConsoleOpen) {
            CConsole::GetSingleton()->SetVisible(false);
        } else {
            CCommands::GetSingleton()->ParseCommand(L"capture-screen");
            game->mPaused = true;
            SetState(L"pause-menu");
            if (GUI::CRoot::Exists())
                mMenuScreens->Show(L"pause-menu");
        }
        if (GUI::CDialogDisplayer::Exists() && GUI::CDialogDisplayer::GetSingleton()->GetCurrentDialog())
            GUI::CDialogDisplayer::GetSingleton()->ExitDialog();
    } else {
        const bool second = CPlayerManager::GetSingleton()->GetPlayerByNumber(1) != nullptr;
        ToggleFromBind(0, "Help", e.Code, L"controls0", target) ||
            (second && ToggleFromBind(1, "Help", e.Code, L"controls1", target)) ||
            ToggleFromBind(0, "Abilities", e.Code, L"abilities0", target) ||
            (second && ToggleFromBind(1, "Abilities", e.Code, L"abilities1", target));
        if (e.Code == KEY_NOTEPAD && !IsBoundToAction(e.Code))
            target = mOpenGameScreen == L"notepad" ? L"" : L"notepad";
    }
    ShowOpenGameScreen(target);
    if (e.Code == KEY_F10)
        CCommands::GetSingleton()->ParseCommand(L"print-screen");
}

void CLogic::ShowOpenGameScreen(const std::wstring& target)
{
    CGame* game = CGame::GetSingleton();
    if (target != mOpenGameScreen) {
        mGameScreens.Hide(mOpenGameScreen);
        mOpenGameScreen = target;
        mGameScreens.Show(target);
    }
    const bool open = !target.empty();
    if (game->mFrozen != open)
        System::Input::CBindManager::ReleaseKeys();
    const bool dialog =
        GUI::CDialogDisplayer::Exists() && GUI::CDialogDisplayer::GetSingleton()->GetCurrentDialog() != nullptr;
    if (!dialog)
        game->mFrozen = open;
}

void CLogic::KeyPressed(const SKeyEvent& e)
{
    if (mState == L"playing") {
        KeyPressedPlaying(e);
        return;
    }
    if (e.Code == KEY_ESCAPE) {
        if (mState == L"editor") {
            CConsole::GetSingleton()->SetVisible(!CGame::GetSingleton()->mConsoleOpen);
        } else if (GUI::CRoot::Exists()) {
            if (mMenuScreens->IsShowing())
                mMenuScreens->ShowPrevious();
            if (!mMenuScreens->IsShowing() && mState == L"pause-menu")
                ReturnToGame();
        } else if (mState == L"pause-menu") {
            ReturnToGame();
        }
    }
    if (e.Code == KEY_F10)
        CCommands::GetSingleton()->ParseCommand(L"print-screen");
}

void CLogic::SetDifficultyLevel(unsigned level)
{
    for (const auto& entry : mDifficultyLevels) {
        if (entry.second == level) {
            mDifficultyFactor = entry.first;
            return;
        }
    }
}

void CLogic::ScoreGained(unsigned points)
{
    // Cut at the largest score, so a crafted worth cannot overflow the conversion.
    const double gained = static_cast<double>(points) * mDifficultyFactor;
    mScore += static_cast<unsigned>(std::clamp(gained, 0.0, static_cast<double>(UINT_MAX)));
}

bool CLogic::ShowLoading(bool show, bool)
{
    return show;
}

void CLogic::ClearTransients()
{
    CGame* game = CGame::GetSingleton();
    game->mPaused = false;
    game->mFrozen = false;
    if (CMessageSystem::Exists())
        CMessageSystem::GetSingleton()->Clear();
    CConditionManager::GetSingleton()->Clear();
}

void CLogic::StartNewGame(const std::wstring& script)
{
    ClearTransients();
    // Quest items, quests, their notes and the ability bars belong to one game.
    CEquipment::GetSingleton()->Clear();
    ResetQuests();
    EmptyAbilitySlots();
    {
        CDataScriptScope scope;
        CCommands* commands = CCommands::GetSingleton();
        commands->ParseCommand(L"exec " + script);
        if (QuorlUtils::isGameInZephrinMode)
            commands->ParseCommand(L"exec zephrin-mode");
    }
    ClearMenuHistory();
    SetState(L"playing");
    ForgetOpenGameScreen();
}

void CLogic::ResetQuests()
{
    Quests::CQuestManager::GetSingleton()->ResetQuests();
    if (GUI::CNotepad::Exists())
        GUI::CNotepad::GetSingleton()->Clear();
}

void CLogic::EmptyAbilitySlots()
{
    const size_t players = CPlayerManager::GetSingleton()->GetPlayers().size();
    for (unsigned i = 0; i < players; ++i)
        for (unsigned slot = 0; slot < GUI::CGameScreens::SLOTS; ++slot)
            mGameScreens.SetSlotAbility(i, slot, nullptr);
}

void CLogic::HealPlayers()
{
    CPlayerManager* players = CPlayerManager::GetSingleton();
    const int count = static_cast<int>(players->GetPlayers().size());
    for (int i = 0; i < count; ++i) {
        if (CPlayer* player = players->GetPlayerByNumber(i)) {
            CStats* stats = player->GetStats();
            stats->SetHP(stats->GetHP() + stats->GetBaseAspects()[aMaxHP]);
        }
    }
}

void CLogic::LoadGame(const std::string& path)
{
    if (!FileUtils::FileExists(path))
        return;
    ClearTransients();
    // A save game brings its own quest items, quest progress and ability bars.
    CEquipment::GetSingleton()->Clear();
    ResetQuests();
    EmptyAbilitySlots();
    {
        CDataScriptScope scope;
        CCommands::GetSingleton()->ParseCommand(L"exec " + StringUtils::ConvertToWString(path));
    }
    HealPlayers();
    ClearMenuHistory();
    SetState(L"playing");
    ForgetOpenGameScreen();
}

void CLogic::ReturnToGame()
{
    ClearMenuHistory();
    ForgetOpenGameScreen();
    CGame::GetSingleton()->mPaused = false;
    SetState(L"playing");
}

void CLogic::Clear()
{
    CPhysicalManager::GetSingleton()->Clear(true);
    if (Map::CMapManager::Exists())
        Map::CMapManager::GetSingleton()->SetCurrentMapAsVisited();
}

void CLogic::StartEditor()
{
    Clear();
    CGame::GetSingleton()->mFrozen = true;
    if (GUI::CRoot::Exists())
        mMenuScreens->HideAll();
    SetState(L"editor");
}

void CLogic::ExitToMainMenu()
{
    Clear();
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    SetState(L"main-menu");
    ForgetOpenGameScreen();
    if (GUI::CRoot::Exists()) {
        while (!mMenuScreens->mHistory.empty())
            mMenuScreens->mHistory.pop();
        mMenuScreens->Show(L"main-menu");
    }
}

void CLogic::CheckRestart()
{
    if (mState == L"death-ready-to-restart")
        ExitToMainMenu();
}
