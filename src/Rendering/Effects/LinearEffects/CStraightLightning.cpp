/*
 * Draws one textured quad from mFrom to mTo, mWidth pixels across. Animate takes the elapsed share
 * of mDuration off the alpha in mColor, and Draw reads that alpha when it builds the vertices
 * anew. At alpha 0 the beam stays registered until it is destroyed.
 */
#include "Rendering/Effects/LinearEffects/CStraightLightning.h"

#include "Rendering/CDrawableManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <cmath>

namespace {
const int kLineLayer = 40;
const char* const kBeamImage = "data/effects/straight-lightning.png";
}

CStraightLightning::CStraightLightning(const sf::Vector2f& from, const sf::Vector2f& to, float width,
                                       float duration, float r, float g, float b, float a)
    : mFrom(from), mTo(to), mTexture(kBeamImage), mWidth(width), mDuration(duration), mColor{r, g, b, a}
{
    CDrawableManager::GetSingleton()->RegisterDrawable(this, kLineLayer);
}

void CStraightLightning::Animate(float dt)
{
    // A beam of no duration is gone at once.
    const float fade = mDuration > 0.0f ? dt / mDuration : 1.0f;
    // With a duration of 2, a step of 0.5 takes off 0.25. A beam that starts at alpha 0.5 is
    // therefore gone after half its duration.
    mColor[3] = std::clamp(mColor[3] - fade, 0.0f, 1.0f);
}

void CStraightLightning::Draw(sf::RenderWindow* window)
{
    if (!window)
        return;
    const sf::Vector2f d = mTo - mFrom;
    const float length = std::hypot(d.x, d.y);
    const sf::Vector2f u = length > 0.0f ? d / length : sf::Vector2f(0.0f, 0.0f);
    // The direction turned a quarter and scaled to half the width: a beam to the right of width 10
    // gets (0, 5).
    const sf::Vector2f h = sf::Vector2f(-u.y, u.x) * (mWidth / 2.0f);
    const sf::Color colour(static_cast<sf::Uint8>(mColor[0] * 255.0f), static_cast<sf::Uint8>(mColor[1] * 255.0f),
                           static_cast<sf::Uint8>(mColor[2] * 255.0f), static_cast<sf::Uint8>(mColor[3] * 255.0f));
    sf::VertexArray quad(sf::Quads);
    quad.append(sf::Vertex(mTo + h, colour, sf::Vector2f(1.0f, 0.0f)));
    quad.append(sf::Vertex(mFrom + h, colour, sf::Vector2f(0.0f, 0.0f)));
    quad.append(sf::Vertex(mFrom - h, colour, sf::Vector2f(0.0f, 1.0f)));
    quad.append(sf::Vertex(mTo - h, colour, sf::Vector2f(1.0f, 1.0f)));
    DrawLineQuads(*window, quad, mTexture.Get());
}
