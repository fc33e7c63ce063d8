/*
 * Switches the in-game screens by name and keeps their widgets in step with the GUI root. Calls
 * that need widgets go through EnsureBuilt, which makes the whole set again when the root no
 * longer holds it, so the widget pointers kept here may be followed only after that call or once
 * Built has returned true. Show first settles the load-game and game-over windows, then ShowScreen
 * handles the named screen. Hide closes one screen, and closing an abilities screen leads back to
 * the HUD.
 */
#include "GUI/CGameScreens.h"

#include "GUI/CAbilityTreeDisplayer.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/CInventoryDisplayer.h"
#include "GUI/CNotepad.h"
#include "GUI/CRoot.h"
#include "GUI/CSaveScreen.h"
#include "GUI/CWindow.h"
#include "Input/CBindManager.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/KeyCodes.h"

#include <algorithm>

namespace GUI {

void ShowCursor(bool show)
{
    CRoot* root = CRoot::GetSingleton();
    if (show) {
        root->ShowCursor(true);
        return;
    }
    // One cursor serves both players, so a single mouse-look scheme is enough to skip the hiding.
    // The early return leaves the cursor as it is and does not show it.
    for (unsigned player = 0; player < CGameScreens::PLAYERS; ++player) {
        const System::Input::CBindManager* scheme = System::Input::CBindManager::GetActualBindManager(player);
        if (scheme && scheme->GetMouseLook())
            return;
    }
    root->ShowCursor(false);
}

CGameScreens::CGameScreens()
    : mAbilities(),
      mActiveTree{L"abilities-fire", L"abilities-fire"},
      mControls(),
      mGameOver(nullptr),
      mInventory(),
      mBuilding(false)
{
    // Without a root the build waits for the first call that needs it, since EnsureBuilt would
    // create the root itself.
    if (CRoot::Exists())
        EnsureBuilt();
}

CGameScreens::~CGameScreens()
{
    // The game logic lives for the whole run; a set made for a while takes its widgets along.
    if (!CRoot::Exists() || !Built())
        return;
    // Collected while the CSaveScreen still exists, because its window is reached through it;
    // members are destroyed only after this body.
    std::vector<CGUIObject*> widgets{mCompass.GetWindow(), mBossHud.GetWindow(), mGameOver, mSaveScreen->GetWindow()};
    for (unsigned i = 0; i < PLAYERS; ++i)
        widgets.insert(widgets.end(), {mAbiBar[i].GetBar(), mAbilities[i], mInventory[i], mControls[i]});
    for (CGUIObject* widget : widgets)
        if (widget)
            widget->Remove();
}

bool CGameScreens::Built() const
{
    if (!mAbiBar[0].GetBar() || !CRoot::Exists())
        return false;
    // The address is compared but not followed, because the widget may have been deleted with the
    // root. The first bar stands for the whole set, so its widget has to be a direct child of the
    // root.
    const std::vector<CGUIObject*>& childs = CRoot::GetSingleton()->GetChilds();
    return std::find(childs.begin(), childs.end(), mAbiBar[0].GetBar()) != childs.end();
}

// Drops the pointers without removing any widget, so it suits only a set that is gone or was never
// made. InitAbilities and InitInventory return at once when their pointer is set; without the
// nulls a rebuild would keep dead ones.
void CGameScreens::Forget()
{
    mCompass = CCompass();
    mBossHud = CBossHud();
    for (unsigned i = 0; i < PLAYERS; ++i) {
        mAbiBar[i] = CAbiSlotsBar();
        mAbilities[i] = nullptr;
        mInventory[i] = nullptr;
        mControls[i] = nullptr;
    }
    mGameOver = nullptr;
    mSaveScreen.reset();
}

void CGameScreens::EnsureBuilt()
{
    if (mBuilding || Built())
        return;
    // HideAll below calls EnsureBuilt again, and the flag makes that nested call return at once.
    mBuilding = true;
    Forget();
    CRoot::GetSingleton();
    mCompass.Init();
    mBossHud.Init();
    for (unsigned i = 0; i < PLAYERS; ++i)
        mAbiBar[i].Init(i);
    for (unsigned i = 0; i < PLAYERS; ++i)
        InitAbilities(i);
    for (unsigned i = 0; i < PLAYERS; ++i)
        InitControlListing(i);
    InitGameOver();
    for (unsigned i = 0; i < PLAYERS; ++i)
        InitInventory(i);
    mSaveScreen = std::make_unique<CSaveScreen>(static_cast<CScreens*>(this));
    HideAll();
    mBuilding = false;
}

// The compass and boss HUD follow the argument alone, while a player's HUD and bar also need the
// player. With only player 0 loaded, showing displays index 0 and hides index 1.
void CGameScreens::ShowHud(bool show)
{
    if (show) {
        mCompass.Show();
        mBossHud.Show();
    } else {
        mCompass.Hide();
        mBossHud.Hide();
    }
    CPlayerManager* players = CPlayerManager::GetSingleton();
    for (unsigned i = 0; i < PLAYERS; ++i) {
        // A HUD is built when its player is loaded; it shows only with its player.
        const bool present = players->GetPlayerByNumber(static_cast<int>(i)) != nullptr;
        if (show && present)
            mHud[i].Show();
        else
            mHud[i].Hide();
        // A bar shows with its player's HUD, so the slotted abilities and their keys are in sight.
        if (show && present)
            mAbiBar[i].Show();
        else
            mAbiBar[i].Hide();
    }
}

// Covered, not closed: a ring open when a window or a cutscene hid the HUD
// is there again with it, for the hero who still stands where it opened.
void CGameScreens::CoverChoosers(bool covered)
{
    // Only choosers made already: hiding the HUD makes none.
    CPlayerManager* players = CPlayerManager::GetSingleton();
    for (CInGameOptionChooser* chooser : CInGameOptionChooser::GetActiveChoosers()) {
        // A chooser whose owner is null or not among the current players keeps its state.
        CPlayer* owner = chooser->GetPlayer();
        for (int i = 0; i < static_cast<int>(PLAYERS); ++i)
            if (owner && players->GetPlayerByNumber(i) == owner)
                chooser->SetCovered(covered);
    }
}

void CGameScreens::Show(const std::wstring& name)
{
    // The notepad is a window of its own, which needs none of the others.
    if (name != L"notepad")
        EnsureBuilt();
    // Whatever the name, the load-game screen and the game-over window are
    // visible only as themselves. Set first: showing the load screen then
    // hides its rows without a save.
    if (Built()) {
        mSaveScreen->SetVisible(name == L"load-game");
        mGameOver->SetVisible(name == L"game-over", true);
    }
    ShowScreen(name);
}

// A name without a branch changes nothing here. The load-game and game-over branches need not show
// their windows, as Show has done so already.
void CGameScreens::ShowScreen(const std::wstring& name)
{
    if (name == L"notepad") {
        // Opens on the page last shown; the player picks another from the captions.
        CNotepad::GetSingleton()->Show(L"");
        ShowCursor(true);
    } else if (name == L"hud") {
        ShowHud(true);
        CoverChoosers(false);
        ShowCursor(false);
    } else if (name == L"abilities0" || name == L"abilities1") {
        const unsigned player = name == L"abilities0" ? 0 : 1;
        // Hiding the HUD hides both bars, so it has to come before this player's bar is shown
        // again; for abilities1 only mAbiBar[1] stays up.
        Hide(L"hud");
        UpdateInventory(player);
        mInventory[player]->SetVisible(true, true);
        // The player drags abilities from the tree into his bar, so it stays in front.
        mAbiBar[player].Show();
        ShowCursor(true);
    } else if (name == L"controls0" || name == L"controls1") {
        const unsigned player = name == L"controls0" ? 0 : 1;
        mControls[player]->SetVisible(true, true);
        UpdateControlListing(player);
        ShowCursor(true);
    } else if (name == L"load-game") {
        mSaveScreen->UpdateSlots(false);
        ShowCursor(true);
    } else if (name == L"game-over") {
        ShowCursor(true);
    } else if (name == L"editor") {
        mEditorScreens.Show();
        ShowCursor(true);
    }
}

void CGameScreens::Hide(const std::wstring& name)
{
    // Returns before EnsureBuilt, so closing the notepad does not build the other screens.
    if (name == L"notepad") {
        if (CNotepad::Exists())
            CNotepad::GetSingleton()->Hide();
        ShowCursor(false);
        return;
    }
    EnsureBuilt();
    if (name == L"hud") {
        ShowHud(false);
        CoverChoosers(true);
    } else if (name == L"abilities0" || name == L"abilities1") {
        HideAbilities(name == L"abilities0" ? 0 : 1);
    } else if (name == L"controls0" || name == L"controls1") {
        // Both listings close whichever number was named: controls0 hides player 1's too.
        for (CWindow* controls : mControls)
            controls->SetVisible(false, true);
        ShowCursor(false);
    } else if (name == L"load-game") {
        mSaveScreen->SetVisible(false);
        ShowCursor(false);
    } else if (name == L"game-over") {
        mGameOver->SetVisible(false, true);
        ShowCursor(false);
    } else if (name == L"editor") {
        mEditorScreens.Hide();
        ShowCursor(false);
    }
}

// Both bars are hidden and write their slots to the controllers, but only the named player's
// displayer writes its data. The HUD comes last because showing it puts back the bars hidden here,
// for the players present.
void CGameScreens::HideAbilities(unsigned player)
{
    for (CAbiSlotsBar& bar : mAbiBar) {
        bar.Hide();
        bar.UpdatePlayerData();
    }
    for (unsigned i = 0; i < PLAYERS; ++i) {
        mInventory[i]->SetVisible(false, true);
        if (i == player)
            mInventory[i]->UpdatePlayerData();
    }
    ShowCursor(false);
    Show(L"hud");
}

// Also the last step of a build, so a new set starts hidden. The window pointers are used untested
// and must all have been made by then.
void CGameScreens::HideAll()
{
    EnsureBuilt();
    ShowHud(false);
    for (CAbiSlotsBar& bar : mAbiBar)
        bar.UpdatePlayerData();
    for (unsigned i = 0; i < PLAYERS; ++i) {
        mAbilities[i]->SetVisible(false, true);
        mControls[i]->SetVisible(false, true);
    }
    mGameOver->SetVisible(false, true);
    mEditorScreens.Hide();
    mSaveScreen->SetVisible(false);
    for (CInventoryDisplayer* inventory : mInventory)
        inventory->SetVisible(false, true);
    if (CNotepad::Exists())
        CNotepad::GetSingleton()->Hide();
    ShowCursor(false);
}

void CGameScreens::ShowPrevious()
{
    Show(L"game-over");
}

void CGameScreens::ReturnToGame()
{
    // Nothing is hidden directly; the game logic decides what the key press closes.
    SKeyEvent escape;
    escape.Code = KeyCodes::Escape;
    CLogic::GetSingleton()->KeyPressed(escape);
}

void CGameScreens::UpdateHud(float dt)
{
    // The HUDs are updated even without a root. The root is tested before the rest because
    // EnsureBuilt would create one.
    for (CHud& hud : mHud)
        hud.Update(dt);
    if (!CRoot::Exists())
        return;
    EnsureBuilt();
    mCompass.Update(dt);
    mBossHud.Update(dt);
}

void CGameScreens::ResetCompass()
{
    mCompass.ClearExit();
}

// Points to a member that Forget assigns into, so the address survives a rebuild. Widget pointers
// from getters such as GetAbilities do not and have to be fetched again.
CCompass* CGameScreens::GetCompass()
{
    EnsureBuilt();
    return &mCompass;
}

CBossHud* CGameScreens::GetBossHud()
{
    EnsureBuilt();
    return &mBossHud;
}

// SetSlotAbility, GetSlotAbility and UpdatePlayerData rely on the null returned for a player
// number of 2 or more.
CAbiSlotsBar* CGameScreens::GetAbiBar(unsigned i)
{
    EnsureBuilt();
    return i < PLAYERS ? &mAbiBar[i] : nullptr;
}

CWindow* CGameScreens::GetAbilities(unsigned i)
{
    EnsureBuilt();
    return i < PLAYERS ? mAbilities[i] : nullptr;
}

CWindow* CGameScreens::GetControls(unsigned i)
{
    EnsureBuilt();
    return i < PLAYERS ? mControls[i] : nullptr;
}

CWindow* CGameScreens::GetGameOver()
{
    EnsureBuilt();
    return mGameOver;
}

CSaveScreen* CGameScreens::GetSaveScreen()
{
    EnsureBuilt();
    return mSaveScreen.get();
}

CInventoryDisplayer* CGameScreens::GetInventoryDisplayer(unsigned i)
{
    EnsureBuilt();
    return i < PLAYERS ? mInventory[i] : nullptr;
}

void CGameScreens::SetSlotAbility(unsigned player, unsigned slot, CAbility* ability)
{
    if (CAbiSlotsBar* bar = GetAbiBar(player))
        bar->SetSlotAbility(slot, ability);
}

CAbility* CGameScreens::GetSlotAbility(unsigned player, unsigned slot)
{
    const CAbiSlotsBar* bar = GetAbiBar(player);
    return bar ? bar->GetSelectedAbility(slot) : nullptr;
}

void CGameScreens::UpdatePlayerData(unsigned player)
{
    if (CAbiSlotsBar* bar = GetAbiBar(player))
        bar->UpdatePlayerData();
}

void CGameScreens::EmptySlots()
{
    EnsureBuilt();
    for (CAbiSlotsBar& bar : mAbiBar)
        for (unsigned slot = 0; slot < SLOTS; ++slot)
            bar.SetSlotAbility(slot, nullptr);
}

void CGameScreens::RefreshTrees(unsigned player)
{
    // Asks Built and not EnsureBuilt: without a set there is no tree to mark, and a refresh is no
    // reason to make one.
    if (player >= PLAYERS || !Built())
        return;
    for (const char* page : TREE_PAGES) {
        // The trees of all four pages are named "abilities", so the page is found first; a search
        // from the window would return the first page's tree each time. The type is tested before
        // the cast because FindObject matches by name alone.
        CGUIObject* found = mAbilities[player]->FindObject(page);
        CGUIObject* tree = found ? found->FindObject("abilities") : nullptr;
        if (tree && tree->GetType() == GT_ABILITY_TREE)
            static_cast<CAbilityTreeDisplayer*>(tree)->mRefresh = true;
    }
    if (CAbilityTreeDisplayer* tree = mInventory[player]->GetTree())
        tree->mRefresh = true;
}

void CGameScreens::InitInventory(unsigned i)
{
    // An existing displayer is kept, so UpdateInventory can call this before each refresh and then
    // use the pointer untested.
    if (i >= PLAYERS || mInventory[i])
        return;
    mInventory[i] = CRoot::GetSingleton()->CreateInventoryDisplayer("inventory" + std::to_string(i), static_cast<int>(i));
}

void CGameScreens::UpdateInventory(unsigned i)
{
    if (i >= PLAYERS)
        return;
    InitInventory(i);
    mInventory[i]->SetRefresh();
}

}  // namespace GUI
