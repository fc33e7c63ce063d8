// How CEffectManager routes an effect to its target: timing wrappers, chance,
// lists, level checks, removal of older copies, applied effects, and the types
// that reach other targets (areas, rays, jumps and the external ones).
#include "Logic/Effects/CEffectManager.h"

#include "Logic/CDetector.h"
#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Map/CMapManager.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CRand.h"
#include "Utils/Directions.h"
#include "Utils/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace EffectTypes;

namespace {
// NaN marks an instant application. It compares unequal even to itself, so it has to be tested
// with std::isnan; a test with == would fail every time.
const float kInstantDuration = std::numeric_limits<float>::quiet_NaN();
// Infinity, unlike NaN, equals itself, so Apply can compare a default recast with it directly.
const float kOnceRecast = std::numeric_limits<float>::infinity();

// A physical lies on a ray when it is this close to the segment.
const float kRayWidth = 0.1f;

// Scales rand() by 2^-31, so a 31-bit result lands between 0 and 1. A chance of 0.25 holds when
// the roll is 0.25 or less. The roll may round up to 1 as a float, and since the test is not
// strict, a chance of 1 still holds then.
bool EffectChanceHolds(float chance)
{
    CRand::GetSingleton();
    const float r = static_cast<float>(static_cast<uint32_t>(rand())) * (1.0f / 2147483648.0f);
    return !(chance < r);
}

CQuadTreeSceneManager* CurrentScene() { return Map::CMapManager::GetSingleton()->GetSceneManager(); }

// Each list member starts behind the run of the one before it.
template <typename F>
void ForEachListedEffect(const std::vector<SEffectNode>& nodes, int offset, F visit)
{
    // A list stores its member count in the node behind its own, and the first member follows
    // that. For a list at 10 whose first member ends at node 15, the visits go to 12 and then 16.
    // A count of 0 visits nothing.
    const int count = nodes[offset + 1].GetInt();
    int next = offset + 2;
    for (int i = 0; i < count; ++i) {
        visit(next);
        next = nodes[next].mLast + 1;
    }
}
}  // namespace

// The value is computed afresh from the context on each call, so one effect node can give
// different numbers for different casters or levels.
float CEffectManager::EvaluateParam(int offset, ParamType param, const Memory::RefCntPtr<CExecutionContext>& context)
{
    return GetParamNode(offset, param).mComputed.Evaluate(context);
}

// Goes through Apply with the instant marker, so wrappers are still unwrapped, and a type that
// requires a duration still ends up lasting one second.
void CEffectManager::ApplyOnce(CPhysical* target, int offset, Memory::RefCntPtr<CEffectSource> source,
                               Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CFocusObject> focus)
{
    Apply(target, offset, kInstantDuration, source, context, focus);
}

