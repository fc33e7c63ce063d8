// Template of projectiles (root type "bullet"): their look (an animation or
// one of several images, drawn per bullet) and their size ranges. Damage and
// effects come from the emitter that shoots them. A cached resource.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"
#include "Rendering/Animations/CAnimationRef.h"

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

    SAnimation* GetAnimation() const { return mAnimation.Get(); }
    const std::vector<std::string>& GetImages() const { return mImages; }

protected:
    void ListAnimationNames(std::vector<std::string>& names) const override;
    CAnimationRef mAnimation;
    std::vector<std::string> mImages;
};
