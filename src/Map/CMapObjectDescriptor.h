// One game object placed by a map: which template makes it, where, facing
// where, under which name, and whether it is a boss. Owned by the map; makes its
// object each time the map becomes current.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>

class CPhysical;
class CPhysicalTemplate;
class CTemplateParam;

namespace Map {

class CMapObjectDescriptor
{
public:
    CMapObjectDescriptor();
    ~CMapObjectDescriptor();

    // The object, placed and turned, or null when the template makes none.
    CPhysical* Create();
    bool CoreMapObject() const;

    int GetNumber() const { return mNumber; }
    sf::Vector2f GetPosition() const { return sf::Vector2f(mX, mY); }
    // Counts every descriptor made in the run.
    static int GetCounter() { return msCounter; }

    std::string mCode;
    std::string mName;
    // A template named by file rather than by an object type; written back.
    std::string mTemplateFile;
    CPhysicalTemplate* mTemplate = nullptr;
    // The per-instance parameters as the element's child elements, kept whole
    // until the templates read and apply them.
    std::string mParams;
    // The map file the parameters were read from: their console lines are that file's.
    std::string mSourceFile;
    float mX = 0.0f;
    float mY = 0.0f;
    int mRot = 0;
    std::string mTriggerPlaylist;
    std::string mTriggerAI;
    float mTriggerRadius = 0.0f;

private:
    std::unique_ptr<CTemplateParam> mParam;
    int mNumber;
    static int msCounter;
};

}  // namespace Map
