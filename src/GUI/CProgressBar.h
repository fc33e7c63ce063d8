// A fill image cut by a straight edge that moves and turns with the progress,
// under a border image: the HUD's health, mana and experience dials. Screens
// set the public fields directly; owned by its parent widget.
#pragma once

#include "GUI/CGUIObject.h"

#include <SFML/System/Vector2.hpp>
#include <string>

class CHudSprite;

namespace GUI {

class CProgressBar : public CGUIObject
{
public:
    CProgressBar(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CProgressBar() override;

    void SetProgressImage(const std::string& path);
    void SetBorderImage(const std::string& path);
    CHudSprite* GetFill() const { return mFill; }
    CHudSprite* GetBorder() const { return mBorder; }
    // value / maximum; a maximum of 0 or less shows the bar empty.
    void SetProgress(float value, float maximum);
    // The fill's clip plane (a, b, c, d) as last set.
    const double* GetClipPlane() const { return mClipPlane; }

    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    void UpdateSprites(float dt) override;

    float mAngleAt0, mAngleAt1;         // degrees of the cutting edge
    sf::Vector2f mAnchorAt0, mAnchorAt1;  // a point of the edge, in fractions of the laid-out size
    float mProgress;
    float mFillAlpha;  // 0..1

private:
    void PlaceFill();

    CHudSprite* mBorder;
    CHudSprite* mFill;
    double mClipPlane[4];
};

}  // namespace GUI
