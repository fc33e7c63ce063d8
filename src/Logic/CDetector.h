// An invisible probe placed at a point with a radius: during the collision
// pass it reacts to the objects of chosen categories by its behaviour bits
// (remember the touch, apply an effect, test a melee cone, open an NPC's
// dialog). Melee attacks, area effects, talking and lair spawn points use
// them. Owned by CPhysicalManager.
#pragma once

#include "Logic/CCallbackDispatcher.h"
#include "Logic/CPhysical.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/RefCntPtr.h"

class CEffectSource;
class CExecutionContext;

class CDetector : public CPhysical
{
public:
    enum EBehaviour : unsigned
    {
        bhRememberTouch = 1,
        bhApplyEffect = 4,
        bhMeleeRange = 8,
        bhTalk = 16
    };

    explicit CDetector(const std::wstring& uniqueId);
    ~CDetector() override;

    void Update(float dt) override;
    // Something overlaps the detector during the collision pass.
    virtual void HandleCollision(CPhysical* other);
    // The squared distance is measured against r² + R, R unsquared, before the cone.
    bool InMeleeRange(CPhysical* other);

    void SetCollidingPhysicals(int mask) { mCollidingPhysicals = static_cast<unsigned>(mask); }
    void SetBehaviour(int flags) { mBehaviour = static_cast<unsigned>(flags); }
    // -1 lives for ever; 0 dies at the next step.
    void SetFramesToDeath(int frames);
    void SetEffectOffset(int offset) { mEffectOffset = offset; }
    void SetMeleeAngle(float degrees) { mMeleeAngle = degrees; }
    void SetExecutionContext(Memory::RefCntPtr<CExecutionContext> context);
    void SetSource(Memory::RefCntPtr<CEffectSource> source);

    unsigned GetCollidingPhysicals() const { return mCollidingPhysicals; }
    unsigned GetBehaviour() const { return mBehaviour; }
    int GetFramesToDeath() const { return mFramesToDeath; }
    int GetEffectOffset() const { return mEffectOffset; }
    float GetMeleeAngle() const { return mMeleeAngle; }
    bool IsActive() const { return mActive; }
    bool WasTouched() const { return mTouched; }
    bool WasTouchedLastStep() const { return mTouchedLastStep; }
    CPhysical* GetNPCToTalkTo() const { return mNPCToTalk; }
    const Memory::RefCntPtr<CEffectSource>& GetOwnSource() const { return mOwnSource; }
    CCallbackDispatcher& GetDeathCallbacks() { return mDeathCallbacks; }

private:
    void MakeOwnSource();
    void ApplyEffectTo(CPhysical* other);
    void StartTalk();

    unsigned mCollidingPhysicals;
    unsigned mBehaviour;
    int mFramesToDeath;
    int mEffectOffset;
    Memory::RefCntPtr<CEffectSource> mSource;
    Memory::RefCntPtr<CEffectSource> mOwnSource;
    float mMeleeAngle;
    Memory::RefCntPtr<CExecutionContext> mContext;
    bool mActive;
    bool mTouched;
    bool mTouchedLastStep;
    // Read a step after the collision pass, when the NPC may be gone.
    Memory::CSafePtr<CPhysical> mNPCToTalk;
    CCallbackDispatcher mDeathCallbacks;
};
