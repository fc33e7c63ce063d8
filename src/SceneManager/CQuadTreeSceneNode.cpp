/*
 * Sorts entries into lists by kind and settles what letting go of each kind means. Game objects
 * are only marked here and deleted elsewhere, while decorations are deleted on the spot with their
 * drawable. An entry carries the id of its node, so adding and removing have to keep that id in
 * step.
 */
#include "SceneManager/CQuadTreeSceneNode.h"

#include "Logic/CPhysical.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "SceneManager/CSceneNode.h"

#include <algorithm>

namespace {

bool IsMovingEntry(const CSceneNode* entry)
{
    return entry->GetPhysical()->GetCategory() & PHYSICAL_MOVING;
}

bool EraseKeepingOrder(CQuadTreeSceneNode::Entries& list, CSceneNode* entry)
{
    // Order is kept because the manager's point lookups take the newest entry first.
    CQuadTreeSceneNode::Entries::iterator found = std::find(list.begin(), list.end(), entry);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

void DestroyDoodah(CSceneNode* entry)
{
    // The drawable goes first, while the entry can still name it.
    if (entry->GetDisplayable())
        CDrawableManager::GetSingleton()->DestroyDrawable(entry->GetDisplayable());
    delete entry;
}

}  // namespace

CQuadTreeSceneNode::CQuadTreeSceneNode() : mId(0), mParent(-1), mHasChildren(false), mVisible(false) {}

CQuadTreeSceneNode::~CQuadTreeSceneNode()
{
    ReleaseResources();
}

void CQuadTreeSceneNode::SetLayout(int id, int parent, bool hasChildren)
{
    mId = id;
    mParent = parent;
    mHasChildren = hasChildren;
}

void CQuadTreeSceneNode::Add(CSceneNode* entry)
{
    entry->SetNodeId(mId);
    if (!entry->GetPhysical())
        mDoodahs.push_back(entry);
    else if (IsMovingEntry(entry))
        mMoving.push_back(entry);
    else
        mStatic.push_back(entry);
}

bool CQuadTreeSceneNode::Remove(CSceneNode* entry, bool destroy)
{
    // Both lists are searched, as the category may have changed since the entry was filed. Marking
    // leaves the object alive, so its entry can still be written to.
    if (EraseKeepingOrder(mMoving, entry) || EraseKeepingOrder(mStatic, entry)) {
        if (destroy && entry->GetPhysical())
            entry->GetPhysical()->MarkForDelete();
        entry->SetNodeId(-1);
        return true;
    }
    if (!EraseKeepingOrder(mDoodahs, entry))
        return false;
    if (destroy)
        DestroyDoodah(entry);
    else
        entry->SetNodeId(-1);
    return true;
}

bool CQuadTreeSceneNode::Contains(CSceneNode* entry) const
{
    const Rect<float> r = entry->GetBoundingRect();
    if (r.left < mRect.left || r.right > mRect.right || r.top < mRect.top || r.bottom > mRect.bottom)
        return false;
    if (!mHasChildren)
        return true;
    const float midX = (mRect.left + mRect.right) * 0.5f;
    const float midY = (mRect.top + mRect.bottom) * 0.5f;
    // An inner node with its middle at 16 keeps a rectangle from 10 to 20; one from 4 to 10 on
    // both axes could go deeper and gives false.
    return (r.left <= midX && midX <= r.right) || (r.top <= midY && midY <= r.bottom);
}

void CQuadTreeSceneNode::SetVisibility(bool visible)
{
    mVisible = visible;
    for (const Entries* list : {&mMoving, &mStatic, &mDoodahs})
        for (CSceneNode* entry : *list)
            entry->SetVisibility(visible);
}

void CQuadTreeSceneNode::SetBoundingRect(float left, float top, float right, float bottom)
{
    mRect.left = left;
    mRect.top = top;
    mRect.right = right;
    mRect.bottom = bottom;
}

int CQuadTreeSceneNode::GetNodesCount() const
{
    // Entries are counted, not tree nodes.
    return static_cast<int>(mMoving.size() + mStatic.size() + mDoodahs.size());
}

void CQuadTreeSceneNode::ReleaseResources()
{
    for (Entries* list : {&mMoving, &mStatic}) {
        for (CSceneNode* entry : *list) {
            // Players are kept: the map manager files them into the next map.
            if (entry->GetPhysical()->GetCategory() == PHYSICAL_PLAYER)
                continue;
            // With id -1 a later RemoveSceneNode for this entry returns at once instead of
            // searching a node of the next map.
            entry->GetPhysical()->MarkForClearing();
            entry->SetNodeId(-1);
        }
        list->clear();
    }
    for (CSceneNode* entry : mDoodahs)
        DestroyDoodah(entry);
    mDoodahs.clear();
}
