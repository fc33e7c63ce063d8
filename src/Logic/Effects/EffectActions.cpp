// What CEffectManager's effects do to their target: damage, healing, mana,
// modifiers, stuns, push-back, pictures, sounds, console commands, and how a
// lasting one is undone when it ends.
#include "Logic/Effects/CEffectManager.h"

#include "Audio/CAudioManager.h"
#include "Commands/CCommands.h"
#include "Logic/CActor.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Effects/CAppliedEffectContainer.h"
#include "Logic/Stats/CStats.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CRand.h"
#include "Utils/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace EffectTypes;

namespace {
// Kinds whose object can serve as the origin of a push from either record. skPhysical is left out,
// as PerformKnockback() accepts it only in the primary one.
bool NamesPosition(int kind)
{
    return kind == CEffectSource::skBullet || kind == CEffectSource::skDetector || kind == CEffectSource::skActor;
}

bool NamesLink(int kind)
{
    return kind == CEffectSource::skSource || NamesPosition(kind) || kind == CEffectSource::skPhysical;
}
}  // namespace

// Carries out the effect node at the effect's offset. The factor scales damage, healing, mana and
// transfers; modifiers, push-back and level increases ignore it. What is started here for a
// lasting effect is undone by Unapply(), so a new case that changes lasting state needs its
// counterpart there.
void CEffectManager::PerformAction(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect, float factor,
                                   const Memory::RefCntPtr<CEffectSource>& source)
{
    const int offset = effect->mOffset;
    const Memory::RefCntPtr<CExecutionContext>& context = effect->mContext;
    const EffectType type = GetType(offset);
    // Null for a null target and for one that isn't an actor; the cases then fall back to the
    // stats or do nothing.
    CActor* actor = dynamic_cast<CActor*>(target);
    CStats* stats = target ? target->GetStats() : nullptr;
    switch (type) {
    case etGraphicalEffect: {
        CGraphicalEffects* graphics = CGraphicalEffects::GetSingleton();
        SEffectParamSet params = graphics->Prepare(*GetParamNode(offset, ptName).GetObject<std::string>());
        // Evaluated once and used for both the picture and the effect, because a random expression
        // could give two different times.
        const float time = EvaluateParam(offset, ptTime, context);
        params.mDuration = time;
        // The handle is kept on the effect so that Unapply() can take the picture away.
        effect->mGraphicalEffect = graphics->ShowEffect(params, target, nullptr);
        // A contained effect ends together with its picture.
        effect->mDuration = time;
        return;
    }
    case etDamage: {
        const float amount = EvaluateParam(offset, ptAmount, context) * factor;
        const auto damageType = static_cast<DamageTypes::EDamageType>(GetParamNode(offset, ptDamageType).GetInt());
        // Actors get the damage type and the source; for other objects the stats receive just the
        // amount. An amount of 10 with a factor of 0.5 deals 5.
        if (actor)
            actor->DoDamage(amount, damageType, source);
        else if (stats)
            stats->DoDamage(amount);
        return;
    }
    case etHeal:
    case etHealTarget: {
        const float amount = EvaluateParam(offset, ptAmount, context) * factor;
        // etHealTarget counts as shown in any case, etHeal only when its parameter says so. An
        // unshown heal skips DoHeal() and raises the hit points directly.
        const bool shown = type == etHealTarget || GetParamNode(offset, ptShowAmount).GetInt() != 0;
        if (actor && shown)
            actor->DoHeal(amount);
        else if (stats)
            stats->SetHP(stats->GetHP() + amount);
        return;
    }
    case etModify:
        // Nothing is multiplied here: the aspect is rebuilt from the target's container, so this
        // effect counts only if it is already in there.
        RecalculateModifier(target, static_cast<EAspect>(GetParamNode(offset, ptAspect).GetInt()));
        return;
    case etRestoreMana:
        if (stats)
            stats->RestoreMana(EvaluateParam(offset, ptAmount, context) * factor);
        return;
    case etDrainMana:
        if (stats)
            stats->DrainMana(EvaluateParam(offset, ptAmount, context) * factor);
        return;
    case etConsole: {
        if (!target)
            return;
        // The values become text before any command runs, so a command that moves the target
        // doesn't alter $X and $Y for later lines.
        const sf::Vector2f& at = target->GetPosition();
        RunConsole(offset, {{L"$X", StringUtils::ConvertToWString(StringUtils::ToString(at.x))},
                            {L"$Y", StringUtils::ConvertToWString(StringUtils::ToString(at.y))},
                            {L"$THIS", target->GetUniqueId()}});
        return;
    }
    case etBullet:
    case etSummon: CallExternal(type, SActionCall{offset, target, nullptr, source, context, effect->mFocus}); return;
    case etStun:
        // Each stun adds one and Unapply() takes one back, so when one of two overlapping stuns
        // ends, the other still counts.
        if (actor)
            actor->AddStun(1);
        return;
    case etKnockback: PerformKnockback(target, effect, source); return;
    case etLinkedGraphicalEffect: PerformLinkedGraphics(target, effect, source); return;
    case etSound:
        if (target)
            PlaySound(offset, target->GetPosition());
        return;
    case etTransferLife: {
        const float amount = EvaluateParam(offset, ptAmount, context) * factor;
        if (actor) {
            actor->DoDamage(amount, DamageTypes::dtVorpal, source);
            // The caster gets the full amount, whatever the resistance took.
            if (CActor* caster = source ? source->DeterminePhysicalSource() : nullptr)
                caster->DoHeal(amount);
        } else if (stats) {
            // Nobody is healed when the target isn't an actor.
            stats->DoDamage(amount);
        }
        return;
    }
    case etTransferMana: {
        const float amount = EvaluateParam(offset, ptAmount, context) * factor;
        if (stats)
            stats->DrainMana(amount);
        // The caster is credited with the full computed amount, even if the target had less mana
        // to lose. A target that isn't an actor is drained without a gain for anyone.
        CActor* caster = actor && source ? source->DeterminePhysicalSource() : nullptr;
        if (caster)
            caster->GetStats()->RestoreMana(amount);
        return;
    }
    case etAnnihilate:
        if (target)
            target->MarkForDelete();
        return;
    case etHealthcast:
        if (actor)
            actor->AddHealthCast(1);
        return;
    case etIncreaseNextAbilityLevel:
        // The fraction is cut off, so 2.9 raises the level by 2.
        if (actor)
            actor->SetNextAbilityLevelIncrease(static_cast<int>(EvaluateParam(offset, ptAmount, context)));
        return;
    default: return;
    }
}

