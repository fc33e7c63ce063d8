// Template of doors: one animation per door state, and the door's map
// parameters, its condition ("cond") and its effect on opening
// ("effect-on-open"), read, applied and written back. Owned by the resource cache.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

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

    SAnimation* GetOpenAnim() const { return mOpenAnim; }
    SAnimation* GetClosedAnim() const { return mClosedAnim; }
    SAnimation* GetOpeningAnim() const { return mOpeningAnim; }
    SAnimation* GetClosingAnim() const { return mClosingAnim; }

private:
    SAnimation* mClosedAnim = nullptr;
    SAnimation* mOpenAnim = nullptr;
    SAnimation* mClosingAnim = nullptr;
    SAnimation* mOpeningAnim = nullptr;
};
