// An object template's map from action ("default", "move", "attack", ...) to
// the name of the animation that shows it. Each animation is looked up in the
// animation manager on first use and then kept. Owns its entries, not the
// animations.
#pragma once

#include <map>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

class CXml;
struct SAnimation;

class CAnimSet
{
public:
    class CNameAnimPair
    {
    public:
        std::string mName;
        SAnimation* mAnimation = nullptr;
        bool mResolved = false;  // looked up, also when nothing was found
    };

    static const std::string acDefault;
    static const std::string acMove;
    static const std::string acAttack;
    static const std::string acDeath;
    static const std::string acStrafe;

    CAnimSet() {}

    // Adds the node's "anim" children (the root's for a null node).
    void Parse(CXml& xml, rapidxml::xml_node<char>* node);
    // The empty action is ignored; the entry is looked up again on next use.
    void SetAnimation(const std::string& action, const std::string& animationName);
    // The empty action and a null animation are ignored.
    void SetAnimation(const std::string& action, SAnimation* animation);
    // Empty for an action without an entry.
    const std::string& GetAnimName(const std::string& action) const;
    // Null for an action without an entry or an animation the file lacks.
    SAnimation* GetAnim(const std::string& action);
    // Appends the animation name of every entry, in action order; looks nothing up.
    void ListAnimNames(std::vector<std::string>& names) const;
    // Neither looks anything up: only entries resolved already count.
    // The first action, in name order, whose entry stores the animation; null for none.
    const std::string* FindResolvedAction(const SAnimation* animation) const;
    SAnimation* GetResolvedAnim(const std::string& action) const;

private:
    std::map<std::string, CNameAnimPair> mAnims;
};
