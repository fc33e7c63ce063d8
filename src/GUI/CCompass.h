// The small compass at the bottom centre of the screen: its arrow points from
// player 0 to the current boss or, without one, to the current map's exit,
// and it slides down out of the way when player 0 walks under it. The in-game
// screens make, show, hide and update it; the widgets belong to the GUI root.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace GUI {

class CGUIObject;
class CImageBox;

class CCompass
{
public:
    CCompass();
    virtual ~CCompass();

    void Init();
    // False, changing nothing, without a current map; an exit at (0, 0) counts as none.
    bool FindExit();
    // Shown only once the map's exit is known; a boss alone does not show it.
    void Show();
    void Hide();
    // The next Show or update looks for the exit again; visibility stays.
    void ClearExit();
    void UpdatePosition() {}
    void Update(float dt);
    void PointExit();

    CGUIObject* GetWindow() const { return mWindow; }
    CImageBox* GetArrow() const { return mArrow; }
    bool GetExitFound() const { return mExitFound; }
    const sf::Vector2f& GetExitPos() const { return mExitPos; }
    float GetAngle() const { return mAngle; }

private:
    CGUIObject* mWindow;
    sf::Vector2f mPlayerPos;  // map units
    sf::Vector2f mExitPos;    // world pixels
    CImageBox* mArrow;
    CImageBox* mBackground;
    bool mExitFound;
    float mAngle;
};

}  // namespace GUI
