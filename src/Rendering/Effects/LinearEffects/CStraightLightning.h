// A straight textured beam between two points in world pixels (lasers and
// straight lightning) that fades out over its duration. Owned by its
// graphical effect; in drawing layer 40 while it lives.
#pragma once

#include "Rendering/Effects/LinearEffects/ILinearEffect.h"
#include "Rendering/Effects/LinearEffects/LineTexture.h"

#include <SFML/System/Vector2.hpp>

class CStraightLightning : public ILinearEffect
{
public:
    CStraightLightning(const sf::Vector2f& from, const sf::Vector2f& to, float width, float duration, float r,
                       float g, float b, float a);

    void Draw(sf::RenderWindow* window) override;
    void Animate(float dt) override;

    float GetAlpha() const { return mColor[3]; }

private:
    sf::Vector2f mFrom;
    sf::Vector2f mTo;
    LineTexture mTexture;
    float mWidth;
    float mDuration;
    float mColor[4];
};
