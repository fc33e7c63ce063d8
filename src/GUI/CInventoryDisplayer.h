// The character window of one player, the in-game screen "abilities0" or
// "abilities1": portrait, experience, skill points and level, the four
// inventory slots, and one of the player's ability trees, picked by
// tabs, with a button back to the game. Made by the in-game screens; owned by
// its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <memory>
#include <string>

namespace GUI {

class CAbilityTreeDisplayer;
class CButton;
class CItemSlotsBar;
class CWindow;

class CInventoryDisplayer : public CGUIObject
{
public:
    // The trees the tabs offer, in tab order; the first is shown at first.
    static const char* const TREE_CODES[4];

    CInventoryDisplayer(const std::string& name, CGUIObject* parent, unsigned int layer, int player);
    ~CInventoryDisplayer() override;

    // Reads the player again when the refresh flag is set.
    void UpdateSprites(float dt) override;
    // Hands the slot arrangement back to the player.
    void UpdatePlayerData();
    void SetRefresh() { mRefresh = true; }
    bool GetRefresh() const { return mRefresh; }
    // The tab callback: shows the player's tree of that code.
    void ShowTree(const std::wstring& code);

    int GetPlayerNumber() const { return mPlayer; }
    CWindow* GetWindow() const { return mWindow; }
    CAbilityTreeDisplayer* GetTree() const { return mAbilityTree; }
    CItemSlotsBar* GetItemSlotsBar() const { return mItemSlotsBar.get(); }

private:
    void BuildTabs();
    void LightTab();
    void UpdateTexts();

    int mPlayer;
    bool mRefresh;
    CWindow* mWindow;
    CWindow* mRightPanel;
    std::unique_ptr<CItemSlotsBar> mItemSlotsBar;
    CAbilityTreeDisplayer* mAbilityTree;
    CButton* mTabs[4];
};

// The lines of the character windows: the localised label, then the number.
std::wstring ExperienceLine(float xp, float required);
std::wstring CountLine(const char* key, int count);

}  // namespace GUI
