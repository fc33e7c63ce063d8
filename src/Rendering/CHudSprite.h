// A screen sprite in window pixels from the top left, with optional clipping;
// every GUI widget and the console draw through it. Made and ended by the
// drawing list; owns its sprite, whose image, sub-rectangle, position, scale
// and colour the owner sets directly.
#pragma once

#include "Rendering/GLClipping.h"
#include "Rendering/IDrawable.h"
#include "Utils/Rect.h"

#include <memory>

class CQMSprite;

class CHudSprite : public IDrawable
{
public:
    CHudSprite();
    ~CHudSprite() override;

    void Draw(sf::RenderWindow* window) override;

    CQMSprite* GetSFSprite() { return mSprite.get(); }
    // Window pixels; neither switch can be turned off again.
    void SetClipRect(int left, int top, int right, int bottom);
    void SetClipRect(const Rect<float>& rect);
    void SetClipPlane(double a, double b, double c, double d);

private:
    std::unique_ptr<CQMSprite> mSprite;
    bool mClipPlaneOn;
    bool mScissorOn;
    double mClipPlane[4];
    SScissorBox mScissor;
};
