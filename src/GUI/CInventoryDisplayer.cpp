/*
 * Builds one player's character screen in the constructor and later rereads the player's data into
 * the widgets made there. SetRefresh raises a flag; the next UpdateSprites clears it, refills the
 * item slots from the inventory, marks the ability tree for refresh and rewrites the text lines. A
 * click on a tab goes to ShowTree, which changes the tree's code and then repaints the tabs from
 * that code. The slot arrangement travels the other way, back to the player, through
 * UpdatePlayerData.
 */
#include "GUI/CInventoryDisplayer.h"

#include "GUI/CAbilityTreeDisplayer.h"
#include "GUI/CButton.h"
#include "GUI/CGameScreens.h"
#include "GUI/CImageBox.h"
#include "GUI/CItemSlot.h"
#include "GUI/CItemSlotsBar.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"

namespace GUI {

namespace {

const unsigned int kDisplayerCloseLayer = 22;
// Matched by index with TREE_CODES: BuildTabs takes the title and the code of a tab from the same
// position, so both arrays must keep the same order and length.
const char* const kDisplayerTabTitles[4] = {"ABITREE_FIRE", "ABITREE_ELECTRICITY", "ABITREE_SUPPORT", "ABITREE_SPECIAL"};

CTextArea* MakeText(CGUIObject* parent, const char* name, float y, const wchar_t* text)
{
    CTextArea* area = parent->CreateTextArea(name);
    area->SetPosition(23.0f, y, 25.0f, 10.0f);
    area->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    area->SetText(text);
    return area;
}

// Finds the text area by the name the constructor gave it. The type is checked before the cast,
// and a missing or different widget is passed over without a message, so a renamed area simply
// stops updating.
void SetText(CGUIObject* window, const char* name, const std::wstring& text)
{
    CGUIObject* found = window->FindObject(name);
    if (found && found->GetType() == GT_TEXT_AREA)
        static_cast<CTextArea*>(found)->SetText(text);
}

// The close button can still be clicked when no game logic exists; the click then does nothing.
void ReturnToGame()
{
    if (CLogic::Exists())
        CLogic::GetSingleton()->GetGameScreens()->ReturnToGame();
}

}  // namespace

const char* const CInventoryDisplayer::TREE_CODES[4] = {"fire", "electricity", "support", "special"};

// The casts cut off the fraction instead of rounding: 149.9 of 200 reads as 149/200, so the line
// doesn't claim a point before it is fully earned.
std::wstring ExperienceLine(float xp, float required)
{
    return CLocalizator::GetSingleton()->GetText("UI_XP") + std::to_wstring(static_cast<long long>(xp)) + L"/" +
           std::to_wstring(static_cast<long long>(required));
}

std::wstring CountLine(const char* key, int count)
{
    return CLocalizator::GetSingleton()->GetText(key) + std::to_wstring(count);
}

CInventoryDisplayer* CGUIObject::CreateInventoryDisplayer(const std::string& name, int player, bool customLayer,
                                                          unsigned int layer)
{
    return Create<CInventoryDisplayer>(name, customLayer, layer, player);
}

// The order of the steps matters: the tree must exist before BuildTabs, because LightTab asks it
// for its code, and the text areas must exist before the first refresh looks them up by name.
CInventoryDisplayer::CInventoryDisplayer(const std::string& name, CGUIObject* parent, unsigned int layer, int player)
    : CGUIObject(name, GT_INVENTORY, parent, layer),
      mPlayer(player),
      mRefresh(true),
      mWindow(nullptr),
      mRightPanel(nullptr),
      mItemSlotsBar(new CItemSlotsBar()),
      mAbilityTree(nullptr),
      mTabs()
{
    SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    mWindow = CreateWindow("inventory-displayer" + std::to_string(player));
    mWindow->SetBackgroundImage("data/GUI/skills-bkg.jpg");
    mWindow->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    mItemSlotsBar->Init(this, static_cast<unsigned int>(player));

    mRightPanel = mWindow->CreateWindow("right-panel");
    mRightPanel->SetPosition(50.0f, 8.0f, 50.0f, 92.0f);
    mAbilityTree = mRightPanel->CreateAbilityTreeDisplayer("tree", player, TREE_CODES[0], false, 28);
    mAbilityTree->SetPosition(5.0f, 8.0f, 90.0f, 90.0f);
    mAbilityTree->SetHolderImage("data/GUI/abilities_scroll_empty.png", 0.0f);
    mAbilityTree->mBoughtHolderImage = "data/GUI/abilities_scroll_bought.png";
    mAbilityTree->mBuyableHolderImage = "data/GUI/abilities_scroll_potential.png";
    mAbilityTree->SetDependencyLineImage("data/GUI/abilities-dependency-line.png");
    mAbilityTree->mLevelFont = CLocalizator::GetSingleton()->GetFont(LFT_MESSAGE);
    mAbilityTree->mLevelFontSize = 20.0f;
    mAbilityTree->mRefresh = true;
    BuildTabs();

    MakeText(mWindow, "xptext", 18.0f, L"XP: ?");
    MakeText(mWindow, "skill-points", 21.25f, L"SP: ?");
    MakeText(mWindow, "player-level", 24.5f, L"LVL: ?");

    CImageBox* avatar = mWindow->CreateImageBox("avatar");
    avatar->SetPosition(18.0f, 22.0f, 0.0f, 0.0f);
    avatar->mZoom = 0.5f;
    avatar->mCropX = 0.5f;
    avatar->mCropY = 0.5f;
    avatar->AddImageToSequence(player == 0 ? "data/GUI/mag0.png" : "data/GUI/mag20.png");
    avatar->SetSequenceState(0);

    CButton* close = mWindow->CreateButton("close-button", true, kDisplayerCloseLayer);
    close->SetPosition(77.0f, 3.5f, 15.0f, 5.0f);
    close->SetImage("data/GUI/bbtn-up.png", "data/GUI/bbtn-hover.png", "data/GUI/bbtn-down.png");
    close->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    close->SetText(CLocalizator::GetSingleton()->GetText("ABITREE_CLOSE"));
    close->SetCenter(true);
    close->mOnClick = Callback(&ReturnToGame);

    // The refresh flag is still set from the initialiser list, so this call fills the slots and
    // replaces the placeholder texts at once if the player exists.
    UpdateSprites(0.0f);
    CRoot::GetSingleton()->UnregisterObject(mWindow);
}

// Defined here because the header only forward-declares CItemSlotsBar, and the unique_ptr needs
// the complete type to delete it.
CInventoryDisplayer::~CInventoryDisplayer() = default;

// The tabs start at 5, 27.5, 50 and 72.5 percent of the panel; each is 21.5 wide, which leaves a
// gap of 1. All share one callback and differ by their click string, which carries the tree code
// widened character by character. That works for plain ASCII codes, and ShowTree narrows them the
// same way.
void CInventoryDisplayer::BuildTabs()
{
    for (unsigned k = 0; k < 4; ++k) {
        CButton* tab = mRightPanel->CreateButton("tree-switcher" + std::to_string(k));
        tab->SetPosition(5.0f + 22.5f * static_cast<float>(k), 1.0f, 21.5f, 5.5f);
        tab->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
        tab->SetText(CLocalizator::GetSingleton()->GetText(kDisplayerTabTitles[k]));
        tab->SetCenter(true);
        tab->mOnClickString = fastdelegate::MakeDelegate(this, &CInventoryDisplayer::ShowTree);
        const std::string code = TREE_CODES[k];
        tab->mClickString = std::wstring(code.begin(), code.end());
        mTabs[k] = tab;
    }
    LightTab();
}

// The shown tree's tab gets the hover picture as its resting picture. Every tab is set again on
// each call, so the one lit before goes dark.
void CInventoryDisplayer::LightTab()
{
    for (unsigned k = 0; k < 4; ++k) {
        const bool shown = mAbilityTree->GetTreeCode() == TREE_CODES[k];
        mTabs[k]->SetImage(shown ? "data/GUI/bbtn-hover.png" : "data/GUI/bbtn-up.png", "data/GUI/bbtn-hover.png",
                           "data/GUI/bbtn-down.png");
    }
}

void CInventoryDisplayer::ShowTree(const std::wstring& code)
{
    // The code is set first because LightTab reads it back from the tree.
    mAbilityTree->SetTreeCode(std::string(code.begin(), code.end()));
    LightTab();
}

void CInventoryDisplayer::UpdatePlayerData()
{
    mItemSlotsBar->UpdatePlayerData();
}

void CInventoryDisplayer::UpdateSprites(float)
{
    if (!mRefresh)
        return;
    // Cleared before the work, so a SetRefresh made while it runs is kept for the next call.
    mRefresh = false;
    mItemSlotsBar->UpdatePosition();
    // The window is made once, and the scheme may be chosen after that (a first game).
    mItemSlotsBar->UpdateKeyStrings();
    if (const CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(mPlayer)) {
        // The inventory is what counts: a drag still under way ends before the slots are refilled.
        CItemSlot::UndoDrag();
        for (unsigned i = 0; i < CItemSlotsBar::SLOTS; ++i)
            mItemSlotsBar->SetSlotItem(i, player->GetItem(i), false);
    }
    if (!mAbilityTree)
        return;
    mAbilityTree->mRefresh = true;
    UpdateTexts();
}

// Without a player the lines keep what they showed before, at first the question marks from the
// constructor.
void CInventoryDisplayer::UpdateTexts()
{
    const CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(mPlayer);
    if (!player)
        return;
    SetText(mWindow, "xptext", ExperienceLine(player->GetXP(), player->XPRequired()));
    SetText(mWindow, "skill-points", CountLine("UI_POINTS", player->GetSkillPoints()));
    SetText(mWindow, "player-level", CountLine("UI_LEVEL", player->GetLevel()));
}

}  // namespace GUI
