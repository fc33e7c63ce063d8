// A line effect between two points in world pixels: a straight beam or a
// forked bolt. It is in the drawing list from construction to destruction;
// the graphical effect that owns it animates it every logic step.
#pragma once

#include "Rendering/IDrawable.h"

class ILinearEffect : public IDrawable
{
public:
    virtual void Animate(float dt) = 0;
};
