// Who caused an effect: a primary and a secondary cause, each with a kind, an
// object and the applied effect it is linked to. Reference counted and held by
// RefCntPtr by everyone who passes it on. So far only what actors read of it;
// the effect system fills it.
#pragma once

#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/CSafePtr.h"

class CPhysical;
class CAppliedEffect;

class CEffectSource : public Memory::CRefPoolable
{
public:
    enum ESourceKind
    {
        skNone = 0,
        skEffectSource = 1,
        skBullet = 2,
        skAbility = 3,
        skDetector = 4,
        skAppliedEffect = 5,
        skActor = 6,
        skDelayingAbility = 7,
        skCastingAbility = 8,
        skGenericPhysical = 9
    };

    struct SCause
    {
        int kind = skNone;
        Memory::CSafePtr<CPhysical> physical;
        CAppliedEffect* appliedEffect = nullptr;  // not owned
    };

    // The object behind the primary cause; null when it is gone or there is none.
    CPhysical* DeterminePhysicalSource() const { return mPrimary.physical; }

    bool mValid = true;
    SCause mPrimary;
    SCause mSecondary;
};
