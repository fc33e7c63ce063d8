// The effects in force on one object. Owned by that object. So far it holds
// none: stepping it does nothing and it never takes damage to show later;
// the effect system fills it in.
#pragma once

class CPhysical;
class CAppliedEffect;

class CAppliedEffectContainer
{
public:
    explicit CAppliedEffectContainer(CPhysical* owner) : mOwner(owner) {}

    void Update(float) {}
    // Adds the amount to that effect's damage not shown yet, when the effect is
    // in this container; false and nothing changed otherwise.
    bool TryCumulateUnbledDamage(float, CAppliedEffect*) { return false; }

    CPhysical* GetOwner() const { return mOwner; }

private:
    CPhysical* mOwner;
};
