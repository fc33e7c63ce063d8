// A lasting effect on one target: which compiled node to perform, for how long,
// how often, on whose behalf and in which ability use. Pooled and
// reference-counted; the target's CAppliedEffectContainer holds it while it runs.
#pragma once

#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Rendering/Effects/SDisplayableEffectHandle.h"
#include "Utils/Memory/CPool.h"
#include "Utils/Memory/RefCntPtr.h"

class CAppliedEffect : public Memory::CRefPoolable
{
public:
    CAppliedEffect();
    ~CAppliedEffect() override;
    CAppliedEffect(const CAppliedEffect&) = delete;
    CAppliedEffect& operator=(const CAppliedEffect&) = delete;

    // From the pool, with no holder yet: wrap it in a counting pointer at once.
    static CAppliedEffect* Alloc();

    // Ends the effect's life as a source; whoever still holds meAsSource keeps
    // a chain that leads back to mSource.
    void Invalidate();

    bool mValid;
    // Seconds left; NaN for an instant application, +infinity for a permanent one.
    float mDuration;
    float mRecastTimer;
    // Seconds between performances; 0 performs it in every step.
    float mRecast;
    int mOffset;
    Memory::RefCntPtr<CEffectSource> mSource;
    Memory::RefCntPtr<CEffectSource> meAsSource;
    Memory::RefCntPtr<CExecutionContext> mContext;
    Memory::RefCntPtr<CFocusObject> mFocus;
    // The picture it started; the graphical effects own and end it.
    SDisplayableEffectHandle mGraphicalEffect;

    static int InstancesCount;
};
