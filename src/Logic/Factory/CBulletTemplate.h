// Template of projectiles (root type "bullet"): their look (an animation or
// one of several images, drawn per bullet) and their size ranges. Damage and
// effects come from the emitter that shoots them. A cached resource.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <string>
#include <vector>

struct SAnimation;

class CBulletTemplate : public CPhysicalTemplate
{
public:
    CBulletTemplate() = default;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CBulletTemplate"; }
    void Drop() override { delete this; }
    bool Load(CXml& xml) override;
    // A new unnamed CBullet whatever the id; the emitter gives it the rest.
    CPhysical* Create(const std::wstring& id) override;
    bool CoreMapObject() const override { return false; }

    // Looked up on first use, so reading the template (the data check does)
    // needs no animation manager, and with it no game.
    SAnimation* GetAnimation();
    const std::vector<std::string>& GetImages() const { return mImages; }

protected:
    std::string mAnimationName;
    SAnimation* mAnimation = nullptr;
    bool mAnimationResolved = false;
    std::vector<std::string> mImages;
};
