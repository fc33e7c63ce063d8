// The per-frame input handler. For now a frame listener that does nothing; the
// control sets and player actions come with the input subsystem.
#pragma once

#include "IFrameListener.h"
#include "Utils/CSingleton.h"

class CInputHandler : public CSingleton<CInputHandler>, public IFrameListener
{
public:
    CInputHandler();

    void FrameStarted(float step) override;
    void InitControlSets();
};
