// Template of the player characters (root type "player"): an actor template
// plus the player's trigger effects, ability trees and HUD images. A resource
// of the cache, which owns it; the players it makes share its trees.
#pragma once

#include "Logic/CPlayer.h"
#include "Logic/Factory/CActorTemplate.h"

#include <string>
#include <vector>

class CPlayerTemplate : public CActorTemplate
{
public:
    // The names of the "hud" children, in the order of the player's images.
    static const char* const HudImageNames[SHudDesc::IMAGE_COUNT];

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CPlayerTemplate"; }
    bool Load(CXml& xml) override;
    CPlayer* Create(std::wstring id);

    const SHudDesc& GetHudImages() const { return mHudImages; }

private:
    SHudDesc mHudImages;
};
