#include "Logic/CLogic.h"

#include "Audio/CAudioManager.h"
#include "Audio/CPlayList.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "Commands/LogicCommands.h"
#include "Commands/SaveGameCommands.h"
#include "Console/CConsole.h"
#include "Editor/CEditor.h"
#include "GUI/CMenuScreens.h"
#include "GUI/CNotepad.h"
#include "GUI/CRoot.h"
#include "GUI/Cutscene/CCutscenePlayer.h"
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
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Map/CMapManager.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/FileUtils.h"
#include "Utils/KeyCodes.h"
#include "Utils/QuorlUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>

namespace {
// Seconds a loaded game spares each hero from his first order on.
constexpr float kLoadedGameGrace = 3.0f;
}  // namespace

CLogic::CLogic()
    : mState(L"main-menu"),
      mMenuScreens(std::make_unique<GUI::CMenuScreens>()),
      mHudHiddenForCutscene(false),
      mViewingMap(false),
      mDifficultyFactor(1.0f),
      mScore(0),
      mGameOverHold(FH_GAME_OVER),
      mWindowHold(FH_WINDOW)
{
    fprintf(stderr, "CLogic::CLogic()\n");
    mListening.ListenToFrames(this);
    mListening.ListenToKeys(this);
    mListening.ListenToMouse(this);
    CPhysicalManager::GetSingleton();
    CCommands::GetSingleton()->RegisterCommands(LogicCommands);
    CCommands::GetSingleton()->RegisterCommands(SaveGameCommands);
    RecoverSaves(FileUtils::GetUserDir());
    CBestiary::GetSingleton()->Load(FileUtils::GetUserDir() + "/bestiary.save");
    mDifficultyLevels = {{1.0f, 0}, {1.2f, 1}, {1.5f, 2}, {2.0f, 3}, {3.0f, 4}};
}

CLogic::~CLogic()
{
    fprintf(stderr, "CLogic::~CLogic()\n");
    // Before the game screens and HUDs, as they were made after it.
    mMenuScreens.reset();
}

float& CLogic::SecondsToStateChange()
{
    static float seconds = 3.0f;
    return seconds;
}

void CLogic::SetState(const std::wstring& state)
{
    // Every way out of the editor (the main menu, a new or loaded game) ends it.
    if (mState == L"editor" && state != L"editor")
        LeaveEditor();
    // The game-over window's freeze ends with its state.
    if (state != L"death-ready-to-restart")
        mGameOverHold.Release();
    mState = state;
    mHudHiddenForCutscene = false;
    ShowHuds(state == L"playing");
}

void CLogic::ShowHuds(bool show)
{
    if (!GUI::CRoot::Exists())
        return;
    if (show)
        mGameScreens.Show(L"hud");
    else
        mGameScreens.HideAll();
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
    if (!game->IsFrozen())
        UpdatePhysicals(dt);
    if (mState == L"playing") {
        // A cutscene lies over the world and its screens: one open when it starts closes.
        if (game->HasHold(FH_CUTSCENE) && !mOpenGameScreen.empty())
            ShowOpenGameScreen(L"");
        HideHudDuringCutscene();
        mGameScreens.UpdateHud(dt);
    }
    if (mState == L"playing" && (mOpenGameScreen == L"abilities0" || mOpenGameScreen == L"abilities1"))
        mGameScreens.UpdateAbilitiesTextboxes(mOpenGameScreen == L"abilities0" ? 0 : 1);
    if (mState != L"death")
        return;
    float& seconds = SecondsToStateChange();
    seconds -= dt;
    if (seconds < 0.0f) {
        ShowGameOver();
        seconds = 3.0f;
    }
}

