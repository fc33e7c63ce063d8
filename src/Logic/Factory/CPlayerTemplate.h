// Template of the player characters (root type "player"): an actor template
// plus the player's trigger effects, ability trees and HUD images. A resource
// of the cache, which owns it with its trees; the players it makes share them.
#pragma once

#include "Logic/CPlayer.h"
#include "Logic/Factory/CActorTemplate.h"

#include <string>
#include <vector>

class CAbilityTree;
class CTriggerEffects;

class CPlayerTemplate : public CActorTemplate
{
public:
    // The names of the "hud" children, in the order of the player's images.
    static const char* const HudImageNames[SHudDesc::IMAGE_COUNT];

    CPlayerTemplate() = default;
    ~CPlayerTemplate() override;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CPlayerTemplate"; }
    void Drop() override { delete this; }
    bool Load(CXml& xml) override;
    // A level-1 player with its own ability list and the template's trees.
    CPhysical* Create(const std::wstring& id) override;
    bool CoreMapObject() const override { return true; }

    CTriggerEffects* GetTriggerEffects() const { return mTriggerEffects; }
    const std::vector<CAbilityTree*>& GetAbilityTrees() const { return mAbilityTrees; }
    const std::vector<std::string>& GetAbilityCodes() const { return mAbilityCodes; }
    const SHudDesc& GetHudImages() const { return mHudImages; }

private:
    void LoadTrees(CXml& xml);
    bool LoadHud(CXml& xml);
    void GiveOwnAbilities(CPlayer* player);

    CTriggerEffects* mTriggerEffects = nullptr;
    std::vector<CAbilityTree*> mAbilityTrees;
    std::vector<std::string> mAbilityCodes;
    SHudDesc mHudImages;
};
