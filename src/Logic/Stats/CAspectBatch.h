// One value for every aspect and a counter of the stores that changed one.
// A plain record kept by value in stat blocks and execution contexts; a copy
// whose counter is below its source's is stale.
#pragma once

#include "Logic/Stats/EAspect.h"

class CAspectBatch
{
public:
    // Everything 0 but speed 5, maxhp 100, maxmana 100 and mass 1.
    CAspectBatch();

    // Raises the counter only when the value changes (a NaN always counts).
    void Set(EAspect aspect, float value);
    const float& operator[](EAspect aspect) const;

    // The slot of an aspect value: its highest bit plus one, 0 for 0 and below.
    static int Index(int aspect);

    int mChanges;
    float mValues[Aspects::aspectCount];
};
