// One player's heads-up display: portrait, health, mana and experience rings
// and the skill-point marker. The game logic keeps one per player; the
// widgets belong to the GUI root.
#pragma once

#include <string>

namespace GUI {

class CWindow;
class CProgressBar;
class CImageBox;
class CTextArea;

class CHud
{
public:
    CHud();

    // Builds the HUD of that player; a window from an earlier call is removed.
    void Init(unsigned int player);
    void Update(float step);
    void UpdatePosition();
    void Show();
    void Hide();

    CWindow* GetWindow() const { return mWindow; }
    CProgressBar* GetHealthBar() const { return mHealthBar; }
    CProgressBar* GetManaBar() const { return mManaBar; }
    CProgressBar* GetFlaredManaBar() const { return mFlaredManaBar; }
    CProgressBar* GetXPBar() const { return mXPBar; }
    CTextArea* GetSkillPointText() const { return mSkillPointText; }
    CImageBox* GetPortrait() const { return mPortrait; }

    // value / maximum within 0..1; a maximum of 0 or less gives 0.
    static float Fraction(float value, float maximum);

private:
    unsigned int mPlayer;
    CWindow* mWindow;
    CProgressBar* mHealthBar;
    CProgressBar* mManaBar;
    CProgressBar* mFlaredManaBar;
    CProgressBar* mXPBar;
    CImageBox* mPortrait;
    CImageBox* mForeground;
    CTextArea* mSkillPointText;
    float mFlareTimer;
};

}  // namespace GUI
