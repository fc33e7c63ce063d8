#include "Logic/Effects/EffectObjectKinds.h"

#include "Logic/Abilities/CSummoner.h"
#include "Logic/Effects/CBulletEmitter.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CTargetChooser.h"

namespace Effects {

void RegisterEffectObjectKinds(CEffectManager& manager)
{
    manager.SetDeferredMaker(EffectTypes::ptEmitter, [] { return new CBulletEmitter(); });
    CSummoner::RegisterWith(manager);
    manager.SetTargetChooserReader([](CXml& xml, rapidxml::xml_node<char>* node) {
        CTargetChooser* chooser = new CTargetChooser();
        chooser->Load(xml, node);
        return CEffectManager::OwnedObject(chooser, [](void* p) { delete static_cast<CTargetChooser*>(p); });
    });
}

}  // namespace Effects
