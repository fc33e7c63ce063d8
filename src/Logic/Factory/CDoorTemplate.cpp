/*
 * Reads a door's animations by state and makes doors that carry them, then handles the condition
 * and opening effect a placed door may have. ReadParam stores both in a CTemplateParam together
 * with the effect's XML text, Parametrise gives them to the door, and SerializeParam writes them
 * out again, using the stored text if there is one. These three end in the base's version, which
 * must run for its own parameters.
 */
#include "Logic/Factory/CDoorTemplate.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Logic/MapObjects/CDoor.h"
#include "Rendering/CDisplayable.h"
#include "Utils/CXml.h"

#include <rapidxml/rapidxml_print.hpp>

namespace {

const char* const kDoorCond = "cond";
const char* const kOnOpen = "on-open";
// The effect's element as read, so a saved map gets every kind of effect back.
const char* const kOnOpenText = "on-open-xml";

// A negative count must be caught: converted to the string's unsigned size it would be huge and
// make the constructor throw.
std::string Tabs(int count)
{
    return std::string(count > 0 ? count : 0, '\t');
}

}  // namespace

void CDoorTemplate::ListAnimationNames(std::vector<std::string>& names) const
{
    for (const CAnimationRef* animation : {&mOpenAnim, &mClosedAnim, &mOpeningAnim, &mClosingAnim})
        names.push_back(animation->GetName());
}

bool CDoorTemplate::Load(CXml& xml)
{
    if (!CPhysicalTemplate::Load(xml) || !HasRootType(xml, "door"))
        return false;
    for (rapidxml::xml_node<char>* anim = xml.GetChild(nullptr, "anim"); anim; anim = xml.GetSibl(anim, "anim")) {
        const std::string type = xml.GetString(anim, "type");
        // An unknown type is ignored; if a type is repeated, the last element wins.
        CAnimationRef* member = type == "open" ? &mOpenAnim
                              : type == "closed" ? &mClosedAnim
                              : type == "opening" ? &mOpeningAnim
                              : type == "closing" ? &mClosingAnim
                                                  : nullptr;
        if (member)
            *member = xml.GetString(anim, "name");
    }
    return true;
}

CPhysical* CDoorTemplate::Create(const std::wstring& id)
{
    CDoor* door = CPhysicalManager::GetSingleton()->CreateDoor(id);
    door->SetTemplate(this);
    door->SetAnimation(CDoor::dsOpen, GetOpenAnim());
    door->SetAnimation(CDoor::dsClosed, GetClosedAnim());
    // A door without moving animations shows the picture of the state it is heading for: opening
    // falls back to open, closing to closed. The result is still null if that one is missing too.
    door->SetAnimation(CDoor::dsOpening, GetOpeningAnim() ? GetOpeningAnim() : GetOpenAnim());
    door->SetAnimation(CDoor::dsClosing, GetClosingAnim() ? GetClosingAnim() : GetClosedAnim());
    door->SetCategory(PHYSICAL_DOOR);
    // Its closed picture at once: in a frozen world (the editor) no step would give it one.
    if (GetClosedAnim())
        door->CPhysical::SetAnimation(GetClosedAnim());
    return door;
}

// The preview shows the door open, while Create starts a door with its closed animation.
void CDoorTemplate::PrepareEditorPreviewer(CDisplayable* displayable)
{
    if (displayable && GetOpenAnim())
        displayable->SetAnimation(GetOpenAnim());
}

CTemplateParam* CDoorTemplate::ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param)
{
    if (!param)
        param = new CTemplateParam();
    if (rapidxml::xml_node<char>* cond = xml.GetChild(node, kDoorCond)) {
        auto condition = std::make_unique<CCondition>();
        condition->Load(xml, cond);
        param->SetCondition(kDoorCond, std::move(condition));
    }
    if (rapidxml::xml_node<char>* effect = xml.GetChild(node, "effect-on-open")) {
        param->SetEffect(kOnOpen, std::unique_ptr<CEffectHandle>(CEffectManager::GetSingleton()->LoadEffect(xml, effect)));
        std::string text;
        // Stored together with the effect, so SerializeParam finds the text of an effect read
        // here. It is printed without added indentation because the writer puts its own tabs in
        // front.
        rapidxml::print(std::back_inserter(text), *effect, rapidxml::print_no_indenting);
        param->mStrings[kOnOpenText] = text;
    }
    return CPhysicalTemplate::ReadParam(xml, node, param);
}

// An object that is no CDoor, or a null param, skips the door's part, but the base still runs.
void CDoorTemplate::Parametrise(CPhysical* physical, CTemplateParam* param)
{
    CDoor* door = dynamic_cast<CDoor*>(physical);
    if (param && door) {
        if (param->Has(kDoorCond))
            door->SetCondition(param->GetCondition(kDoorCond));
        if (param->Has(kOnOpen))
            door->SetOnOpened(param->GetEffect(kOnOpen));
    }
    CPhysicalTemplate::Parametrise(physical, param);
}

void CDoorTemplate::SerializeParam(std::ostream& out, CTemplateParam* param, int indent)
{
    if (param) {
        if (CCondition* condition = param->GetCondition(kDoorCond))
            condition->Serialize(out, indent + 1);
        if (CEffectHandle* effect = param->GetEffect(kOnOpen)) {
            std::map<std::string, std::string>::const_iterator text = param->mStrings.find(kOnOpenText);
            if (text != param->mStrings.end()) {
                out << Tabs(indent) << text->second << "\n";
            } else {
                // Reached only when the effect was set without its text. The element is then
                // written as a console effect whose text is what the handle serializes.
                out << Tabs(indent) << "<effect-on-open type=\"console\">\n" << Tabs(indent + 1) << "<text>";
                effect->Serialize(out, indent + 2);
                out << "</text>\n" << Tabs(indent) << "</effect-on-open>";
            }
        }
    }
    CPhysicalTemplate::SerializeParam(out, param, indent);
}
