// When a monster should use one ability: within a distance of the player,
// facing him within an angle, within a band of its own health. Read from the
// ability file's "ai-hint" element; owned by its CAbility.
#pragma once

#include <rapidxml/rapidxml.hpp>

class CAbility;
class CActor;
class CXml;

class CAIAbilityHint
{
public:
    explicit CAIAbilityHint(CAbility* ability) : mAbility(ability) {}

    void Load(CXml& xml, rapidxml::xml_node<char>* node);
    bool UseAbility(CActor* actor, CActor* player) const;

    CAbility* mAbility;
    // Negative: no limit.
    float mPlayerDistance = 0.0f;
    float mPlayerAngle = 0.0f;
    // Health fraction bounds; 1 and 0 mean no limit.
    float mHpLess = 0.0f;
    float mHpMore = 0.0f;
};
