// A forked lightning bolt between two points in world pixels. Two random
// bolts are drawn and reshaped twenty times a second; bolt A fades out over
// the duration while bolt B stays bright. Owned by its graphical effect; in
// drawing layer 40 while it lives.
#pragma once

#include "Rendering/Effects/LinearEffects/ILinearEffect.h"
#include "Rendering/Effects/LinearEffects/LineTexture.h"

#include <SFML/System/Vector2.hpp>
#include <list>

class CLightning : public ILinearEffect
{
public:
    struct line
    {
        float x1, y1, x2, y2;
    };

    CLightning(const sf::Vector2f& from, const sf::Vector2f& to, float duration, float r, float g, float b);

    void Draw(sf::RenderWindow* window) override;
    void Animate(float dt) override;
    // A new random bolt from mFrom to mTo in place of the list's contents.
    void GenerateBolts(std::list<line>& bolt);

    const std::list<line>& GetBoltA() const { return mBoltA; }
    const std::list<line>& GetBoltB() const { return mBoltB; }
    float GetIntensity() const { return mIntensity; }

private:
    sf::Vector2f mFrom;
    sf::Vector2f mTo;
    std::list<line> mBoltA;
    std::list<line> mBoltB;
    float mRegenerateTimer;
    float mDuration;
    LineTexture mTexture;
    float mColor[3];
    float mIntensity;
};
