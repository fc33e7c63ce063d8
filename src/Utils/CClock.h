// The frame clock: total time, frame rate and frame count, measured once per
// displayed frame by the main loop.
#pragma once

#include "Utils/CSingleton.h"

#include <SFML/System/Clock.hpp>
#include <cstdint>

class CClock : public CSingleton<CClock>
{
public:
    CClock();

    void Update();
    float GetTotalTime() const { return mTotalTime; }
    float GetFrameRate() const { return mFrameRate; }
    uint32_t GetFrameCount() const { return mFrameCount; }

    // Local time as 14 digits "%Y%m%d%H%M%S" in a static buffer that the next call overwrites.
    static const char* GenerateTimestamp();

private:
    float mTotalTime;
    float mFrameRate;
    uint32_t mFrameCount;
    sf::Clock mStopwatch;
};
