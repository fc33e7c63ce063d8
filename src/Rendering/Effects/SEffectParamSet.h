// The parameters of one graphical effect: what Prepare makes of a preset name
// and what ShowEffect starts. A plain record, copied by value; the caller may
// adjust it between the two.
#pragma once

#include <string>

struct SEffectParamSet
{
    // The preset's name; ShowEffect tells the tint, the line kinds and a few
    // special presets apart by it.
    std::string mName;
    int mLayer = 40;  // the sprite's drawing layer, 0 front
    std::string mImage;
    std::string mAnimation;  // a name of the animation manager
    std::string mParticleSystem;
    std::string mEffectAnimation;  // a built-in keyframe animation
    float mDuration = 1.0f;        // seconds
    float mScale = 1.0f;
    float mRotation = 0.0f;  // degrees, added to every keyframe's
    float mSize = 0.0f;      // the damage of a blood splat
    float mOffsetX = 0.0f;   // a line's start: sideways, map units
    float mOffsetY = 0.0f;   // and forwards
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool mEndWithPhysical = false;
};
