// The validity token of a channelled ability. Effects applied while focusing
// hold it; once the performer invalidates it they end at their next step.
// Pooled and reference-counted; nobody owns it but its holders.
#pragma once

#include "Utils/Memory/CPool.h"
#include "Utils/Memory/CRefPoolable.h"

class CFocusObject : public Memory::CRefPoolable
{
public:
    CFocusObject();
    ~CFocusObject() override;
    CFocusObject(const CFocusObject&) = delete;
    CFocusObject& operator=(const CFocusObject&) = delete;

    // From the pool, valid, with no holder yet.
    static CFocusObject* Alloc();
    // For good: nothing makes a token valid again.
    void Invalidate() { mValid = false; }

    bool mValid;

    static int InstancesCount;
    static Memory::CPool<CFocusObject, 1024> foPool;
};
