// The lasting effects of one physical: performs them periodically or every
// step, ends them when they expire or lose their focus, undoes them on removal
// and sums the damage they cause into one number a second. A member of the
// objects that carry lasting effects (actors, bullets, hooks); stepped by them.
#pragma once

#include "Utils/Memory/RefCntPtr.h"

#include <cstddef>
#include <vector>

class CPhysical;
class CAppliedEffect;
class CEffectSource;

class CAppliedEffectContainer
{
public:
    // The shortest recast interval taken: a thousand performances a second.
    static constexpr float MIN_RECAST = 0.001f;

    struct SAppliedEffectData
    {
        Memory::RefCntPtr<CAppliedEffect> mEffect;
        // Damage this effect caused on the owner and not shown yet.
        float mUnbledDamage;
        float mBleedTimer;
    };

    explicit CAppliedEffectContainer(CPhysical* owner);
    // Invalidates every effect without undoing it: the owner is going away.
    ~CAppliedEffectContainer();
    CAppliedEffectContainer(const CAppliedEffectContainer&) = delete;
    CAppliedEffectContainer& operator=(const CAppliedEffectContainer&) = delete;

    // Only the effect manager adds; the first periodic performance comes one interval later.
    void AddEffect(Memory::RefCntPtr<CAppliedEffect> effect);
    void Update(float step);
    // Removes and undoes every effect whose offset lies in [first, last]; false,
    // and nothing more removed, when one matches while the container updates.
    bool RemoveEffects(int first, int last);
    // Removes and undoes every effect caused by that very source object.
    void RemoveEffects(Memory::RefCntPtr<CEffectSource> source);
    // Adds the amount to that effect's damage not shown yet, when the effect is
    // in this container; false and nothing changed otherwise.
    bool TryCumulateUnbledDamage(float amount, Memory::RefCntPtr<CAppliedEffect> effect);
    // Shows what was collected, at most once a second per effect.
    void BleedFromAppliedEffects(float step);

    CPhysical* GetOwner() const { return mAttached; }
    const std::vector<SAppliedEffectData>& GetEffects() const { return mEffects; }
    bool IsUpdating() const { return mUpdating; }

private:
    void RemoveAt(size_t index);

    CPhysical* mAttached;
    std::vector<SAppliedEffectData> mEffects;
    bool mUpdating;
};
