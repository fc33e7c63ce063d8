/*
 * Draws one sprite in window pixels, limited by an optional scissor box and an optional clip
 * plane. The setters only store their values and switch them on; Draw passes them to BeginClipping
 * just before the sprite and calls EndClipping right after it. A sprite whose bounds lie outside
 * the window returns before any clipping starts.
 */
#include "Rendering/CHudSprite.h"

#include "Rendering/CQMSprite.h"
#include "Rendering/CScreenSpaceView.h"

#include <SFML/Graphics/RenderWindow.hpp>

CHudSprite::CHudSprite() : mSprite(new CQMSprite()), mClipPlaneOn(false), mScissorOn(false), mClipPlane{0.0, 0.0, 0.0, 0.0}
{
}

CHudSprite::~CHudSprite() {}

void CHudSprite::SetClipRect(int left, int top, int right, int bottom)
{
    mScissorOn = true;
    mScissor = ScissorBoxFromClipRect(left, top, right, bottom);
}

void CHudSprite::SetClipRect(const Rect<float>& rect)
{
    SetClipRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                static_cast<int>(rect.bottom));
}

void CHudSprite::SetClipPlane(double a, double b, double c, double d)
{
    mClipPlaneOn = true;
    mClipPlane[0] = a;
    mClipPlane[1] = b;
    mClipPlane[2] = c;
    mClipPlane[3] = d;
}

void CHudSprite::Draw(sf::RenderWindow* window)
{
    if (!window)
        return;
    // Wholly off the window (the closed console waits above its top edge):
    // nothing to see, and its image needs no texture yet.
    const sf::Vector2u size = window->getSize();
    const sf::FloatRect bounds = mSprite->GetBounds();
    // Touching edges count as outside: a sprite 64 wide at x = -64 ends at 0 and is skipped.
    if (bounds.left >= static_cast<float>(size.x) || bounds.top >= static_cast<float>(size.y) ||
        bounds.left + bounds.width <= 0.0f || bounds.top + bounds.height <= 0.0f)
        return;
    CScreenSpaceView pixels(*window);
    BeginClipping(*window, mClipPlaneOn ? mClipPlane : nullptr, mScissorOn ? &mScissor : nullptr);
    window->draw(*mSprite);
    EndClipping();
}
