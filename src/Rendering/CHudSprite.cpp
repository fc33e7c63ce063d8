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
    CScreenSpaceView pixels(*window);
    BeginClipping(*window, mClipPlaneOn ? mClipPlane : nullptr, mScissorOn ? &mScissor : nullptr);
    window->draw(*mSprite);
    EndClipping();
}
