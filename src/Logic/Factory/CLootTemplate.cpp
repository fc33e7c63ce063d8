/*
 * Loads one loot record from XML and makes loot objects that all point at that record. Because
 * Create passes the address of mLoot, the template must outlive the loot it has made. The ability
 * is kept out of the record, since it belongs to a single placed object: ReadParam stores it under
 * a key, Parametrise gives it to the loot and SerializeParam writes it back.
 */
#include "Logic/Factory/CLootTemplate.h"

#include "GUI/Localization/CLocalizator.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CTemplateParam.h"
#include "Logic/Loots/CLoot.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Utils/CXml.h"
#include "Utils/XmlEscape.h"

#include <cstdio>

namespace {

const char* const kAbility = "ability";
// Seconds of emission: longer than any loot lies on the ground.
const float kGlintForever = 1.0e9f;

}  // namespace

bool CLootTemplate::Load(CXml& xml)
{
    // The base reads its fields before the root type is tested, so a refused file has already
    // changed them.
    if (!CPhysicalTemplate::Load(xml) || !HasRootType(xml, "loot"))
        return false;
    mLoot.mName = CLocalizator::GetSingleton()->Localize(xml.GetString("name", "name"));
    mLoot.mDropRate = xml.GetFloat("droprate", "value", 0.0f);
    mLoot.mLevel = xml.GetInt("level", "value", 0);
    mLoot.mImage = xml.GetString("image", "filename");
    if (rapidxml::xml_node<char>* effect = xml.GetChild(nullptr, "effect")) {
        mLoot.mEffect = CEffectManager::GetSingleton()->LoadEffect(xml, effect);
        // The effect's type: "heal" refills health, "restore-mana" mana; any other, nothing full can refuse.
        const std::string type = xml.GetString(effect, "type");
        // The kind is derived once from the type text and stored beside the effect: "heal" gives
        // RESTORES_HP, and an unknown type falls through to RESTORES_NOTHING.
        mLoot.mRestores = type == "heal"           ? SLootTemplate::RESTORES_HP
                          : type == "restore-mana" ? SLootTemplate::RESTORES_MANA
                                                   : SLootTemplate::RESTORES_NOTHING;
    } else {
        // Loot without an effect is reported but still loads, so users of the record must expect a
        // null effect.
        mLoot.mEffect = nullptr;
        fprintf(stderr, "Item %ls doesn't have any effect\n", mLoot.mName.c_str());
    }
    return true;
}

CPhysical* CLootTemplate::Create(const std::wstring& id)
{
    CLoot* loot = CPhysicalManager::GetSingleton()->CreateLoot(id);
    loot->SetTemplate(this);
    loot->SetImage(mLoot.mImage);
    // Size comes from the class constants; the radius and scale ranges that the base Load reads
    // play no part here.
    loot->SetBoundingCircle(LOOT_RADIUS);
    if (CDisplayable* sprite = loot->GetDisplayable())
        sprite->SetScale(LOOT_SCALE, LOOT_SCALE);
    loot->SetLootTemplate(&mLoot);
    loot->SetGenre(mGenre);
    SEffectParamSet effect = CGraphicalEffects::GetSingleton()->Prepare("loot-circle-perpetual");
    CGraphicalEffects::GetSingleton()->ShowEffect(effect, loot, nullptr);
    // The glint lasts as long as the loot lies there: its end stops it.
    SEffectParamSet glint = CGraphicalEffects::GetSingleton()->Prepare("loot-glint");
    // The duration must be changed before ShowEffect is given the set. The circle above keeps the
    // duration it was prepared with.
    glint.mDuration = kGlintForever;
    CGraphicalEffects::GetSingleton()->ShowEffect(glint, loot, nullptr);
    return loot;
}

void CLootTemplate::PrepareEditorPreviewer(CDisplayable* displayable)
{
    if (displayable && !mLoot.mImage.empty())
        displayable->SetStaticImage(mLoot.mImage, -1, 0.0f);
}

CTemplateParam* CLootTemplate::ReadParam(CXml& xml, rapidxml::xml_node<char>* node, CTemplateParam* param)
{
    if (!param)
        param = new CTemplateParam();
    // An empty ability adds no key, so the later steps treat it just like a missing element.
    if (rapidxml::xml_node<char>* ability = xml.GetChild(node, kAbility)) {
        const std::string text = xml.GetString(ability, "");
        if (!text.empty())
            param->mStrings[kAbility] = text;
    }
    return CPhysicalTemplate::ReadParam(xml, node, param);
}

void CLootTemplate::Parametrise(CPhysical* physical, CTemplateParam* param)
{
    CLoot* loot = dynamic_cast<CLoot*>(physical);
    if (param && loot) {
        std::map<std::string, std::string>::const_iterator ability = param->mStrings.find(kAbility);
        if (ability != param->mStrings.end())
            loot->SetAbility(ability->second);
    }
    CPhysicalTemplate::Parametrise(physical, param);
}

void CLootTemplate::SerializeParam(std::ostream& out, CTemplateParam* param, int indent)
{
    // The weapon a placed loot carries is kept when the map is saved.
    if (param) {
        // The ability is escaped because a raw & or < in it would break the saved map's XML. A
        // negative indent counts as 0, since std::string would take it as a huge length.
        std::map<std::string, std::string>::const_iterator ability = param->mStrings.find(kAbility);
        if (ability != param->mStrings.end())
            out << std::string(indent > 0 ? indent : 0, '\t') << "<ability>" << EscapeXmlAttribute(ability->second)
                << "</ability>\n";
    }
    CPhysicalTemplate::SerializeParam(out, param, indent);
}
