#include "Logic/Effects/EffectObjectKinds.h"

#include "Logic/Abilities/CSummoner.h"
#include "Logic/Effects/CBulletEmitter.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CTargetChooser.h"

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
    if (call.mTarget)
        emitter->Shoot(call.mTarget, call.mContext, call.mSource);
    else if (call.mPosition)
        emitter->Shoot(*call.mPosition, call.mRotation, 0.0f, call.mContext, call.mSource);
}

}  // namespace

void RegisterEffectObjectKinds(CEffectManager& manager)
{
    manager.SetDeferredMaker(EffectTypes::ptEmitter, [] { return new CBulletEmitter(); });
    CSummoner::RegisterWith(manager);
    manager.SetTargetChooserReader([](CXml& xml, rapidxml::xml_node<char>* node) {
        CTargetChooser* chooser = new CTargetChooser();
        chooser->Load(xml, node);
        return CEffectManager::OwnedObject(chooser, [](void* p) { delete static_cast<CTargetChooser*>(p); });
    });
    manager.SetExternalAction(EffectTypes::etRetarget, &Retarget);
    manager.SetExternalAction(EffectTypes::etBullet, &ShootBullets);
}

}  // namespace Effects
