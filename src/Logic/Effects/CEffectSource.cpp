/*
 * Keeps the cause of an effect as two tagged records, primary and secondary, where the kind
 * decides which stored pointer may be read. Each setter empties its record before storing, so a
 * record holds one cause at a time. A record may refer to another source, which links sources into
 * a chain. DeterminePhysicalSource() follows that chain through ActorOf() to find the responsible
 * actor, and PrintToStderr() follows it to dump the whole chain, one tab deeper per link. The
 * chain must not loop back on itself, as both walks recurse until it ends.
 */
#include "Logic/Effects/CEffectSource.h"

#include "Logic/Abilities/CAbility.h"
#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/Effects/CAppliedEffect.h"

#include <cstdio>

int CEffectSource::InstancesCount = 0;

namespace {
void Indent(int indent)
{
    for (int i = 0; i < indent; ++i)
        fputc('\t', stderr);
}

// Gives the actor a record leads to: its own for skActor, or whatever the next source determines
// for skSource. Bullets, abilities and plain physicals yield null, even if the physical happens to
// be an actor.
CActor* ActorOf(const CEffectSource::CSource& record)
{
    if (record.GetKind() == CEffectSource::skActor)
        return record.GetActor();
    if (record.GetKind() == CEffectSource::skSource && record.GetNext())
        return record.GetNext()->DeterminePhysicalSource();
    return nullptr;
}
}  // namespace

CEffectSource::CSource::CSource() : mKind(skNone), mAbility(nullptr) {}

CEffectSource::CSource::~CSource() = default;

// Leaves mKind as it was, so each setter must assign the kind itself afterwards.
void CEffectSource::CSource::Drop()
{
    mAbility = nullptr;
    mPhysical = nullptr;
    mAppliedEffect = nullptr;
    mNext = nullptr;
}

void CEffectSource::CSource::SetNone()
{
    Drop();
    mKind = skNone;
}

// The kind must be one that GetPhysical() lists, or the object is stored but never handed out.
// Under skActor the object must really be a CActor, because GetActor() casts without checking.
void CEffectSource::CSource::SetPhysical(ESourceKind kind, CPhysical* physical)
{
    Drop();
    mKind = kind;
    mPhysical = physical;
}

void CEffectSource::CSource::SetAbility(ESourceKind kind, CAbility* ability)
{
    Drop();
    mKind = kind;
    mAbility = ability;
}

void CEffectSource::CSource::SetNext(const Memory::RefCntPtr<CEffectSource>& next)
{
    // The new one may be held only through this record's old references.
    Memory::RefCntPtr<CEffectSource> keep = next;
    Drop();
    mKind = skSource;
    mNext = keep;
}

void CEffectSource::CSource::SetAppliedEffect(const Memory::RefCntPtr<CAppliedEffect>& effect)
{
    // Taken before Drop(), since the argument may refer to this record's own mAppliedEffect, which
    // Drop() clears.
    Memory::RefCntPtr<CAppliedEffect> keep = effect;
    Drop();
    mKind = skAppliedEffect;
    mAppliedEffect = keep;
}

CPhysical* CEffectSource::CSource::GetPhysical() const
{
    switch (mKind) {
    case skBullet:
    case skDetector:
    case skActor:
    case skPhysical: return mPhysical;
    default: return nullptr;
    }
}

CActor* CEffectSource::CSource::GetActor() const
{
    // Only actors are ever stored under skActor.
    return mKind == skActor ? static_cast<CActor*>(static_cast<CPhysical*>(mPhysical)) : nullptr;
}

void CEffectSource::CSource::PrintToStderr(int indent) const
{
    // Null both for kinds that carry no physical and for an object that is gone; the cases below
    // print "(none)" for the latter.
    CPhysical* physical = GetPhysical();
    const bool gone = !physical;
    switch (mKind) {
    case skNone: fprintf(stderr, "NONE\n"); break;
    case skSource:
        fprintf(stderr, mNext ? "Next: \n" : "Next: NULL\n");
        if (mNext)
            mNext->PrintToStderr(indent + 1);
        break;
    case skBullet:
    case skDetector: {
        const char* what = mKind == skBullet ? "Bullet" : "Detector/explosion";
        if (gone)
            fprintf(stderr, "%s: (none)\n", what);
        else
            fprintf(stderr, "%s: %p at %f, %f\n", what, static_cast<void*>(physical),
                    physical->GetPosition().x, physical->GetPosition().y);
        break;
    }
    case skAbility:
    case skDelayingAbility:
    case skCastingAbility: {
        const char* what = mKind == skAbility ? "Ability" : mKind == skDelayingAbility ? "Delaying ability"
                                                                                       : "Casting ability";
        fprintf(stderr, "%s: %ls\n", what, mAbility ? mAbility->GetName().c_str() : L"(none)");
        break;
    }
    case skAppliedEffect:
        // A missing applied effect prints as offset -1.
        fprintf(stderr, "AE for offset %d\n", mAppliedEffect ? mAppliedEffect->mOffset : -1);
        break;
    case skActor:
        if (gone)
            fprintf(stderr, "Actor: (none)\n");
        else
            fprintf(stderr, "Actor: %p (%ls) at %f, %f\n", static_cast<void*>(physical),
                    physical->GetUniqueId().c_str(), physical->GetPosition().x, physical->GetPosition().y);
        break;
    case skPhysical:
        if (gone)
            fprintf(stderr, "Generic physical: (none)\n");
        else
            fprintf(stderr, "Generic physical: %p (%ls)\n", static_cast<void*>(physical),
                    physical->GetUniqueId().c_str());
        break;
    default: break;
    }
}

CEffectSource::CEffectSource() : mValid(true) { ++InstancesCount; }

// Delegating to the default constructor sets mValid and counts the instance exactly once.
CEffectSource::CEffectSource(CAbility* ability) : CEffectSource()
{
    mPrimary.SetAbility(skAbility, ability);
}

CEffectSource::CEffectSource(CBullet* bullet) : CEffectSource()
{
    mPrimary.SetPhysical(skBullet, bullet);
}

CEffectSource::~CEffectSource() { --InstancesCount; }

// Returns the source itself so that the call can be chained onto a construction.
CEffectSource* CEffectSource::SetSecondary(CActor* actor)
{
    mSecondary.SetPhysical(skActor, actor);
    return this;
}

CActor* CEffectSource::DeterminePhysicalSource() const
{
    CActor* primary = ActorOf(mPrimary);
    CActor* secondary = ActorOf(mSecondary);
    // Two actors are ambiguous: this is reported, and the secondary wins even though the primary
    // was found too.
    if (primary && secondary) {
        fprintf(stderr, "ah! confused while determining physical source!\n");
        return secondary;
    }
    return primary ? primary : secondary;
}

void CEffectSource::PrintToStderr(int indent) const
{
    Indent(indent);
    fprintf(stderr, "prim: ");
    // The record continues the line begun by its label and uses the indent only for a nested
    // source.
    mPrimary.PrintToStderr(indent);
    Indent(indent);
    fprintf(stderr, "sec:  ");
    mSecondary.PrintToStderr(indent);
}
