// One keyframe of a built-in effect animation. The weight is the relative
// length of the segment that starts at this frame.
#pragma once

struct SDisplayableEffectFrame
{
    float mWeight;
    float mScale;
    float mAlpha;
    float mRotation;  // degrees
};
