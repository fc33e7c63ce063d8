// One running graphical effect, owned by the effect list of CGraphicalEffects.
// Callers keep a handle of it, never the record.
#pragma once

#include "Rendering/Effects/SDisplayableEffectHandle.h"
#include "Rendering/Effects/SEffectParamSet.h"
#include "Utils/Memory/CSafePtr.h"

#include <memory>

class CDisplayable;
class CPhysical;
class ILinearEffect;

struct SDisplayableEffect
{
    SDisplayableEffect(const SEffectParamSet& params, CDisplayable* displayable, ILinearEffect* linearEffect);
    ~SDisplayableEffect();
    SDisplayableEffect(const SDisplayableEffect&) = delete;
    SDisplayableEffect& operator=(const SDisplayableEffect&) = delete;

    SEffectParamSet mParams;
    // Made through the drawing list and given back to it by the destructor.
    CDisplayable* mDisplayable;
    std::unique_ptr<ILinearEffect> mLinearEffect;
    // Followed or tinted; reads null once the object is gone.
    Memory::CSafePtr<CPhysical> mPhysical;
    float mTimeLeft;
    bool mPerpetual;
    uint64_t mSerial;
};
