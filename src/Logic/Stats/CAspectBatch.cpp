/*
 * Stores aspect values in an array whose slot comes from the aspect's bit, and counts the stores
 * that change something, so holders of copies can compare counters.
 */
#include "Logic/Stats/CAspectBatch.h"

#include "Utils/Assert.h"

CAspectBatch::CAspectBatch() : mChanges(0), mValues{}
{
    // These four stores each change a 0, so a new batch starts with mChanges at 4.
    Set(aSpeed, 5.0f);
    Set(aMaxHP, 100.0f);
    Set(aMaxMana, 100.0f);
    Set(aMass, 1.0f);
}

int CAspectBatch::Index(int aspect)
{
    int index = 0;
    // Each shift drops one bit: 8 takes four shifts to reach 0, giving slot 4.
    while (aspect > 0) {
        aspect >>= 1;
        ++index;
    }
    return index;
}

void CAspectBatch::Set(EAspect aspect, float value)
{
    int l = Index(aspect);
    QM_ASSERT((l>=0) && (l<Aspects::aspectCount), "src/Logic/Stats/CAspectBatch");
    float& stored = mValues[l];
    // A NaN on either side compares unequal, so it always counts as a change.
    if (stored != value) {
        stored = value;
        ++mChanges;
    }
}

const float& CAspectBatch::operator[](EAspect aspect) const
{
    int l = Index(aspect);
    QM_ASSERT((l>=0) && (l<Aspects::aspectCount), "src/Logic/Stats/CAspectBatch");
    return mValues[l];
}
