#include "Logic/Factory/CBulletTemplate.h"

#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/CPhysicalManager.h"
#include "Rendering/CDisplayable.h"
#include "Utils/CXml.h"

#include <cstdlib>

namespace {

// A bullet too small to hit anything or to be seen is not meant.
const float kBulletDefaultScale = 1.0f;
const float kBulletDefaultRadius = 0.1f;

}  // namespace

void CBulletTemplate::ListAnimationNames(std::vector<std::string>& names) const
{
    names.push_back(mAnimation.GetName());
}

bool CBulletTemplate::Load(CXml& xml)
{
    if (!CPhysicalTemplate::Load(xml))
        return false;
    if (!HasRootType(xml, "bullet"))
        return false;
    RequireNonZero(mScaleMin, mScaleMax, "scale", kBulletDefaultScale);
    RequireNonZero(mRadiusMin, mRadiusMax, "radius", kBulletDefaultRadius);
    // <anim name/>, the first only: the animation every bullet plays.
    if (rapidxml::xml_node<char>* anim = xml.GetChild(nullptr, "anim"))
        mAnimation = xml.GetString(anim, "name");
    // <image filename/>, any number: each bullet shows one of them.
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "image"); node; node = xml.GetSibl(node, "image"))
        mImages.push_back(xml.GetString(node, "filename"));
    // "damage", "effect" and "destroyEffect" come from the emitter, not from here.
    return true;
}

CPhysical* CBulletTemplate::Create(const std::wstring& id)
{
    // Bullets are never named, whatever the caller asks.
    (void)id;
    CBullet* bullet = CPhysicalManager::GetSingleton()->CreateBullet(std::wstring());
    const float f = DrawFactor();
    const float radius = Lerp(mRadiusMin, mRadiusMax, f);
    const float scale = Lerp(mScaleMin, mScaleMax, f);
    bullet->SetCategory(PHYSICAL_BULLET);
    bullet->SetBoundingCircle(radius);
    if (!mImages.empty()) {
        const unsigned int i = static_cast<unsigned int>(rand()) % static_cast<unsigned int>(mImages.size());
        bullet->SetImage(mImages[i]);
        if (SAnimation* animation = GetAnimation())
            bullet->SetAnimation(animation);
    } else if (SAnimation* animation = GetAnimation()) {
        bullet->SetAnimation(animation);
    } else {
        bullet->SetDisplayableWanted(false);
    }
    if (bullet->GetDisplayable())
        bullet->GetDisplayable()->SetScale(scale, scale);
    return bullet;
}
