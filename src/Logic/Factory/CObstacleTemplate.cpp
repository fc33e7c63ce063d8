/*
 * Builds obstacles from stats, size, colour and either a still image or an animation. Load keeps
 * the two ends of the stats; Create draws one factor and uses it for stats, radius and scale
 * alike, so a large obstacle also sits high in its stats range.
 */
#include "Logic/Factory/CObstacleTemplate.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Logic/Stats/CStats.h"
#include "Rendering/CDisplayable.h"
#include "Utils/CXml.h"

CObstacleTemplate::CObstacleTemplate() = default;
// Defined here, where CStats is a complete type, because the unique_ptr members must be able to
// delete it.
CObstacleTemplate::~CObstacleTemplate() = default;

// Feeds CheckReferences of the base, which skips empty names, so an obstacle may leave either
// animation out.
void CObstacleTemplate::ListAnimationNames(std::vector<std::string>& names) const
{
    names.push_back(mDefaultAnim.GetName());
    names.push_back(mDeathAnim.GetName());
}

bool CObstacleTemplate::Load(CXml& xml)
{
    if (!CPhysicalTemplate::Load(xml) || !HasRootType(xml, "obstacle"))
        return false;
    mStatsMin.reset(new CStats(nullptr));
    mStatsMin->Load(xml, "min");
    mStatsMax.reset(new CStats(nullptr));
    mStatsMax->Load(xml, "max");
    mDefaultAnim = xml.GetString("def-anim", "");
    mDeathAnim = xml.GetString("die-anim", "");
    mImage = xml.GetString("image", "");
    ReadColor(xml);
    return true;
}

CPhysical* CObstacleTemplate::Create(const std::wstring& id)
{
    CObstacle* obstacle = CPhysicalManager::GetSingleton()->CreateObstacle(id);
    obstacle->SetTemplate(this);
    obstacle->SetCategory(PHYSICAL_OBSTACLE);
    // A still image wins over the default animation when the file gives both.
    if (!mImage.empty())
        obstacle->SetImage(mImage);
    else
        obstacle->SetAnimation(GetDefaultAnim());
    obstacle->SetBreakingAnimation(GetDeathAnim());
    obstacle->SetGenre(mGenre);
    const float f = DrawFactor();
    if (mStatsMin && mStatsMax)
        obstacle->GetStats()->LerpContent(mStatsMin.get(), mStatsMax.get(), f);
    // The qualified name calls the base version directly, passing by any override. With radii 0.2
    // and 0.4 and a factor of 0.5, the circle gets 0.3.
    obstacle->CPhysical::SetBoundingCircle(Lerp(mRadiusMin, mRadiusMax, f));
    obstacle->SetColor(mColor[0], mColor[1], mColor[2], mColor[3]);
    if (CDisplayable* sprite = obstacle->GetDisplayable())
        sprite->SetScale(Lerp(mScaleMin, mScaleMax, f));
    return obstacle;
}

void CObstacleTemplate::PrepareEditorPreviewer(CDisplayable* displayable)
{
    if (displayable && GetDefaultAnim())
        displayable->SetAnimation(GetDefaultAnim());
}
