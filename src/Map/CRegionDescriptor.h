// One named region of a map: where players arrive, an exit to another map or
// the next random level, or a spot with an effect on entering, maybe guarded
// by a condition. Owned by the map; makes its trigger region each time the map
// becomes current, and must outlive it (the region points at its texts).
#pragma once

#include <SFML/System/Vector2.hpp>
#include <ostream>
#include <rapidxml/rapidxml.hpp>
#include <string>

class CCondition;
class CDynamicRegion;
class CEffectHandle;
class CXml;

namespace Map {

class CRegionDescriptor
{
public:
    // An empty name becomes "region" and the descriptor's number.
    CRegionDescriptor(const std::string& name, const sf::Vector2f& position, float scale);
    virtual ~CRegionDescriptor();
    CRegionDescriptor(const CRegionDescriptor&) = delete;
    CRegionDescriptor& operator=(const CRegionDescriptor&) = delete;

    // The rest of a "region" element: next map, its region, condition, effect, rotation.
    void Load(CXml& xml, rapidxml::xml_node<char>* element);
    void Serialize(std::ostream& out, int indent) const;
    std::string Serialize() const;
    CDynamicRegion* Create();

    int GetNumber() const { return mNumber; }
    const sf::Vector2f& GetPosition() const { return mPosition; }
    static int GetCounter() { return msCounter; }

    std::string mName;
    sf::Vector2f mPosition;
    // Owned; the element is also kept whole in mConditionXml, so a saved map writes it back as read.
    CCondition* mCondition = nullptr;
    std::string mConditionXml;
    std::string mNextMap;
    std::string mNextMapRegion;
    float mRot = 0.0f;
    float mScale;
    CEffectHandle* mEffectOnEnter = nullptr;
    // The effect's element as read, so a saved map keeps it.
    std::string mEffectXml;

private:
    int mNumber;
    static int msCounter;
};

}  // namespace Map
