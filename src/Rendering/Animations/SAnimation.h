// A named list of frames with their end times, read from the animations file
// and owned by the animation manager for the whole run.
#pragma once

#include "Rendering/Animations/SAnimationFrame.h"

#include <string>
#include <vector>

struct STimedAnimationFrame
{
    float endTime;  // seconds from the start: this frame's duration and all before it
    SAnimationFrame frame;
};

struct SAnimation
{
    // The last frame's end time; 0 without frames.
    float TotalLength() const { return frames.empty() ? 0.0f : frames.back().endTime; }

    std::vector<STimedAnimationFrame> frames;  // in file order
    std::string name;
};