void CLogic::ShowGameOver()
{
    mState = L"death-ready-to-restart";
    mGameOverHold.Take();
    // A window the dead player left open goes with the rest.
    CloseGameScreen();
    if (!GUI::CRoot::Exists())
        return;
    mGameScreens.HideAll();
    mGameScreens.Show(L"game-over");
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
    if (e.Code == KeyCodes::Escape) {
        if (!target.empty()) {
            target.clear();
        } else if (game->IsConsoleOpen()) {
            CConsole::GetSingleton()->SetVisible(false);
        } else {
            CCommands::GetSingleton()->ParseCommand(L"capture-screen");
            game->SetPaused(true);
            SetState(L"pause-menu");
            if (GUI::CRoot::Exists())
                mMenuScreens->Show(L"pause-menu");
        }
        if (GUI::CDialogDisplayer::Exists() && GUI::CDialogDisplayer::GetSingleton()->GetCurrentDialog())
            GUI::CDialogDisplayer::GetSingleton()->ExitDialog();
    } else if (!game->IsConsoleOpen() && !(CConsole::Exists() && CConsole::GetSingleton()->GetVisible())) {
        // Letters typed on the console, also while it slides down, are text, not the keys that open screens.
        const bool second = CPlayerManager::GetSingleton()->GetPlayerByNumber(1) != nullptr;
        ToggleFromBind(0, "Help", e.Code, L"controls0", target) ||
            (second && ToggleFromBind(1, "Help", e.Code, L"controls1", target)) ||
            ToggleFromBind(0, "Abilities", e.Code, L"abilities0", target) ||
            (second && ToggleFromBind(1, "Abilities", e.Code, L"abilities1", target));
        if (e.Code == KEY_NOTEPAD && !IsBoundToAction(e.Code))
            target = mOpenGameScreen == L"notepad" ? L"" : L"notepad";
    }
    if (game->HasHold(FH_CUTSCENE) && target != mOpenGameScreen)
        target.clear();  // no screen opens over a cutscene
    ShowOpenGameScreen(target);
    if (e.Code == KeyCodes::F10)
        CCommands::GetSingleton()->ParseCommand(L"print-screen");
}

void CLogic::ShowOpenGameScreen(const std::wstring& target)
{
    if (target != mOpenGameScreen && GUI::CRoot::Exists()) {
        if (!mOpenGameScreen.empty())
            mGameScreens.Hide(mOpenGameScreen);
        if (!target.empty())
            mGameScreens.Show(target);
    }
    mOpenGameScreen = target;
    const bool open = !target.empty();
    // Only a window opening or closing lets the keys go: under another hold
    // (the console's freeze) a press is kept as the key slots keep it.
    if (open != mWindowHold.IsTaken())
        System::Input::CBindManager::ReleaseKeys();
    if (open)
        mWindowHold.Take();
    else
        mWindowHold.Release();
}

bool CLogic::CutscenePlaying()
{
    return GUI::CCutscenePlayer::Exists() && GUI::CCutscenePlayer::GetSingleton()->IsPlaying();
}

// The bars lie on the cutscene's own layer and their slots in front of it:
// the HUD goes while a cutscene covers the window, and comes back after it.
void CLogic::HideHudDuringCutscene()
{
    const bool playing = CutscenePlaying();
    if (playing == mHudHiddenForCutscene || !GUI::CRoot::Exists())
        return;
    mHudHiddenForCutscene = playing;
    if (playing)
        mGameScreens.Hide(L"hud");
    else if (mOpenGameScreen.empty())
        mGameScreens.Show(L"hud");
}

// Escape that ends a cutscene only ends it: the cutscene player gets the same
// key, before or after this listener.
bool CLogic::EscapeSkipsCutscene(const SKeyEvent& e)
{
    if (e.Code != KeyCodes::Escape || !GUI::CCutscenePlayer::Exists())
        return false;
    const GUI::CCutscenePlayer* player = GUI::CCutscenePlayer::GetSingleton();
    return player->IsPlaying() || player->WasSkippedThisStep();
}

