#include "Logic/Factory/TemplateKinds.h"

#include "Logic/Factory/CBulletTemplate.h"
#include "Logic/Factory/CDoorTemplate.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Logic/Factory/CHookTemplate.h"
#include "Logic/Factory/CLairTemplate.h"
#include "Logic/Factory/CLootTemplate.h"
#include "Logic/Factory/CNPCTemplate.h"
#include "Logic/Factory/CObstacleTemplate.h"
#include "Logic/Factory/CPlayerTemplate.h"
#include "Logic/Factory/CWallTemplate.h"
#include "ResourceManager/CResourceManager.h"

namespace Factory {

void RegisterTemplateKinds(System::Resource::CResourceManager& cache)
{
    using System::Resource::MakeTemplate;
    cache.RegisterTemplateKind("lair", &MakeTemplate<CLairTemplate>);
    cache.RegisterTemplateKind("enemy", &MakeTemplate<CEnemyTemplate>);
    cache.RegisterTemplateKind("npc", &MakeTemplate<CNPCTemplate>);
    cache.RegisterTemplateKind("bullet", &MakeTemplate<CBulletTemplate>);
    cache.RegisterTemplateKind("wall", &MakeTemplate<CWallTemplate>);
    cache.RegisterTemplateKind("player", &MakeTemplate<CPlayerTemplate>);
    cache.RegisterTemplateKind("loot", &MakeTemplate<CLootTemplate>);
    cache.RegisterTemplateKind("door", &MakeTemplate<CDoorTemplate>);
    cache.RegisterTemplateKind("obstacle", &MakeTemplate<CObstacleTemplate>);
    cache.RegisterTemplateKind("hook", &MakeTemplate<CHookTemplate>);
    // Files that live beside the templates but describe something else.
    cache.RegisterNonTemplateType("ability-tree");
    cache.RegisterNonTemplateType("trigger-effects");
    cache.RegisterNonTemplateType("droplist");
}

}  // namespace Factory
