#include "CTimeManipulator.h"

#include <algorithm>
#include <cstdio>

CTimeManipulator::CTimeManipulator()
    : mMinScale(0.25f),
      mMaxScale(1.5f),
      mChangeRate(0.1f),
      mLastFrameTime(0.0f),
      mScale(1.0f),
      mMaxStep(0.1f),
      mMode(MODE_FASTER)
{
    fprintf(stderr, "CTimeManipulator::CTimeManipulator()\n");
}

// A scale may pass its bound by one frame's change, but a frame longer than
// the largest step (a map loaded on a slow machine) counts as a largest step
// there: else the game would run at twice real time, or backwards, for good.
float CTimeManipulator::ProcessTime(float t)
{
    mLastFrameTime = t;
    float result;
    switch (mMode) {
    case MODE_NORMAL: {
        float e = mScale - 1.0f;
        if (e > 0.01f)
            mScale -= mChangeRate * t;
        else if (!(e < -0.01f))  // also snaps a scale that is not a number
            mScale = 1.0f;
        else
            mScale += mChangeRate * t;
        result = mScale * t;
        break;
    }
    case MODE_SLOWER:
        if (mScale > mMinScale)
            mScale = std::max(mScale - mChangeRate * t, mMinScale - mChangeRate * mMaxStep);
        result = mScale * t;
        break;
    case MODE_REVERSE:
        result = -t;
        break;
    case MODE_FASTER:
    default:
        if (mScale < mMaxScale)
            mScale = std::min(mScale + mChangeRate * t, mMaxScale + mChangeRate * mMaxStep);
        result = mScale * t;
        break;
    }
    if (result > mMaxStep)
        result = mMaxStep;
    if (result < -mMaxStep)
        result = -mMaxStep;
    return result;
}