void CLogic::KeyPressed(const SKeyEvent& e)
{
    // Each key here does one thing a press: a held Escape that skipped a
    // cutscene must not pause once it repeats, nor a held screen key flicker.
    if (e.Repeat)
        return;
    if (EscapeSkipsCutscene(e))
        return;
    if (mState == L"playing") {
        KeyPressedPlaying(e);
        return;
    }
    if (e.Code == KeyCodes::Escape) {
        if (mState == L"editor") {
            CConsole::GetSingleton()->SetVisible(!CGame::GetSingleton()->IsConsoleOpen());
        } else if (GUI::CRoot::Exists()) {
            if (mMenuScreens->IsShowing())
                mMenuScreens->ShowPrevious();
            if (!mMenuScreens->IsShowing() && mState == L"pause-menu")
                ReturnToGame();
        } else if (mState == L"pause-menu") {
            ReturnToGame();
        }
    }
    if (e.Code == KeyCodes::F10)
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

bool CLogic::ShowLoading(bool show, bool atOnce)
{
    if (show) {
        mMenuScreens->Show(L"loading");
        return true;
    }
    return mMenuScreens->HideLoadingScreen(!atOnce);
}

void CLogic::ClearTransients()
{
    CGame* game = CGame::GetSingleton();
    game->SetPaused(false);
    // A game starts with the world running; what still runs (a dialog, a
    // cutscene, a map switch) and the lost focus keep their holds.
    game->ReleaseHold(FH_COMMAND);
    CGraphicalEffects::GetSingleton()->ClearEffects();
    if (CMessageSystem::Exists())
        CMessageSystem::GetSingleton()->Clear();
    CConditionManager::GetSingleton()->Clear();
    CCommands::GetSingleton()->EndRunningBlocks();
    CCommands::GetSingleton()->ForgetWrittenBytes();
    System::Resource::CResourceManager::GetSingleton()->ForgetFileKeys();
}

void CLogic::CloseGameScreen()
{
    if (!mOpenGameScreen.empty() && GUI::CRoot::Exists())
        mGameScreens.Hide(mOpenGameScreen);
    mOpenGameScreen.clear();
    mWindowHold.Release();
}

void CLogic::StartNewGame(const std::wstring& script)
{
    mViewingMap = false;
    CloseGameScreen();
    ClearTransients();
    // Quest items, quests, their notes and the ability bars belong to one game.
    CEquipment::GetSingleton()->Clear();
    ResetQuests();
    EmptyAbilitySlots();
    {
        CCommands::CRestrictedScope restricted;
        CCommands* commands = CCommands::GetSingleton();
        commands->ParseCommand(L"exec " + script);
        if (QuorlUtils::isGameInZephrinMode)
            commands->ParseCommand(L"exec zephrin-mode");
    }
    ClearMenuHistory();
    SetState(L"playing");
}

void CLogic::ViewMap(const std::string& map)
{
    StartNewGame(L"startup-no-map");
    mViewingMap = true;
    CCommands::GetSingleton()->ParseCommand(L"load-map " + StringUtils::ConvertToWString(map));
}

void CLogic::ResetQuests()
{
    Quests::CQuestManager::GetSingleton()->ResetQuests();
    if (GUI::CNotepad::Exists())
        GUI::CNotepad::GetSingleton()->Clear();
}

void CLogic::EmptyAbilitySlots()
{
    // Both bars, whoever plays now: a slot of an earlier game must not cast in this one.
    mGameScreens.EmptySlots();
}

void CLogic::HealPlayers()
{
    CPlayerManager* players = CPlayerManager::GetSingleton();
    const int count = players->GetNumberBound();
    for (int i = 0; i < count; ++i) {
        if (CPlayer* player = players->GetPlayerByNumber(i)) {
            CStats* stats = player->GetStats();
            stats->SetHP(stats->GetHP() + stats->GetBaseAspects()[aMaxHP]);
            // A save taken at a death restores the monsters that stood over
            // the hero: he cannot die before he has acted, and then has a
            // moment to fight or run before they bite.
            player->Spare(kLoadedGameGrace);
        }
    }
}

// The map a save's "preload-map" line names, as that command reads it.
std::string CLogic::SavedMapOf(const std::string& path)
{
    std::istringstream lines(FileUtils::ReadFromFile(path));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::wstring> words = CCommands::SplitWords(StringUtils::ReinterpretFromUTF8(line));
        if (words.size() < 2 || words[0] != L"preload-map")
            continue;
        const std::string file = StringUtils::ConvertToString(words[1]);
        return file.find('/') == std::string::npos ? "data/maps/" + file : FileUtils::ExpandHome(file);
    }
    return std::string();
}

