// Turns the raw time of a displayed frame into game time for the fixed-step
// accumulator: a scale that drifts towards its target, a reverse mode, and a
// clamp so a long frame never becomes a burst of logic steps.
#pragma once

#include "Utils/CSingleton.h"

class CTimeManipulator : public CSingleton<CTimeManipulator>
{
public:
    enum EMode
    {
        MODE_REVERSE = -1,
        MODE_NORMAL = 0,
        MODE_SLOWER = 1,
        MODE_FASTER = 2
    };

    CTimeManipulator();

    float ProcessTime(float frameTime);

    // Set directly by their users: the time command sets the mode, CGame::Run the largest step.
    float mMinScale;
    float mMaxScale;
    float mChangeRate;
    float mLastFrameTime;
    float mScale;
    float mMaxStep;
    int mMode;
};