void CEffectManager::PerformKnockback(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect,
                                      const Memory::RefCntPtr<CEffectSource>& source)
{
    CActor* actor = dynamic_cast<CActor*>(target);
    // An invalidated source pushes nobody, and neither does one that is missing.
    if (!source || !source->mValid || !actor)
        return;
    const int primary = source->mPrimary.GetKind();
    CPhysical* pusher = nullptr;
    // The kind of the primary decides, not whether its object still exists: a primary bullet that
    // is gone doesn't fall back to the secondary but ends in the warning below.
    if (NamesPosition(primary) || primary == CEffectSource::skPhysical)
        pusher = source->mPrimary.GetPhysical();
    else if (NamesPosition(source->mSecondary.GetKind()))
        pusher = source->mSecondary.GetPhysical();
    if (!pusher) {
        fprintf(stderr,
                "WARNING: knockback effect at offset %d with a source, which doesn't define a position - unable to "
                "execute; printing damaged source and aborting\n",
                effect->mOffset);
        source->PrintToStderr();
        return;
    }
    const sf::Vector2f d = target->GetPosition() - pusher->GetPosition();
    const float length = std::hypot(d.x, d.y);
    // Below a distance of 1 the force stops growing, which keeps the division from blowing up at
    // close range.
    const float dc = std::max(length, 1.0f);
    const sf::Vector2f unit = length > 0.0f ? d / length : sf::Vector2f(0.0f, 0.0f);
    // The force falls with the square of the distance: an amount of 100 gives 4 at distance 5 and
    // 100 at 0.5. At distance 0 the unit vector is zero, so there is no push.
    actor->ApplyForce(unit * (EvaluateParam(effect->mOffset, ptAmount, effect->mContext) / (dc * dc)));
}

// Finds the object a linked picture starts from. On failure it prints the complaint and the source
// itself and returns null, so callers only have to stop.
CPhysical* CEffectManager::LinkingPhysical(const Memory::RefCntPtr<CEffectSource>& source, const char* complaint)
{
    CPhysical* link = nullptr;
    if (source) {
        const int primary = source->mPrimary.GetKind();
        // A primary of a linking kind settles the matter, even if it yields no object; the
        // secondary is asked only for other kinds.
        if (NamesLink(primary))
            link = source->mPrimary.GetPhysical();
        else if (primary != CEffectSource::skSource && NamesLink(source->mSecondary.GetKind()))
            link = source->mSecondary.GetPhysical();
    }
    if (!link) {
        fprintf(stderr, "%s", complaint);
        if (source)
            source->PrintToStderr();
    }
    return link;
}