// Wrapper types are resolved here by calling Apply again on the effect nested in them, or by
// storing that effect for later. Other types become a CAppliedEffect that is performed at once,
// handed to the target's container, or both. The target may be null, in which case there is no
// container.
void CEffectManager::Apply(CPhysical* target, int offset, float duration, Memory::RefCntPtr<CEffectSource> source,
                           Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CFocusObject> focus)
{
    if (offset < 0 || offset >= static_cast<int>(mNodes.size()))
        return;
    const EffectType type = GetType(offset);
    CAppliedEffectContainer* container = target ? target->GetAppliedEffectContainer() : nullptr;
    // The nested effect's first node lies at a fixed distance behind this one. For etTimed, with
    // time at 1 and effect at 2, a node at 20 has its nested effect at 22. Types without a nested
    // effect get -1, which the range check at the top would reject.
    const int nested = hasParam(type, ptEffect) ? offset + paramOffset(type, ptEffect) : -1;
    switch (type) {
    // The evaluated time replaces whatever duration came in, so of two timed wrappers in a row the
    // inner one decides.
    case etTimed: Apply(target, nested, EvaluateParam(offset, ptTime, context), source, context, focus); return;
    case etRecastable:
    case etDelayed: {
        // These two wait for a later moment, and only a container can hold them until then;
        // without one the effect is dropped.
        if (!container)
            return;
        Memory::RefCntPtr<CAppliedEffect> effect(CAppliedEffect::Alloc());
        effect->mSource = source;
        effect->mDuration = EvaluateParam(offset, ptTime, context);
        if (type == etRecastable) {
            // A time of 0 means the duration handed in from outside is used. Inside a timed
            // wrapper of 8 seconds, a recastable with time 0 and recast 2 gets a duration of 8 and
            // a recast of 2.
            effect->mRecast = EvaluateParam(offset, ptRecast, context);
            if (effect->mDuration == 0.0f)
                effect->mDuration = duration;
            // Applied for an instant it ends in the next update instead of never.
            if (std::isnan(effect->mDuration))
                effect->mDuration = 0.0f;
        } else {
            // Recast interval and lifetime are the same, so a delay of 3 gives an interval of 3
            // that spans the whole life of the effect.
            effect->mRecast = effect->mDuration;
        }
        // The stored offset is that of the nested effect and not of the wrapper. Storing the
        // wrapper would make each performance apply it again and add another waiting copy.
        effect->mOffset = nested;
        effect->mContext = context;
        effect->mFocus = focus;
        container->AddEffect(effect);
        return;
    }
    case etChance:
        // One roll decides for the whole nested effect. It is then applied as instant, so a
        // duration from outside does not pass through a chance; the same holds for etNonCumulative
        // and etCheckLevel.
        if (EffectChanceHolds(EvaluateParam(offset, ptChance, context)))
            Apply(target, nested, kInstantDuration, source, context, focus);
        return;
    case etList:
        // Each member receives the incoming duration unchanged, so a timed wrapper around a list
        // times its members alike.
        ForEachListedEffect(mNodes, offset, [&](int member) { Apply(target, member, duration, source, context, focus); });
        return;
    case etNonCumulative:
        // The range runs from the first nested node to the wrapper's last node, so it covers
        // copies started from any effect inside the wrapper. The nested effect is applied only if
        // the container reports true.
        if (container && container->RemoveEffects(nested, mNodes[offset].mLast))
            Apply(target, nested, kInstantDuration, source, context, focus);
        return;
    case etCheckLevel:
        // A level equal to the amount passes: an amount of 3 lets levels 3 and up through. Without
        // a context there is no level to compare, and nothing happens.
        if (context && !(context->mAspects[aLevel] < EvaluateParam(offset, ptAmount, context)))
            Apply(target, nested, kInstantDuration, source, context, focus);
        return;
    default: break;
    }
    // Such a type, a stun for example, is applied again with one second. The duration is then a
    // number, so this branch is not entered a second time.
    if (std::isnan(duration) && RequiresDuration(type)) {
        Apply(target, offset, 1.0f, source, context, focus);
        return;
    }
    Memory::RefCntPtr<CAppliedEffect> effect(CAppliedEffect::Alloc());
    effect->mDuration = duration;
    effect->mSource = source;
    effect->mOffset = offset;
    effect->mRecast = DefaultRecast(type);
    effect->mContext = context;
    effect->mFocus = focus;
    // An instant effect bypasses the container: it is performed now and leaves nothing behind on
    // the target.
    if (std::isnan(duration)) {
        Perform(target, effect, 1.0f);
        return;
    }
    // The add has to come before Perform, which refuses a lasting effect on a target with a
    // container while meAsSource is null, and nothing above sets that field.
    if (container)
        container->AddEffect(effect);
    // A type with an infinite recast gets its one performance here. Lasting damage has a recast of
    // 0, so it is only added and its performances are left to the container. Without a container
    // this is the effect's sole performance.
    if (!container || DefaultRecast(type) == kOnceRecast)
        Perform(target, effect, 1.0f);
}

