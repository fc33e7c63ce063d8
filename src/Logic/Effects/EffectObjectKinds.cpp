/*
 * Supplies the effect manager with the handlers and object makers for effects that depend on
 * bullets, summoners, target choosers and abilities. Registration happens once per manager; after
 * that the manager calls a handler with an SActionCall, and the handler reads its parameters back
 * from the manager's nodes by the call's offset. Handlers keep no state of their own and return
 * quietly when an object or place they need is absent. Results flow back into the manager through
 * ApplyOnce or PerformAt, or on to a chooser or emitter.
 */
#include "Logic/Effects/EffectObjectKinds.h"

#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/Abilities/CSummoner.h"
#include "Logic/Effects/CBulletEmitter.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CTargetChooser.h"

#include <cstdio>
#include <string>

namespace Effects {

namespace {

// "retarget": the chooser finds new targets around the effect's target and
// applies the nested effect to them.
void Retarget(const CEffectManager::SActionCall& call)
{
    CEffectManager* manager = CEffectManager::GetSingleton();
    CTargetChooser* chooser = manager->GetParamNode(call.mOffset, EffectTypes::ptTargetChooser).GetObject<CTargetChooser>();
    if (!chooser || !call.mTarget)
        return;
    // For etRetarget the chooser is at 1 and the effect at 2, so a node at 30 hands the chooser
    // offset 32.
    const int nested = call.mOffset + EffectTypes::paramOffset(EffectTypes::etRetarget, EffectTypes::ptEffect);
    chooser->Perform(call.mTarget, nested, call.mSource, call.mContext);
}

// "bullet": a volley from the target, or from the position performed at.
void ShootBullets(const CEffectManager::SActionCall& call)
{
    CBulletEmitter* emitter =
        CEffectManager::GetSingleton()->GetParamNode(call.mOffset, EffectTypes::ptEmitter).GetObject<CBulletEmitter>();
    if (!emitter)
        return;
    // A target takes precedence over a position. The call's rotation is used only for a position.
    if (call.mTarget)
        emitter->Shoot(call.mTarget, call.mContext, call.mSource);
    else if (call.mPosition)
        emitter->Shoot(*call.mPosition, call.mRotation, 0.0f, call.mContext, call.mSource);
}

// Returns a reference, so the fallback has to be static: a local string would be gone before the
// caller could read it.
const std::string& TextParam(int offset, EffectTypes::ParamType param)
{
    static const std::string none;
    const std::string* text = CEffectManager::GetSingleton()->GetParamNode(offset, param).GetObject<std::string>();
    return text ? *text : none;
}

// "inject": the effect tagged "name" is performed as the caster's exported
// ability of that tree and node code would perform it, at its current level.
void Inject(const CEffectManager::SActionCall& call)
{
    // The batch comes from the caster's context, so an effect running without a context or a
    // pinned batch injects nothing.
    CPinnedAbilityBatch* batch = call.mContext ? call.mContext->GetPinnedBatch() : nullptr;
    if (!batch || (!call.mTarget && !call.mPosition))
        return;
    const std::string& tree = TextParam(call.mOffset, EffectTypes::ptTree);
    const std::string& code = TextParam(call.mOffset, EffectTypes::ptCode);
    // A level of 0 or below means the caster does not have the ability, and the effect stops
    // before a context is made for it.
    if (batch->GetAbilityLevel(tree, code) <= 0)
        return;
    // The injected effect runs in this new context, so its parameters are evaluated for the named
    // ability and not for the one that triggered it.
    const Memory::RefCntPtr<CExecutionContext> context = batch->MorphContext(tree, code, call.mContext);
    CEffectManager* manager = CEffectManager::GetSingleton();
    const std::string& name = TextParam(call.mOffset, EffectTypes::ptName);
    const int tagged = manager->FindTag(name);
    if (call.mTarget) {
        // An unknown tag is skipped silently for a target, while the position branch below prints
        // a warning.
        if (tagged >= 0)
            manager->ApplyOnce(call.mTarget, tagged, call.mSource, context, call.mFocus);
        return;
    }
    if (tagged < 0) {
        fprintf(stderr, "WARNING: tag: %s not found\n", name.c_str());
        return;
    }
    manager->PerformAt(*call.mPosition, tagged, call.mSource, context, nullptr);
}

}  // namespace

// Works on the reference it is given, because the manager is still being constructed. The handlers
// do use GetSingleton, but only once an effect is performed.
void RegisterEffectObjectKinds(CEffectManager& manager)
{
    manager.SetDeferredMaker(EffectTypes::ptEmitter, [] { return new CBulletEmitter(); });
    CSummoner::RegisterWith(manager);
    manager.SetTargetChooserReader([](CXml& xml, rapidxml::xml_node<char>* node) {
        CTargetChooser* chooser = new CTargetChooser();
        chooser->Load(xml, node);
        // The manager holds the chooser as an untyped pointer, so the deleter given with it must
        // cast back to the exact type for the right destructor to run.
        return CEffectManager::OwnedObject(chooser, [](void* p) { delete static_cast<CTargetChooser*>(p); });
    });
    manager.SetExternalAction(EffectTypes::etRetarget, &Retarget);
    manager.SetExternalAction(EffectTypes::etBullet, &ShootBullets);
    manager.SetExternalAction(EffectTypes::etInject, &Inject);
}

}  // namespace Effects
