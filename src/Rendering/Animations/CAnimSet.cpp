/*
 * Holds entries filled in two ways: by name, where the animation is looked up on the first
 * GetAnim, or by pointer, where it counts as resolved at once. The resolved flag, not the pointer,
 * decides whether the manager is asked, so a failed lookup is remembered as null too. The const
 * queries report only what is stored and never trigger a lookup.
 */
#include "Rendering/Animations/CAnimSet.h"

#include "Rendering/Animations/CAnimationManager.h"
#include "Utils/CXml.h"

const std::string CAnimSet::acDefault = "default";
const std::string CAnimSet::acMove = "move";
const std::string CAnimSet::acAttack = "attack";
const std::string CAnimSet::acDeath = "death";
const std::string CAnimSet::acStrafe = "strafe";

void CAnimSet::Parse(CXml& xml, rapidxml::xml_node<char>* node)
{
    // <anim type="action" name="animation in all.anims"/>; no type, no entry
    for (rapidxml::xml_node<char>* anim = xml.GetChild(node, "anim"); anim; anim = xml.GetSibl(anim, "anim"))
        SetAnimation(xml.GetString(anim, "type"), xml.GetString(anim, "name"));
}

void CAnimSet::SetAnimation(const std::string& action, const std::string& animationName)
{
    if (action.empty())
        return;
    // Replaces the whole entry, so an animation resolved under the old name is dropped.
    mAnims[action] = CNameAnimPair{animationName, nullptr, false};
}

void CAnimSet::ListAnimNames(std::vector<std::string>& names) const
{
    // An animation used by two actions is listed twice.
    for (const auto& entry : mAnims)
        names.push_back(entry.second.mName);
}

void CAnimSet::SetAnimation(const std::string& action, SAnimation* animation)
{
    if (action.empty() || !animation)
        return;
    mAnims[action] = CNameAnimPair{animation->name, animation, true};
}

const std::string& CAnimSet::GetAnimName(const std::string& action) const
{
    // Static, because the returned reference outlives the call.
    static const std::string none;
    std::map<std::string, CNameAnimPair>::const_iterator found = mAnims.find(action);
    return found == mAnims.end() ? none : found->second.mName;
}

SAnimation* CAnimSet::GetAnim(const std::string& action)
{
    std::map<std::string, CNameAnimPair>::iterator found = mAnims.find(action);
    if (found == mAnims.end())
        return nullptr;
    CNameAnimPair& entry = found->second;
    if (!entry.mResolved) {
        entry.mAnimation = CAnimationManager::GetSingleton()->GetAnimation(entry.mName);
        entry.mResolved = true;
    }
    return entry.mAnimation;
}

const std::string* CAnimSet::FindResolvedAction(const SAnimation* animation) const
{
    // Entries whose lookup failed hold null, so a null argument would match them.
    if (!animation)
        return nullptr;
    // The answer points at the map's own key, so it holds only as long as this set keeps the
    // entry.
    for (const std::pair<const std::string, CNameAnimPair>& entry : mAnims)
        if (entry.second.mResolved && entry.second.mAnimation == animation)
            return &entry.first;
    return nullptr;
}

SAnimation* CAnimSet::GetResolvedAnim(const std::string& action) const
{
    std::map<std::string, CNameAnimPair>::const_iterator found = mAnims.find(action);
    if (found == mAnims.end() || !found->second.mResolved)
        return nullptr;
    return found->second.mAnimation;
}
