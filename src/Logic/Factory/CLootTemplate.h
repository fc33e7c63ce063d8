// Template of loot: the loot record (name, level, drop rate, image, effect)
// every loot it makes points at, and the map parameter "ability", the weapon a
// placed loot carries, read, applied and written back. Owned by the resource cache.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Loots/SLootTemplate.h"

#include <string>

class CLootTemplate : public CPhysicalTemplate
{
public:
    static constexpr float LOOT_RADIUS = 0.125f;
    static constexpr float LOOT_SCALE = 0.25f;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CLootTemplate"; }
    bool Load(CXml& xml) override;
    CPhysical* Create(const std::wstring& id) override;
    void PrepareEditorPreviewer(CDisplayable* displayable) override;
    bool CoreMapObject() const override { return false; }

    CTemplateParam* ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param) override;
    void Parametrise(CPhysical* physical, CTemplateParam* param) override;
    void SerializeParam(std::ostream& out, CTemplateParam* param, int indent) override;

    const SLootTemplate& GetLoot() const { return mLoot; }

private:
    SLootTemplate mLoot;
};

// Loot templates order by level.
inline bool operator<(const CLootTemplate* left, const CLootTemplate& right) { return left->GetLoot() < right.GetLoot(); }
inline bool operator>(const CLootTemplate* left, const CLootTemplate& right) { return left->GetLoot() > right.GetLoot(); }
inline bool operator==(const CLootTemplate* left, const CLootTemplate& right) { return left->GetLoot() == right.GetLoot(); }
