/*
 * Runs the lasting effects of one owner. AddEffect prepares the timer and a source object that
 * stands for the effect, Update performs and expires the entries, and RemoveAt undoes one. Damage
 * reported through TryCumulateUnbledDamage gathers per entry until BleedFromAppliedEffects passes
 * it to the owner's bleeder. The order of entries is not kept, since removal fills the gap with
 * the last one.
 */
#include "Logic/Effects/CAppliedEffectContainer.h"

#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Effects/CAppliedEffect.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Stats/CBleeder.h"
#include "Utils/Assert.h"

#include <cstdio>

CAppliedEffectContainer::CAppliedEffectContainer(CPhysical* owner) : mAttached(owner), mUpdating(false)
{
    QM_ASSERT(mAttached!=__null, "src/Logic/Effects/CAppliedEffectContainer");
}

CAppliedEffectContainer::~CAppliedEffectContainer()
{
    for (SAppliedEffectData& entry : mEffects)
        entry.mEffect->Invalidate();
    mEffects.clear();
}

void CAppliedEffectContainer::AddEffect(Memory::RefCntPtr<CAppliedEffect> effect)
{
    // A negative interval would never lift the timer above 0.
    if (effect->mRecast < 0.0f)
        effect->mRecast = 0.0f;
    // One too small to lift the timer at all would keep the update performing for ever.
    if (effect->mRecast > 0.0f && effect->mRecast < MIN_RECAST) {
        fprintf(stderr, "WARNING: a recast interval of %g s is below %g s, using %g s\n", effect->mRecast, MIN_RECAST,
                MIN_RECAST);
        effect->mRecast = MIN_RECAST;
    }
    // Set after the corrections above, so the timer starts from the interval that is really used.
    effect->mRecastTimer = effect->mRecast;
    mEffects.push_back(SAppliedEffectData{effect, 0.0f, 1.0f});
    // Further effects can name this object as their cause: it points to the effect first and then
    // to the effect's own source, which keeps the chain of causes connected.
    Memory::RefCntPtr<CEffectSource> self(new CEffectSource());
    self->mValid = true;
    self->mPrimary.SetAppliedEffect(effect);
    self->mSecondary.SetNext(effect->mSource);
    effect->meAsSource = self;
}

void CAppliedEffectContainer::Update(float step)
{
    // What the effects delete (their owner too) goes only once the walk is over.
    CPhysicalManager::CPassScope pass;
    mUpdating = true;
    CEffectManager* manager = CEffectManager::GetSingleton();
    size_t i = 0;
    // Entries added by what is performed are visited in the same pass.
    while (i < mEffects.size()) {
        // This counted copy keeps the effect alive even if performing it removes its entry from
        // the vector.
        Memory::RefCntPtr<CAppliedEffect> effect = mEffects[i].mEffect;
        if (effect->mRecast != 0.0f) {
            effect->mRecastTimer -= step;
            // A step longer than the interval performs several times. With an interval of 0.1 and
            // a step of 0.25, the timer goes from 0.1 to -0.15, then to -0.05 and 0.05, which
            // makes two performances.
            while (effect->mRecastTimer <= 0.0f) {
                effect->mRecastTimer += effect->mRecast;
                manager->Perform(mAttached, effect, effect->mRecast);
            }
        } else {
            manager->Perform(mAttached, effect, step);
        }
        effect->mDuration -= step;
        const bool unfocused = effect->mFocus && !effect->mFocus->mValid;
        // Performing may have removed entries; find this one again.
        if (i >= mEffects.size() || mEffects[i].mEffect.Get() != effect.Get())
            continue;
        // A NaN duration is an instant one: it must not linger.
        if (!(effect->mDuration > 0.0f) || unfocused)
            RemoveAt(i);
        else
            ++i;
    }
    BleedFromAppliedEffects(step);
    mUpdating = false;
}

void CAppliedEffectContainer::RemoveAt(size_t index)
{
    // The local pointer keeps the effect alive once its entry is overwritten. The entry leaves the
    // list before Unapply runs, and Invalidate comes last because it clears the source pointers.
    Memory::RefCntPtr<CAppliedEffect> effect = mEffects[index].mEffect;
    mEffects[index] = mEffects.back();
    mEffects.pop_back();
    CEffectManager::GetSingleton()->Unapply(mAttached, effect);
    effect->Invalidate();
}

bool CAppliedEffectContainer::RemoveEffects(int first, int last)
{
    size_t i = 0;
    while (i < mEffects.size()) {
        const int offset = mEffects[i].mEffect->mOffset;
        if (offset < first || offset > last) {
            ++i;
            continue;
        }
        if (mUpdating)
            return false;
        // The index stays put, since the last entry now sits here and has to be tested too.
        RemoveAt(i);
    }
    return true;
}

void CAppliedEffectContainer::RemoveEffects(Memory::RefCntPtr<CEffectSource> source)
{
    size_t i = 0;
    while (i < mEffects.size()) {
        if (mEffects[i].mEffect->mSource.Get() == source.Get())
            RemoveAt(i);
        else
            ++i;
    }
}

bool CAppliedEffectContainer::TryCumulateUnbledDamage(float amount, Memory::RefCntPtr<CAppliedEffect> effect)
{
    // Entries are matched by object identity, not by equal content.
    for (SAppliedEffectData& entry : mEffects)
        if (entry.mEffect.Get() == effect.Get()) {
            entry.mUnbledDamage += amount;
            return true;
        }
    return false;
}

void CAppliedEffectContainer::BleedFromAppliedEffects(float step)
{
    CBleeder* bleeder = mAttached->GetBleeder();
    if (!bleeder)
        return;
    for (SAppliedEffectData& entry : mEffects) {
        if (entry.mUnbledDamage == 0.0f)
            continue;
        // The timer runs only while damage is waiting. From 1.0 with steps of 0.25 it reaches 0
        // after four steps and shows the sum on the fifth, so three hits of 2 in that time appear
        // as a single 6.
        entry.mBleedTimer -= step;
        if (entry.mBleedTimer < 0.0f) {
            entry.mBleedTimer = 1.0f;
            bleeder->Bleed(entry.mUnbledDamage);
            entry.mUnbledDamage = 0.0f;
        }
    }
}
