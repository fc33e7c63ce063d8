// The game-logic singleton. For now: the state name, the menu screens, the
// hooks the main loop calls, the difficulty factor and the score, and the step
// of every game object with the collision pass; saving and loading come later.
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
    ~CLogic() override;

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

    // Every object in index order (objects made on the way are stepped too),
    // then the collision pass.
    static void UpdatePhysicals(float dt);

    // Damage to players is multiplied by it, damage to other actors divided.
    float GetDifficultyFactor() const { return mDifficultyFactor; }
    void SetDifficultyFactor(float factor) { mDifficultyFactor = factor; }
    int GetScore() const { return mScore; }
    void SetScore(int score) { mScore = score; }
    // Adds the points times the difficulty factor, truncated.
    void ScoreGained(unsigned points);

private:
    std::wstring mState;
    float mDifficultyFactor;
    int mScore;
    GUI::CMenuScreens* mMenuScreens;
};
