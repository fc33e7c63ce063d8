// One node of the scene index's quad tree: its rectangle, its place in the
// tree and three ordered lists of entries (moving objects, other objects,
// decorations). Held by value in the index's node array.
#pragma once

#include "Utils/Rect.h"

#include <vector>

class CSceneNode;

class CQuadTreeSceneNode
{
public:
    typedef std::vector<CSceneNode*> Entries;

    CQuadTreeSceneNode();
    // Releases the entries (ReleaseResources).
    ~CQuadTreeSceneNode();
    CQuadTreeSceneNode(const CQuadTreeSceneNode&) = delete;
    CQuadTreeSceneNode& operator=(const CQuadTreeSceneNode&) = delete;

    // Into the list the entry's object category chooses; sets its node id.
    void Add(CSceneNode* entry);
    // With destroy set a game object is marked for deletion and a decoration
    // deleted with its displayable. False when the entry is not here.
    bool Remove(CSceneNode* entry, bool destroy);
    // Inside the rectangle, and for an inner node also across a middle line.
    bool Contains(CSceneNode* entry) const;

    // Also switches the drawing of every entry.
    void SetVisibility(bool visible);
    bool GetVisibility() const { return mVisible; }
    void SetBoundingRect(float left, float top, float right, float bottom);
    const Rect<float>& GetBoundingRect() const { return mRect; }
    int GetNodesCount() const;

    // Marks every game object but the players, deletes the decorations and
    // empties the lists.
    void ReleaseResources();

    int GetId() const { return mId; }
    int GetParent() const { return mParent; }
    bool HasChildren() const { return mHasChildren; }
    void SetLayout(int id, int parent, bool hasChildren);

    Entries& GetMovingNodes() { return mMoving; }
    Entries& GetStaticNodes() { return mStatic; }
    Entries& GetDoodahNodes() { return mDoodahs; }
    const Entries& GetMovingNodes() const { return mMoving; }
    const Entries& GetStaticNodes() const { return mStatic; }
    const Entries& GetDoodahNodes() const { return mDoodahs; }

private:
    int mId;
    int mParent;
    bool mHasChildren;
    bool mVisible;
    Rect<float> mRect;
    Entries mMoving;
    Entries mStatic;
    Entries mDoodahs;
};
