// A lasting effect on one target: which compiled node to perform, for how long,
// how often, on whose behalf and in which ability use. Pooled and
// reference-counted; the target's container of lasting effects holds it.
// So far only the record and its pool; the container steps it.
#pragma once

#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Utils/Memory/CPool.h"
#include "Utils/Memory/RefCntPtr.h"

struct SDisplayableEffect;

class CAppliedEffect : public Memory::CRefPoolable
{
public:
    CAppliedEffect();
    ~CAppliedEffect() override;
    CAppliedEffect(const CAppliedEffect&) = delete;
    CAppliedEffect& operator=(const CAppliedEffect&) = delete;

    // From the pool, with no holder yet: wrap it in a counting pointer at once.
    static CAppliedEffect* Alloc();

    bool mValid;
    float mDuration;
    float mRecastTimer;
    float mRecast;
    int mOffset;
    Memory::RefCntPtr<CEffectSource> mSource;
    Memory::RefCntPtr<CEffectSource> meAsSource;
    Memory::RefCntPtr<CExecutionContext> mContext;
    Memory::RefCntPtr<CFocusObject> mFocus;
    SDisplayableEffect* mGraphicalEffect;

    static int InstancesCount;
};
