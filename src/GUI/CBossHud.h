// The wide health bar with the boss's name along the bottom of the screen
// during a boss fight. It follows the boss manager: shown while there is a
// boss, hidden when the boss is gone. The in-game screens make, show, hide
// and update it; the widgets belong to the GUI root.
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <string>

class CActor;
class CEnemy;

namespace GUI {

class CGUIObject;
class CProgressBar;
class CTextArea;

class CBossHud
{
public:
    CBossHud();

    void Init();
    void UpdatePosition();
    // Shown only while there is a boss.
    void Show();
    void Hide();
    void HandleNewBoss(CEnemy* boss);
    void Update(float dt);

    // "PHYSICAL_" and the boss's id in capitals; the genre's key when the
    // locale has no text for the id (the generated levels all call their boss "boss").
    static std::wstring BossName(CEnemy* boss);

    CGUIObject* GetWindow() const { return mWindow; }
    CProgressBar* GetBar() const { return mBar; }
    CTextArea* GetNameText() const { return mNameText; }

private:
    CProgressBar* mBar;
    CGUIObject* mWindow;
    CTextArea* mNameText;
    Memory::CSafePtr<CActor> mShownBoss;  // compared only, never read through
    bool mShowingBoss;  // the safe link empties itself when the boss goes, this does not
};

}  // namespace GUI
