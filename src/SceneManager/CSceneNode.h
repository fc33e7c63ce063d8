// One entry of the scene index: a game object (which owns its entry) or a
// map decoration's displayable (entry and displayable owned by the index),
// with a remembered colour and the id of the quad-tree node holding it.
// Links that may outlive it (the editor's erase mark) are safe pointers.
#pragma once

#include "Utils/Memory/CSafePtrable.h"
#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>

class CPhysical;
class CDisplayable;

class CSceneNode : public Memory::CSafePtrable<CSceneNode>
{
public:
    // A game object's entry.
    explicit CSceneNode(CPhysical* physical);
    // A decoration's entry.
    explicit CSceneNode(CDisplayable* displayable);

    CPhysical* GetPhysical() const { return mPhysical; }
    CDisplayable* GetDisplayable() const { return mDisplayable; }

    // Map units, centred on the position.
    Rect<float> GetBoundingRect() const;
    sf::Vector2f GetPosition() const;

    // Remembers the current colour, then sets the new one.
    void SetColor(float r, float g, float b, float a);
    void SetPreviousColor();
    bool GetVisibility() const;
    void SetVisibility(bool visible);

    int GetNodeId() const { return mNodeId; }
    void SetNodeId(int id) { mNodeId = id; }
    int GetMapObjectId() const { return mMapObjectId; }
    void SetMapObjectId(int id) { mMapObjectId = id; }
    int GetDoodahId() const { return mDoodahId; }
    void SetDoodahId(int id) { mDoodahId = id; }

private:
    void ApplyColor(float r, float g, float b, float a);
    void ReadColor(float* r, float* g, float* b, float* a) const;

    CPhysical* mPhysical;
    CDisplayable* mDisplayable;
    float mColor[4];
    int mNodeId;
    int mMapObjectId;
    int mDoodahId;
};
