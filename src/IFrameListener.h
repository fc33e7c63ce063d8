// Anything stepped once per fixed logic step; registered with CGame::AddFrameListener.
#pragma once

#include "EPauseVariant.h"

class IFrameListener
{
public:
    virtual ~IFrameListener() {}
    virtual void FrameStarted(float step) = 0;
    // Whether the listener is also stepped in this pause variant.
    virtual bool FramesDuringPause(EPauseVariant) { return false; }
};
