// A player's in-game option chooser: a title above the player and a ring of
// option buttons round the player's place on the screen, for the choices a
// game object asks of the player (loot, chests). The attached handler decides
// what a pick does. Owned by the player's controller; its buttons are
// children of the GUI root, which steps every chooser once per logic step.
#pragma once

#include "GUI/IOptionChooserHandler.h"
#include "Input/IOptionChooser.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CPlayer;
class IOptionChooserHandler;

namespace GUI {
class CButton;
}

class CInGameOptionChooser : public IOptionChooser
{
public:
    // The caller owns the chooser; it is stepped until it is deleted.
    static CInGameOptionChooser* CreateChooser();
    ~CInGameOptionChooser() override;
    CInGameOptionChooser(const CInGameOptionChooser&) = delete;
    CInGameOptionChooser& operator=(const CInGameOptionChooser&) = delete;

    // The chooser of the player's controller, made on first use; null without
    // a controller or when the controller holds another kind of chooser.
    static CInGameOptionChooser* ForPlayer(CPlayer* player);
    // Every chooser in order of creation.
    static const std::vector<CInGameOptionChooser*>& GetActiveChoosers() { return msActiveChoosers; }
    static void UpdateAll(float step);
    // The GUI root is going and takes every button along: the choosers, which
    // may outlive it at exit, drop their pointers first.
    static void ForgetButtons();

    void SetPlayer(CPlayer* player) { mPlayer = player; }
    CPlayer* GetPlayer() const { return mPlayer; }
    void SetRadius(float radius) { mRadius = radius; }
    void SetOptionSize(const sf::Vector2f& size) { mOptionSize = size; }
    // Given to the buttons made already too.
    void SetOptionImages(const std::string& normal, const std::string& hover);
    void SetOptionFont(const std::string& file, float size);
    void SetOptionColor(sf::Color color);

    void SetTitle(const std::string& title);
    // Buttons are added or removed at the end to match the list.
    void SetOptions(const std::vector<std::string>& options);
    void SetOption(const char* option);
    const std::string& GetTitle() const { return mTitle; }
    const std::vector<std::string>& GetOptions() const { return mOptions; }
    GUI::CButton* GetTitleButton() const { return mTitleButton; }
    const std::vector<GUI::CButton*>& GetOptionButtons() const { return mOptionButtons; }

    // Releases the previous handler and holds this one; a handler attached
    // to another chooser hides that one and moves here.
    void SetOptionHandler(IOptionChooserHandler* handler);
    IOptionChooserHandler* GetOptionHandler() const { return mHandler.Get(); }

    // Show opens the ring and Hide closes it. An open ring's buttons are on
    // the screen only while the world is in play and the HUD is up: the pause
    // menu, a cutscene or a window over the world hides them and keeps the
    // ring open, so they come back with the world to the hero who still
    // stands on what offered them.
    void Show();
    void Hide();
    bool IsVisible() const override { return mVisible; }
    // Hidden with the HUD, whatever the ring's state.
    void SetCovered(bool covered);
    bool IsCovered() const { return mCovered; }
    // Whether the buttons are on the screen and take clicks.
    bool ButtonsShown() const;
    // The buttons' visibility and their places round the player.
    void UpdateButtons();
    // Closes out of play but for the pause menu, steps the handler and
    // follows the player.
    void Update(float step);

    // Options outside the list are ignored; otherwise the handler gets the
    // pick, is released, and the chooser hides.
    void OptionSelected(int option) override;
    // What the option buttons call.
    void OptionSelectedThroughMouse(int option) { OptionSelected(option); }

private:
    CInGameOptionChooser();

    GUI::CButton* MakeButton(const std::string& name, float fontSize);
    void ReleaseHandler();
    sf::Vector2f PlayerOnScreen() const;
    sf::Vector2f KeptOnScreen(sf::Vector2f centre) const;

    static std::vector<CInGameOptionChooser*> msActiveChoosers;

    bool mVisible;
    bool mCovered;
    std::vector<GUI::CButton*> mOptionButtons;
    GUI::CButton* mTitleButton;
    float mRadius;
    sf::Vector2f mOptionSize;
    std::string mImage;
    std::string mImageOver;
    sf::Color mColor;
    std::string mFont;
    float mFontSize;
    Memory::RefCntPtr<IOptionChooserHandler> mHandler;
    CPlayer* mPlayer;
    std::string mTitle;
    std::vector<std::string> mOptions;
};