// Carries out one performance of an effect, whether Apply calls it directly or it is due on an
// effect that was stored earlier. The factor reaches only PerformAction; the other branches ignore
// it.
void CEffectManager::Perform(CPhysical* target, Memory::RefCntPtr<CAppliedEffect> effect, float factor)
{
    const int offset = effect->mOffset;
    if (offset < 0 || offset >= static_cast<int>(mNodes.size()))
        return;
    const EffectType type = GetType(offset);
    // A lasting effect on a target with a container must carry itself as a source, because that
    // becomes the source of everything it causes. Instant effects are exempt, as they use mSource.
    if (target && !std::isnan(effect->mDuration) && !effect->meAsSource && target->GetAppliedEffectContainer()) {
        fprintf(stderr, "ERROR: AppliedEffect is attached to actor, but it's meAsSource field is NULL\n");
        fprintf(stderr, "DEBUG data: actor: %p, ae: %p, offset: %d, et: %ls,reapply: %f\n",
                static_cast<void*>(target), static_cast<void*>(effect.Get()), offset, effectName(type).c_str(),
                effect->mRecast);
        fprintf(stderr, "ABORTING EXECUTION (happily)\n");
        return;
    }
    // An instant performance acts for the first cause, a lasting one as itself.
    const Memory::RefCntPtr<CEffectSource> source = std::isnan(effect->mDuration) ? effect->mSource
                                                                                  : effect->meAsSource;
    switch (type) {
    case etNoEffect:
    case etAIState: return;
    case etTimed:
    case etRecastable:
    case etChance:
    case etList:
    case etDelayed:
    case etNonCumulative:
    // A stored effect may itself be a wrapper, such as a list inside a recastable. Apply unwraps
    // these types without handing the same node back to Perform, so the two do not call each other
    // endlessly over it.
    case etCheckLevel: Apply(target, offset, kInstantDuration, source, effect->mContext, effect->mFocus); return;
    case etArea:
        if (target)
            PerformAt(target->GetPosition(), offset, source, effect->mContext, nullptr);
        return;
    case etRay: PerformRay(target, effect, source); return;
    // A jump holds the offset of another effect in its name parameter and continues there. An
    // offset outside the node list is dropped by Apply's range check.
    case etJump: ApplyOnce(target, GetParamNode(offset, ptName).GetInt(), source, effect->mContext, nullptr); return;
    case etRetarget:
    case etInject: CallExternal(type, SActionCall{offset, target, nullptr, source, effect->mContext, effect->mFocus});
        return;
    default: PerformAction(target, effect, factor, source); return;
    }
}

void CEffectManager::PerformRay(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect,
                                const Memory::RefCntPtr<CEffectSource>& source)
{
    if (!target)
        return;
    const int offset = effect->mOffset;
    const sf::Vector2f r = RotationToVector(static_cast<float>(target->GetRotation()));
    const float oy = EvaluateParam(offset, ptOffsetY, effect->mContext);
    const float ox = EvaluateParam(offset, ptOffsetX, effect->mContext);
    const float length = EvaluateParam(offset, ptArea, effect->mContext);
    // offset-y moves the start along the facing direction and offset-x across it. Facing (0, 1)
    // with offset-x 1 and offset-y 2, the start moves by (1, 2); a length of 5, taken from the
    // area parameter, puts the end at (1, 7) from the target.
    const sf::Vector2f start = target->GetPosition() + oy * r + ox * sf::Vector2f(r.y, -r.x);
    const sf::Vector2f end = start + length * r;
    std::vector<CPhysical*> found;
    CurrentScene()->GetPhysicalsBetweenPoints(start, end, kRayWidth, GetParamNode(offset, ptFilter).GetInt(), found);
    const int nested = offset + paramOffset(etRay, ptEffect);
    for (CPhysical* physical : found) {
        // Every hit gets its own source, naming the physical that cast the ray as primary and
        // keeping the earlier source behind it, so the chain of causes is not lost.
        Memory::RefCntPtr<CEffectSource> hit(new CEffectSource());
        hit->mValid = true;
        hit->mPrimary.SetPhysical(CEffectSource::skPhysical, target);
        hit->mSecondary.SetNext(source);
        ApplyOnce(physical, nested, hit, effect->mContext, nullptr);
    }
}

