// Template of obstacles such as chests: stats drawn between a minimum and a
// maximum, size, a still image or a default animation, the breaking
// animation and the colour. Owned by the resource cache.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"
#include "Rendering/Animations/CAnimationRef.h"

#include <memory>
#include <string>

class CStats;
struct SAnimation;

class CObstacleTemplate : public CPhysicalTemplate
{
public:
    CObstacleTemplate();
    ~CObstacleTemplate() override;

    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CObstacleTemplate"; }
    bool Load(CXml& xml) override;
    // Draws one factor: stats, radius and scale all sit at the same point of their ranges.
    CPhysical* Create(const std::wstring& id) override;
    void PrepareEditorPreviewer(CDisplayable* displayable) override;
    bool CoreMapObject() const override { return false; }

    SAnimation* GetDefaultAnim() const { return mDefaultAnim.Get(); }
    SAnimation* GetDeathAnim() const { return mDeathAnim.Get(); }
    const std::string& GetImage() const { return mImage; }

protected:
    void ListAnimationNames(std::vector<std::string>& names) const override;

private:
    CAnimationRef mDefaultAnim;
    CAnimationRef mDeathAnim;
    std::unique_ptr<CStats> mStatsMin;
    std::unique_ptr<CStats> mStatsMax;
    std::string mImage;
};
