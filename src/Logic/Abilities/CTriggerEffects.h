// The table of a trigger-effects file: key sequences over the four ability
// keys mapped to a sound, an effect and an animation, kept as a prefix tree.
// Made by the player template and handed to its player controllers; it lives
// until the program ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CAnimSet;
class CEffectHandle;
struct SAnimation;
namespace System {
namespace Resource {
class CSound;
}
}  // namespace System

class CTriggerEffects
{
public:
    static const int AbilityKeyCount = 4;

    struct SEntry
    {
        System::Resource::CSound* mSound = nullptr;
        CEffectHandle* mEffect = nullptr;
        SAnimation* mAnimation = nullptr;
    };

    CTriggerEffects(const std::string& path, CAnimSet* animSet);
    ~CTriggerEffects();
    CTriggerEffects(const CTriggerEffects&) = delete;
    CTriggerEffects& operator=(const CTriggerEffects&) = delete;

    // The entry reached by following the keys (0 to 3) from the root; null as
    // soon as a key has no node, or is out of range. No keys: the root's empty entry.
    const SEntry* Find(const std::vector<int>& keys) const;

private:
    struct SNode
    {
        std::unique_ptr<SNode> mChildren[AbilityKeyCount];
        SEntry mEntry;
    };

    // The node of a trigger, made on the way; null for a letter outside a to d.
    SNode* NodeFor(const std::string& trigger);

    SNode mRoot;
};