// The counterpart of Apply for a bare position. There is no target to hold a lasting effect, so
// only types that make sense at a point have a case, and the rest, damage or timed for example,
// are ignored without a message.
void CEffectManager::PerformAt(const sf::Vector2f& position, int offset, Memory::RefCntPtr<CEffectSource> source,
                               Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CFocusObject> focus)
{
    if (offset < 0 || offset >= static_cast<int>(mNodes.size()))
        return;
    const EffectType type = GetType(offset);
    const int nested = hasParam(type, ptEffect) ? offset + paramOffset(type, ptEffect) : -1;
    switch (type) {
    case etArea: MakeAreaDetector(position, offset, source, context); return;
    case etChance:
        if (EffectChanceHolds(EvaluateParam(offset, ptChance, context)))
            PerformAt(position, nested, source, context, focus);
        return;
    case etGraphicalEffect: {
        CGraphicalEffects* graphics = CGraphicalEffects::GetSingleton();
        SEffectParamSet params = graphics->Prepare(*GetParamNode(offset, ptName).GetObject<std::string>());
        // No duration is handed in here, so the effect's own time parameter supplies it.
        params.mDuration = EvaluateParam(offset, ptTime, context);
        graphics->ShowEffect(params, position, nullptr, nullptr);
        return;
    }
    case etList:
        ForEachListedEffect(mNodes, offset, [&](int member) { PerformAt(position, member, source, context, nullptr); });
        return;
    case etConsole:
        RunConsole(offset, {{L"$X", StringUtils::ConvertToWString(StringUtils::ToString(position.x))},
                            {L"$Y", StringUtils::ConvertToWString(StringUtils::ToString(position.y))}});
        return;
    case etLinkedGraphicalEffect: {
        // The graphic starts at the position but is linked to a physical taken from the source; if
        // none can be found, nothing is shown.
        CPhysical* link =
            LinkingPhysical(source, "linked graphical effect with damaged source; printing and aborting\n");
        if (!link)
            return;
        SEffectParamSet params = LinkedParams(offset, context);
        CGraphicalEffects::GetSingleton()->ShowEffect(params, position, link, nullptr);
        return;
    }
    case etJump: PerformAt(position, GetParamNode(offset, ptName).GetInt(), source, context, nullptr); return;
    case etBullet: {
        SActionCall call{offset, nullptr, &position, source, context, nullptr};
        // A position has no facing, so the volley takes its rotation from the primary cause when
        // that is a bullet or a physical. Otherwise mRotation keeps its default.
        const int kind = source ? source->mPrimary.GetKind() : CEffectSource::skNone;
        CPhysical* shooter = source ? source->mPrimary.GetPhysical() : nullptr;
        if (shooter && (kind == CEffectSource::skBullet || kind == CEffectSource::skPhysical))
            call.mRotation = shooter->GetRotation();
        CallExternal(type, call);
        return;
    }
    case etInject: CallExternal(type, SActionCall{offset, nullptr, &position, source, context, nullptr}); return;
    case etSound: PlaySound(offset, position); return;
    default: return;
    }
}

void CEffectManager::MakeAreaDetector(const sf::Vector2f& position, int offset,
                                      const Memory::RefCntPtr<CEffectSource>& source,
                                      const Memory::RefCntPtr<CExecutionContext>& context)
{
    // One collision pass of life: it applies the nested effect once to what overlaps it.
    CDetector* detector = CPhysicalManager::GetSingleton()->CreateDetector(L"");
    // Nothing is applied in this call. The detector is given the nested effect's offset, three
    // nodes behind the area node, with the source and context it needs to apply that effect on
    // collision.
    detector->SetPosition(position, false);
    detector->SetBoundingCircle(EvaluateParam(offset, ptArea, context));
    detector->SetCollidingPhysicals(GetParamNode(offset, ptFilter).GetInt());
    detector->SetBehaviour(CDetector::bhApplyEffect);
    detector->SetEffectOffset(offset + paramOffset(etArea, ptEffect));
    detector->SetFramesToDeath(1);
    detector->SetSource(source);
    detector->SetExecutionContext(context);
}

// Setting an action replaces the earlier one for that type, and an empty action removes it. Empty
// ones are therefore not stored, which lets CallExternal invoke whatever it finds.
void CEffectManager::SetExternalAction(EffectType type, ExternalAction action)
{
    if (action)
        mExternalActions[type] = std::move(action);
    else
        mExternalActions.erase(type);
}

bool CEffectManager::HasExternalAction(EffectType type) const { return mExternalActions.count(type) != 0; }

void CEffectManager::CallExternal(EffectType type, const SActionCall& call)
{
    auto found = mExternalActions.find(type);
    if (found == mExternalActions.end()) {
        fprintf(stderr, "WARNING: effect type %ls at offset %d has nothing to perform it yet\n",
                effectName(type).c_str(), call.mOffset);
        return;
    }
    found->second(call);
}