SEffectParamSet CEffectManager::LinkedParams(int offset, const Memory::RefCntPtr<CExecutionContext>& context)
{
    SEffectParamSet params =
        CGraphicalEffects::GetSingleton()->Prepare(*GetParamNode(offset, ptName).GetObject<std::string>());
    params.mDuration = EvaluateParam(offset, ptTime, context);
    params.mOffsetX = EvaluateParam(offset, ptOffsetX, context);
    params.mOffsetY = EvaluateParam(offset, ptOffsetY, context);
    return params;
}

void CEffectManager::PerformLinkedGraphics(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect,
                                           const Memory::RefCntPtr<CEffectSource>& source)
{
    CPhysical* link = LinkingPhysical(source, "linked graphical effect with damaged source; aborting");
    if (!link)
        return;
    SEffectParamSet params = LinkedParams(effect->mOffset, effect->mContext);
    // The picture runs between the link and the target. Unlike for etGraphicalEffect, the effect's
    // own duration is left unchanged.
    effect->mGraphicalEffect = CGraphicalEffects::GetSingleton()->ShowEffect(params, link, target);
}

void CEffectManager::RunConsole(int offset, const std::map<std::wstring, std::wstring>& variables)
{
    // Commands may delete objects while a container or the collision pass walks
    // them: deletion waits until the outermost pass is over.
    CPhysicalManager::CPassScope pass;
    CCommands* commands = CCommands::GetSingleton();
    // Restricts the commands if this node is listed as restricted. Like the pass above it is a
    // named local, so it holds until all lines have run.
    CCommands::CRestrictedScope restricted(mRestrictedConsole.count(offset) > 0);
    for (const std::wstring& line : GetConsoleLines(offset))
        commands->ParseCommand(line, variables);
}

void CEffectManager::PlaySound(int offset, const sf::Vector2f& position)
{
    // The node at offset + 1 holds the number of names, and the names follow from offset + 2. With
    // 3 names and a draw of 7, k is 1 and the node at offset + 3 is used.
    const int count = mNodes[offset + 1].GetInt();
    if (count <= 0)
        return;
    CRand::GetSingleton();
    const uint32_t k = static_cast<uint32_t>(rand()) % static_cast<uint32_t>(count);
    const std::string* name = mNodes[offset + 2 + k].GetObject<std::string>();
    System::Resource::CSound* sound =
        name ? System::Resource::CResourceManager::GetSingleton()->GetSound(*name) : nullptr;
    if (sound)
        Audio::CAudioManager::GetSingleton()->mSoundPlayer.Play(sound, position);
}

// Must run once per applied effect, since a second call would take a stun or healthcast back
// twice. Taking the pointer by value keeps the effect alive even if its container lets go of it
// meanwhile.
void CEffectManager::Unapply(CPhysical* target, Memory::RefCntPtr<CAppliedEffect> effect)
{
    const int offset = effect->mOffset;
    // An offset outside the node table skips only the part that depends on the type; the picture
    // is still removed.
    if (offset >= 0 && offset < static_cast<int>(mNodes.size())) {
        CActor* actor = dynamic_cast<CActor*>(target);
        switch (GetType(offset)) {
        case etStun:
            if (actor)
                actor->AddStun(-1);
            break;
        case etHealthcast:
            if (actor)
                actor->AddHealthCast(-1);
            break;
        case etModify:
            // The effect must have left the container by now, or the recalculation still includes
            // it.
            RecalculateModifier(target, static_cast<EAspect>(GetParamNode(offset, ptAspect).GetInt()));
            break;
        default: break;
        }
    }
    if (effect->mGraphicalEffect) {
        CGraphicalEffects::GetSingleton()->RemoveEffect(effect->mGraphicalEffect);
        // Cleared so that the same handle isn't removed again.
        effect->mGraphicalEffect = {};
    }
}

// Rebuilds an aspect from its base value and all modifiers now in the container, so the order in
// which they come and go doesn't matter and even a factor of 0 can be undone. A base of 10 with
// modifiers 1.5 and 0.8 gives 12; with none left the product is 1 and the base returns.
void CEffectManager::RecalculateModifier(CPhysical* target, EAspect aspect)
{
    CAppliedEffectContainer* container = target ? target->GetAppliedEffectContainer() : nullptr;
    CStats* stats = target ? target->GetStats() : nullptr;
    if (!container || !stats)
        return;
    float product = 1.0f;
    for (const CAppliedEffectContainer::SAppliedEffectData& entry : container->GetEffects()) {
        const int offset = entry.mEffect->mOffset;
        // Each amount is evaluated with the context its own effect was applied with, so modifiers
        // from different casters keep their own levels.
        if (GetType(offset) == etModify && GetParamNode(offset, ptAspect).GetInt() == aspect)
            product *= EvaluateParam(offset, ptAmount, entry.mEffect->mContext);
    }
    stats->SetCurrAspect(aspect, product * stats->GetBaseAspects()[aspect]);
}
