#include "Map/CRegionDescriptor.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Map/MapWriting.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"
#include "Utils/XmlEscape.h"
#include "Utils/XmlPrint.h"

#include <cstdio>
#include <sstream>

namespace Map {

int CRegionDescriptor::msCounter = 0;

CRegionDescriptor::CRegionDescriptor(const std::string& name, const sf::Vector2f& position, float scale)
    : mName(name), mPosition(position), mScale(scale), mNumber(++msCounter)
{
    if (mName.empty())
        mName = "region" + std::to_string(mNumber);
}

CRegionDescriptor::~CRegionDescriptor()
{
    fprintf(stderr, "destroying region descriptor %s\n", mName.c_str());
    // Its trigger region is gone by now: erased descriptors wait for the scene to be cleared.
    delete mCondition;
}

void CRegionDescriptor::Load(CXml& xml, rapidxml::xml_node<char>* element)
{
    // "next-map": the map entered from here; "@RANDOM" is the next random level.
    if (rapidxml::xml_node<char>* next = xml.GetChild(element, "next-map"))
        mNextMap = xml.GetString(next, "");
    // "next-map-region": where in that map the players arrive.
    if (rapidxml::xml_node<char>* region = xml.GetChild(element, "next-map-region"))
        mNextMapRegion = xml.GetString(region, "");
    // "cond": what must hold for the region to trigger.
    if (rapidxml::xml_node<char>* cond = xml.GetChild(element, "cond")) {
        delete mCondition;
        mCondition = new CCondition();
        mCondition->Load(xml, cond);
        mConditionXml = XmlPrint::PrintElement(cond, 0);
    }
    // "effect-on-enter": performed here when no next map is set.
    if (rapidxml::xml_node<char>* effect = xml.GetChild(element, "effect-on-enter")) {
        mEffectOnEnter = CEffectManager::GetSingleton()->LoadEffect(xml, effect);
        mEffectXml = XmlPrint::PrintElement(effect, 0);
    }
    // "rot": the angle players placed here face.
    mRot = xml.GetFloat(element, "rot", 0.0f);
}

void CRegionDescriptor::Serialize(std::ostream& out, int indent) const
{
    const std::string tabs(indent, '\t');
    out << tabs << "<region" << Attribute("name", mName) << Attribute("x", mPosition.x)
        << Attribute("y", mPosition.y) << Attribute("rot", mRot) << Attribute("scale", mScale) << ">\n";
    if (!mNextMap.empty()) {
        out << tabs << "\t<next-map>" << EscapeXmlAttribute(mNextMap) << "</next-map>\n";
        out << tabs << "\t<next-map-region>" << EscapeXmlAttribute(mNextMapRegion) << "</next-map-region>\n";
    }
    out << XmlPrint::Indent(mConditionXml, indent + 1) << XmlPrint::Indent(mEffectXml, indent + 1);
    out << tabs << "</region>\n";
}

std::string CRegionDescriptor::Serialize() const
{
    std::ostringstream out;
    Serialize(out, 0);
    return out.str();
}

CDynamicRegion* CRegionDescriptor::Create()
{
    CDynamicRegion* region = CPhysicalManager::GetSingleton()->CreateRegion(StringUtils::ConvertToWString(mName));
    region->SetPosition(mPosition, true);
    if (!mNextMap.empty())
        region->SetNextMap(&mNextMap, mNextMapRegion.empty() ? nullptr : &mNextMapRegion);
    region->SetCondition(mCondition);
    region->SetEffectOnEnter(mEffectOnEnter);
    region->SetRotation(static_cast<int>(mRot));
    region->SetEntryRotation(mRot);
    region->SetBoundingRect(sf::Vector2f(mScale, mScale));
    return region;
}

}  // namespace Map
