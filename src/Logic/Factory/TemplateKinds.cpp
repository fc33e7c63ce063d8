// The game's kinds for the resource cache: the object templates by the root
// type of their files, abilities and maps. A new kind is one more line here;
// the cache itself knows none of them.
#include "Logic/Abilities/CAbility.h"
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
#include "Map/CMap.h"
#include "ResourceManager/CResourceManager.h"

namespace System::Resource {

// Called by the cache's constructor; it only registers with the cache given.
void RegisterGameKinds(CResourceManager& cache)
{
    cache.RegisterKind("ability", &MakeResource<CAbility>, &CastResource<CAbility>);
    cache.RegisterKind("map", &MakeResource<Map::CMap>, &CastResource<Map::CMap>);
    cache.RegisterKind("template", nullptr, &CastResource<CPhysicalTemplate>);
    cache.RegisterTemplateKind("lair", &MakeResource<CLairTemplate>);
    cache.RegisterTemplateKind("enemy", &MakeResource<CEnemyTemplate>);
    cache.RegisterTemplateKind("npc", &MakeResource<CNPCTemplate>);
    cache.RegisterTemplateKind("bullet", &MakeResource<CBulletTemplate>);
    cache.RegisterTemplateKind("wall", &MakeResource<CWallTemplate>);
    cache.RegisterTemplateKind("player", &MakeResource<CPlayerTemplate>);
    cache.RegisterTemplateKind("loot", &MakeResource<CLootTemplate>);
    cache.RegisterTemplateKind("door", &MakeResource<CDoorTemplate>);
    cache.RegisterTemplateKind("obstacle", &MakeResource<CObstacleTemplate>);
    cache.RegisterTemplateKind("hook", &MakeResource<CHookTemplate>);
    // Files that live beside the templates but describe something else.
    cache.RegisterNonTemplateType("ability-tree");
    cache.RegisterNonTemplateType("trigger-effects");
    cache.RegisterNonTemplateType("droplist");
}

}  // namespace System::Resource
