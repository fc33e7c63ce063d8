// Template of lairs, the spawners of monsters: the actor template plus the
// spawn limit and rate ranges, the spawn point, group size, spawn sound and
// the monster templates. A resource of the resource cache, shared by every
// lair made from it.
#pragma once

#include "Logic/Factory/CActorTemplate.h"

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <string>
#include <vector>

class CLairTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CLairTemplate"; }
    void Drop() override { delete this; }
    bool Load(CXml& xml) override;
    // A new lair, filled and ready to spawn.
    CPhysical* Create(const std::wstring& id) override;
    bool CoreMapObject() const override { return false; }
    CTemplateParam* ReadParam(CXml& xml, rapidxml::xml_node<char>* element, CTemplateParam* params) override;
    void Parametrise(CPhysical* physical, CTemplateParam* params) override;
    void SerializeParam(std::ostream& out, CTemplateParam* params, int indent) override;

    // The limit drawn for one lair: a whole number from min to max.
    int DrawSpawnLimit() const;

    int16_t mSpawnLimitMin = 0;
    int16_t mSpawnLimitMax = 0;
    float mSpawnRateMin = 0.0f;
    float mSpawnRateMax = 0.0f;
    int32_t mGroupingHint = 1;
    sf::Vector2f mSpawnPosition = sf::Vector2f(0.0f, 0.0f);
    std::string mSpawnSound;
    std::vector<std::string> mMonsters;
};
