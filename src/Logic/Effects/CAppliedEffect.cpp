#include "Logic/Effects/CAppliedEffect.h"

int CAppliedEffect::InstancesCount = 0;

namespace {
Memory::CPool<CAppliedEffect, 1024> aePool;
}

CAppliedEffect::CAppliedEffect()
    : mValid(true), mDuration(0), mRecastTimer(0), mRecast(0), mOffset(0), mGraphicalEffect(nullptr)
{
    ++InstancesCount;
}

CAppliedEffect::~CAppliedEffect() { --InstancesCount; }

CAppliedEffect* CAppliedEffect::Alloc() { return aePool.Alloc(); }
