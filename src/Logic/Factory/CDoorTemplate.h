// Template of doors: one animation per door state, and the door's map
// parameters, its condition ("cond") and its effect on opening
// ("effect-on-open"), read, applied and written back. Owned by the resource cache.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"
#include "Rendering/Animations/CAnimationRef.h"

#include <string>

struct SAnimation;

class CDoorTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CDoorTemplate"; }
    bool Load(CXml& xml) override;
    // The identifier reaches the door unchanged.
    CPhysical* Create(const std::wstring& id) override;
    void PrepareEditorPreviewer(CDisplayable* displayable) override;
    bool CoreMapObject() const override { return false; }

    CTemplateParam* ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param) override;
    void Parametrise(CPhysical* physical, CTemplateParam* param) override;
    void SerializeParam(std::ostream& out, CTemplateParam* param, int indent) override;

    SAnimation* GetOpenAnim() const { return mOpenAnim.Get(); }
    SAnimation* GetClosedAnim() const { return mClosedAnim.Get(); }
    SAnimation* GetOpeningAnim() const { return mOpeningAnim.Get(); }
    SAnimation* GetClosingAnim() const { return mClosingAnim.Get(); }

protected:
    void ListAnimationNames(std::vector<std::string>& names) const override;

private:
    CAnimationRef mClosedAnim;
    CAnimationRef mOpenAnim;
    CAnimationRef mClosingAnim;
    CAnimationRef mOpeningAnim;
};
