// One ability owned by an actor, copied by value into ability lists. The
// actor's ability performer owns the lists; the ability belongs to the cache.
#pragma once

class CAbility;
struct SAbilityNode;

struct SAbilityInstance
{
    int mLevel = 0;
    bool mTriggerEnabled = true;
    CAbility* mAbility = nullptr;
    // The skill-tree node it was bought from, or none.
    SAbilityNode* mNode = nullptr;
};
