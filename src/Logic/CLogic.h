// The game-logic singleton. For now: the state name, the menu screens and the
// hooks the main loop calls; games, saving and loading come with the logic.
#pragma once

#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <string>

namespace GUI {
class CMenuScreens;
}

class CLogic : public CSingleton<CLogic>, public IFrameListener
{
public:
    CLogic();

    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant variant) override { return variant == EPV_FROZEN; }

    const std::wstring& GetState() const { return mState; }
    void SetState(const std::wstring& state) { mState = state; }

    // Shows or slides away the loading screen; true while it is still leaving.
    bool ShowLoading(bool show, bool immediately);
    // Runs the new game's script; effects, messages and the HUD join in with their subsystems.
    void StartNewGame(const std::wstring& scriptName);
    // Clears the game world; nothing lives in it yet.
    void Clear();
    void ExitToMainMenu();
    void SaveGame(const std::string& path, bool withPositions, bool withThumbnail);

    GUI::CMenuScreens* GetMenuScreens() { return mMenuScreens; }

private:
    std::wstring mState;
    GUI::CMenuScreens* mMenuScreens;
};
