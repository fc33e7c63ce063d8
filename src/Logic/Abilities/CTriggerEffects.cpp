/*
 * Reads key sequences from an XML file into a prefix tree and looks them up again. The constructor
 * gathers an entry for each "sequence" element, and NodeFor walks or grows the tree to the node
 * that stores it. Find follows the same branches by number without adding nodes, so letter 'a' in
 * the file is key 0 in a lookup.
 */
#include "Logic/Abilities/CTriggerEffects.h"

#include "Logic/Effects/CEffectManager.h"
#include "Rendering/Animations/CAnimSet.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"

#include <cstdio>

CTriggerEffects::CTriggerEffects(const std::string& path, CAnimSet* animSet)
{
    CXml xml(path, "root");
    rapidxml::xml_node<char>* root = xml.GetRootNode();
    if (!root) {
        fprintf(stderr, "WARNING: could not read trigger effects %s\n", path.c_str());
        return;
    }
    const std::string type = xml.GetString(root, "type");
    if (type != "trigger-effects") {
        fprintf(stderr, "WARNING: trying to load file %s as \"trigger-effects\", but its \"%s\". ABORTING\n",
                path.c_str(), type.c_str());
        return;
    }
    for (rapidxml::xml_node<char>* seq = xml.GetChild(root, "sequence"); seq; seq = xml.GetSibl(seq, "sequence")) {
        SEntry entry;
        // "sound": a sound resource played with the sequence.
        rapidxml::xml_node<char>* sound = xml.GetChild(seq, "sound");
        const std::string soundName = sound ? xml.GetString(sound, "") : std::string();
        if (!soundName.empty())
            entry.mSound = System::Resource::CResourceManager::GetSingleton()->GetSound(soundName);
        // "effect": an effect of the effect language.
        if (rapidxml::xml_node<char>* effect = xml.GetChild(seq, "effect"))
            entry.mEffect = CEffectManager::GetSingleton()->LoadEffect(xml, effect);
        // "anim": an action of the player's animation set.
        rapidxml::xml_node<char>* anim = xml.GetChild(seq, "anim");
        const std::string animName = anim ? xml.GetString(anim, "") : std::string();
        if (!animName.empty() && animSet)
            entry.mAnimation = animSet->GetAnim(animName);
        // "trigger": the keys, one letter each, a to d.
        const std::string trigger = xml.GetString(seq, "trigger");
        // Without a trigger NodeFor would return the root, and the entry would answer lookups with
        // no keys.
        if (trigger.empty())
            continue;
        SNode* node = NodeFor(trigger);
        if (!node) {
            fprintf(stderr, "WARNING: trigger \"%s\" in %s has a key outside a to d, skipping it\n", trigger.c_str(),
                    path.c_str());
            continue;
        }
        // The whole entry is replaced, so of two sequences with the same trigger the later wins,
        // even where its pointers are null.
        node->mEntry = entry;
    }
}

CTriggerEffects::~CTriggerEffects() = default;

CTriggerEffects::SNode* CTriggerEffects::NodeFor(const std::string& trigger)
{
    // Every letter is checked before a node is made, so a refused trigger leaves no half-built
    // branch.
    for (char letter : trigger)
        if (letter < 'a' || letter >= 'a' + AbilityKeyCount)
            return nullptr;
    SNode* node = &mRoot;
    for (char letter : trigger) {
        std::unique_ptr<SNode>& child = node->mChildren[letter - 'a'];
        // For "ca" this makes child 2 of the root, then child 0 of that node; the node of "c"
        // keeps an empty entry unless a sequence fills it.
        if (!child)
            child.reset(new SNode());
        node = child.get();
    }
    return node;
}

const CTriggerEffects::SEntry* CTriggerEffects::Find(const std::vector<int>& keys) const
{
    const SNode* node = &mRoot;
    for (int key : keys) {
        // The prefix of a longer trigger has a node too, so a non-null result may hold only null
        // pointers.
        if (key < 0 || key >= AbilityKeyCount || !node->mChildren[key])
            return nullptr;
        node = node->mChildren[key].get();
    }
    return &node->mEntry;
}
