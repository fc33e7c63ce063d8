/*
 * Implements the pooled record of a lasting effect and the end of its role as a source of other
 * effects.
 */
#include "Logic/Effects/CAppliedEffect.h"

int CAppliedEffect::InstancesCount = 0;

namespace {
Memory::CPool<CAppliedEffect, 1024> aePool;
}

CAppliedEffect::CAppliedEffect()
    : mValid(true), mDuration(0), mRecastTimer(0), mRecast(0), mOffset(0)
{
    ++InstancesCount;
}

CAppliedEffect::~CAppliedEffect() { --InstancesCount; }

CAppliedEffect* CAppliedEffect::Alloc() { return aePool.Alloc(); }

void CAppliedEffect::Invalidate()
{
    mValid = false;
    if (meAsSource) {
        // The source object is marked and relinked first, because both pointers are dropped at the
        // end.
        meAsSource->mValid = false;
        // Whoever still holds meAsSource keeps a chain to the first cause.
        if (mSource)
            meAsSource->mSecondary.SetNext(mSource);
    }
    meAsSource = nullptr;
    mSource = nullptr;
}
