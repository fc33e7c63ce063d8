// The four-page ability-tree windows of the in-game screens, one per player:
// tabs, a close button, the tree, the player's numbers and portrait.
#include "GUI/CGameScreens.h"

#include "GUI/CAbilityTreeDisplayer.h"
#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CInventoryDisplayer.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"

namespace GUI {

namespace {

// Takes effect only for buttons made with customLayer true, here the close button; the tabs take
// the page's default child layer.
const unsigned int kCloseButtonLayer = 22;
// Shares its index with kTabTitles and TREE_PAGES, so the three arrays have to stay in the same
// order.
const char* const kTreeCodes[4] = {"fire", "electricity", "support", "special"};
const char* const kTabTitles[4] = {"ABITREE_FIRE", "ABITREE_ELECTRICITY", "ABITREE_SUPPORT", "ABITREE_SPECIAL"};

// Copies char by char without decoding, which suits the plain ASCII page names. Narrow reverses it
// for the same names, so a tab's click string leads back to the widget name.
std::wstring Widen(const char* text)
{
    const std::string narrow = text;
    return std::wstring(narrow.begin(), narrow.end());
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += static_cast<char>(c);
    return narrow;
}

CButton* MakeButton(CGUIObject* page, const std::string& name, bool customLayer, const char* normal,
                    const char* title)
{
    CButton* button = page->CreateButton(name, customLayer, kCloseButtonLayer);
    CLocalizator* locale = CLocalizator::GetSingleton();
    button->SetFont(locale->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    button->SetText(locale->GetText(title));
    button->SetCenter(true);
    button->SetImage(normal, "data/GUI/bbtn-hover.png", "data/GUI/bbtn-down.png");
    return button;
}

// The numbers are percentages of the tree's area. The text is a placeholder until
// UpdateAbilitiesTextboxes finds the area by its name.
CTextArea* MakeText(CGUIObject* tree, const char* name, float y, float height, const wchar_t* text)
{
    CTextArea* area = tree->CreateTextArea(name);
    area->SetPosition(5.0f, y, 25.0f, height);
    area->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    area->SetText(text);
    return area;
}

// Searches all descendants, so it reaches the texts from the page although they are children of
// the tree inside it. A missing name or another widget type is ignored.
void SetTextOf(CGUIObject* page, const char* name, const std::wstring& text)
{
    CGUIObject* found = page->FindObject(name);
    if (found && found->GetType() == GT_TEXT_AREA)
        static_cast<CTextArea*>(found)->SetText(text);
}

}  // namespace

const char* const CGameScreens::TREE_PAGES[4] = {"abilities-fire", "abilities-electricity", "abilities-support",
                                                 "abilities-special"};

void CGameScreens::BuildAbilityPage(CWindow* window, unsigned page)
{
    CWindow* pageWindow = window->CreateWindow(TREE_PAGES[page]);
    pageWindow->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    // Each page carries its own four tabs, and the tab of its own page uses the hover picture as
    // its normal one. The current page is thus marked without changing any button on a switch.
    for (unsigned k = 0; k < 4; ++k) {
        const char* normal = k == page ? "data/GUI/bbtn-hover.png" : "data/GUI/bbtn-up.png";
        CButton* tab = MakeButton(pageWindow, "tree-switcher" + std::to_string(k), false, normal, kTabTitles[k]);
        // The tabs start at 8, 24, 40 and 56 percent; with a width of 15 they leave gaps of 1 and
        // end at 71, before the close button at 77.
        tab->SetPosition(8.0f + 16.0f * static_cast<float>(k), 3.5f, 15.0f, 5.0f);
        // The delegate keeps a bare pointer to this object, which is one reason the destructor
        // removes these windows while the root still stands.
        tab->mOnClickString = fastdelegate::MakeDelegate(this, &CGameScreens::SetActiveAbilityScreen);
        tab->mClickString = Widen(TREE_PAGES[k]);
    }
    CButton* close = MakeButton(pageWindow, "close-button", true, "data/GUI/bbtn-up.png", "ABITREE_CLOSE");
    close->SetPosition(77.0f, 3.5f, 15.0f, 5.0f);
    close->mOnClick = fastdelegate::MakeDelegate(this, &CGameScreens::ReturnToGame);
}

void CGameScreens::SetUpTree(CGUIObject* tree, unsigned player)
{
    // The cast is unchecked, so the caller may pass only ability trees, as InitAbilities does.
    CAbilityTreeDisplayer* displayer = static_cast<CAbilityTreeDisplayer*>(tree);
    displayer->SetHolderImage("data/GUI/abilities_scroll_empty.png", 0.0f);
    displayer->mBoughtHolderImage = "data/GUI/abilities_scroll_bought.png";
    displayer->mBuyableHolderImage = "data/GUI/abilities_scroll_potential.png";
    displayer->SetDependencyLineImage("data/GUI/abilities-dependency-line.png");
    displayer->mLevelFont = CLocalizator::GetSingleton()->GetFont(LFT_MESSAGE);
    displayer->mLevelFontSize = 20.0f;
    MakeText(tree, "xptext", 87.0f, 15.0f, L"XP: ?");
    MakeText(tree, "skill-points", 90.0f, 10.0f, L"SP: ?");
    MakeText(tree, "player-level", 93.0f, 10.0f, L"LVL: ?");
    CImageBox* avatar = tree->CreateImageBox("avatar");
    // The two calls set different units, which add up. The left edge lies at 95 percent minus 120
    // pixels and the width is 120 pixels, so the right edge stays at 95 percent: in an unpadded
    // tree 1000 pixels wide, from 830 to 950.
    avatar->SetPosition(95.0f, 5.0f, 0.0f, 0.0f, GU_PERCENT);
    avatar->SetPosition(-120.0f, 0.0f, 120.0f, 120.0f, GU_PIXELS);
    avatar->AddImageToSequence(player == 0 ? "data/GUI/mag0.png" : "data/GUI/mag20.png");
    avatar->SetSequenceState(0);
    avatar->mZoom = 0.5f;
    avatar->mCropX = 0.5f;
    avatar->mCropY = 0.5f;
}

void CGameScreens::InitAbilities(unsigned i)
{
    // Keeps an existing window; Forget has to null the pointer before a rebuild can make a new
    // one.
    if (i >= PLAYERS || mAbilities[i])
        return;
    CWindow* window = CRoot::GetSingleton()->CreateWindow("abilities" + std::to_string(i));
    window->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    for (unsigned page = 0; page < 4; ++page)
        BuildAbilityPage(window, page);
    std::vector<CGUIObject*> trees;
    for (unsigned page = 0; page < 4; ++page) {
        CGUIObject* pageWindow = window->FindObject(TREE_PAGES[page]);
        CAbilityTreeDisplayer* tree =
            pageWindow->CreateAbilityTreeDisplayer("abilities", static_cast<int>(i), kTreeCodes[page]);
        tree->SetPosition(5.0f, 8.0f, 90.0f, 90.0f);
        trees.push_back(tree);
    }
    for (CGUIObject* tree : trees)
        SetUpTree(tree, i);
    mAbilities[i] = window;
    // Made active without the visibility rule: only the first page shows.
    window->SetVisible(false, true);
    // Forget leaves this string alone, so a rebuild has to set it back to the first page.
    mActiveTree[i] = Widen(TREE_PAGES[0]);
    if (CGUIObject* first = window->FindObject(TREE_PAGES[0]))
        first->SetVisible(true, true);
    // Not recursive: the window is hidden while the first page keeps its own visible flag.
    window->SetVisible(false, false);
}

void CGameScreens::SetActiveAbilityScreen(const std::wstring& page)
{
    // The click passes only a page name, so the player is taken from the first visible window.
    // PLAYERS means that none was found.
    unsigned player = PLAYERS;
    for (unsigned i = 0; i < PLAYERS && player == PLAYERS; ++i)
        if (mAbilities[i] && mAbilities[i]->GetVisible())
            player = i;
    if (player == PLAYERS)
        return;
    CWindow* window = mAbilities[player];
    CGUIObject* found = window->FindObject(Narrow(page));
    if (!found || found->GetType() != GT_WINDOW)
        return;
    mActiveTree[player] = page;
    if (window->GetVisible()) {
        // The recursive hide clears the page shown before. The window then comes back alone, and
        // only the chosen page is shown with its contents; a recursive show of the window would
        // bring up all four pages at once.
        window->SetVisible(false, true);
        window->SetVisible(true, false);
        found->SetVisible(true, true);
    }
    CGUIObject* tree = found->FindObject("abilities");
    if (tree && tree->GetType() == GT_ABILITY_TREE)
        static_cast<CAbilityTreeDisplayer*>(tree)->mRefresh = true;
}

void CGameScreens::UpdateAbilitiesTextboxes(unsigned i)
{
    const CPlayer* player = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(i));
    if (!player || i >= PLAYERS || !mAbilities[i])
        return;
    const std::wstring xp = ExperienceLine(player->GetXP(), player->XPRequired());
    const std::wstring points = CountLine("UI_POINTS", player->GetSkillPoints());
    const std::wstring level = CountLine("UI_LEVEL", player->GetLevel());
    // All four pages receive the same lines, so switching tabs needs no new text.
    for (const char* name : TREE_PAGES) {
        CGUIObject* page = mAbilities[i]->FindObject(name);
        if (!page)
            continue;
        SetTextOf(page, "xptext", xp);
        SetTextOf(page, "skill-points", points);
        SetTextOf(page, "player-level", level);
    }
}

}  // namespace GUI
