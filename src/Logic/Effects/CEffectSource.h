// Who or what caused an effect: an ability, a bullet, a detector, an applied
// effect, an actor or a chain of these. Reference-counted, held by whoever
// applies or carries the effect; game objects are held through safe pointers,
// so a source that outlives its object reads none instead of freed memory.
#pragma once

#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/RefCntPtr.h"

class CAbility;
class CActor;
class CAppliedEffect;
class CBullet;
class CPhysical;

class CEffectSource : public Memory::CRefPoolable
{
public:
    enum ESourceKind
    {
        skNone = 0,
        skSource,
        skBullet,
        skAbility,
        skDetector,
        skAppliedEffect,
        skActor,
        skDelayingAbility,
        skCastingAbility,
        skPhysical
    };

    // One half of a source: what it names, by kind.
    class CSource
    {
    public:
        CSource();
        ~CSource();
        CSource(const CSource&) = delete;
        CSource& operator=(const CSource&) = delete;

        // Each drops what the record named before.
        void SetNone();
        // Kinds skBullet, skDetector, skActor and skPhysical.
        void SetPhysical(ESourceKind kind, CPhysical* physical);
        // Kinds skAbility, skDelayingAbility and skCastingAbility.
        void SetAbility(ESourceKind kind, CAbility* ability);
        void SetNext(const Memory::RefCntPtr<CEffectSource>& next);
        void SetAppliedEffect(const Memory::RefCntPtr<CAppliedEffect>& effect);

        int GetKind() const { return mKind; }
        // None once the object is gone, and for the kinds that name no physical.
        CPhysical* GetPhysical() const;
        // The actor of an skActor record while it lives.
        CActor* GetActor() const;
        CAbility* GetAbility() const { return mAbility; }
        const Memory::RefCntPtr<CEffectSource>& GetNext() const { return mNext; }
        const Memory::RefCntPtr<CAppliedEffect>& GetAppliedEffect() const { return mAppliedEffect; }

        void PrintToStderr(int indent) const;

    private:
        void Drop();

        int mKind;
        // Abilities belong to the resource cache for the whole run.
        CAbility* mAbility;
        Memory::CSafePtr<CPhysical> mPhysical;
        Memory::RefCntPtr<CAppliedEffect> mAppliedEffect;
        Memory::RefCntPtr<CEffectSource> mNext;
    };

    CEffectSource();
    explicit CEffectSource(CAbility* ability);
    explicit CEffectSource(CBullet* bullet);
    ~CEffectSource() override;
    CEffectSource(const CEffectSource&) = delete;
    CEffectSource& operator=(const CEffectSource&) = delete;

    // Names the caster behind the primary cause; returns this source for chaining.
    CEffectSource* SetSecondary(CActor* actor);
    // The actor behind the source, through chains; the secondary side wins a tie.
    CActor* DeterminePhysicalSource() const;

    void PrintToStderr(int indent = 0) const;

    bool mValid;
    CSource mPrimary;
    CSource mSecondary;

    static int InstancesCount;
};