bool CLogic::IsWholeSave(const std::string& path)
{
    const std::string text = FileUtils::ReadFromFile(path);
    const std::string last = "\nexec post-new-game";
    const size_t end = text.find_last_not_of(" \t\r\n");
    return end != std::string::npos && end + 1 >= last.size() &&
           text.compare(end + 1 - last.size(), last.size(), last) == 0;
}

void CLogic::LoadGame(const std::string& path)
{
    if (!FileUtils::FileExists(path))
        return;
    // Nothing is let go of before the save is known to be a file and its map to load.
    if (FileUtils::CheckRegularFile(path) == FileUtils::ReadStatus::NotRegular) {
        CConsole::GetSingleton()->Printf(L"ERROR: the save %s cannot be loaded: it is not a regular file",
                                         path.c_str());
        return;
    }
    if (!IsWholeSave(path)) {
        CConsole::GetSingleton()->Printf(L"ERROR: the save %s cannot be loaded: it is cut short (its last line, "
                                         L"exec post-new-game, is missing)",
                                         path.c_str());
        return;
    }
    const std::string map = SavedMapOf(path);
    // Read here first, the map copy is the save's: what it runs stays under the save's restriction.
    bool mapRead = true;
    if (!map.empty()) {
        CCommands::CRestrictedScope restricted;
        mapRead = System::Resource::CResourceManager::GetSingleton()->GetMap(map) != nullptr;
    }
    if (!mapRead) {
        CConsole::GetSingleton()->Printf(L"ERROR: the save %s cannot be loaded: its map %s cannot be read",
                                         path.c_str(), map.c_str());
        return;
    }
    CloseGameScreen();
    ClearTransients();
    // The save rebuilds the world from nothing, whatever was there before.
    Clear();
    mViewingMap = false;
    // A save game brings its own quest items, quest progress and ability bars.
    CEquipment::GetSingleton()->Clear();
    ResetQuests();
    EmptyAbilitySlots();
    {
        CCommands::CRestrictedScope restricted;
        CCommands::GetSingleton()->ParseCommand(L"exec " + StringUtils::ConvertToWString(path));
    }
    HealPlayers();
    ClearMenuHistory();
    SetState(L"playing");
}

void CLogic::ReturnToGame()
{
    CloseGameScreen();
    ClearMenuHistory();
    CGame::GetSingleton()->SetPaused(false);
    SetState(L"playing");
}

void CLogic::Clear()
{
    if (GUI::CCutscenePlayer::Exists())
        GUI::CCutscenePlayer::GetSingleton()->StopCutscene();
    CPhysicalManager::GetSingleton()->Clear(true);
    if (Map::CMapManager::Exists())
        Map::CMapManager::GetSingleton()->SetCurrentMapAsVisited();
}

void CLogic::StartEditor()
{
    Clear();
    // The main menu paused the game; the editor runs it frozen, so the map is culled and drawn.
    CGame::GetSingleton()->SetPaused(false);
    CEditor::GetSingleton()->Init();
    SetState(L"editor");
    if (GUI::CRoot::Exists())
        mMenuScreens->HideAll();
    mGameScreens.Show(L"editor");
}

void CLogic::LeaveEditor()
{
    mGameScreens.Hide(L"editor");
    if (CEditor::Exists())
        CEditor::GetSingleton()->Leave();
}

void CLogic::PlayMenuMusic()
{
    Audio::CPlayList list;
    if (list.Load(L"data/music/main-menu.xml"))
        Audio::CAudioManager::GetSingleton()->mMusicPlayer.SetPlayList(list);
}

void CLogic::ExitToMainMenu()
{
    PlayMenuMusic();
    CloseGameScreen();
    Clear();
    CCommands::GetSingleton()->EndRunningBlocks();
    CCommands::GetSingleton()->ForgetWrittenBytes();
    CCommands::GetSingleton()->ParseCommand(L"capture-screen");
    SetState(L"main-menu");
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

bool CLogic::MenuScreenShowing() const
{
    return mMenuScreens && mMenuScreens->IsShowing();
}
