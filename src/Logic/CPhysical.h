// Base of every game object: identity, motion, collision shape, look and its
// entry in the current map's scene index. Owned by CPhysicalManager, which
// alone creates (Create<T>) and deletes game objects.
#pragma once

#include "Logic/PhysicalCategories.h"
#include "Utils/Memory/CSafePtrable.h"

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>

class CPhysicalTemplate;
class CDisplayable;
class CSceneNode;
class CStats;
class CAppliedEffectContainer;
class CBleeder;
class CSummonContainer;
struct SAnimation;

class CPhysical : public Memory::CSafePtrable<CPhysical>
{
public:
    static constexpr int SHAPE_CIRCLE = 0;
    static constexpr int SHAPE_RECT = 1;
    static constexpr int SHADOW_Z_INDEX = 83;
    static constexpr int DEFAULT_Z_INDEX = 50;

    // Files its scene node into the current map's scene index; no displayable yet.
    explicit CPhysical(const std::wstring& uniqueId);
    virtual ~CPhysical();

    CPhysical(const CPhysical&) = delete;
    CPhysical& operator=(const CPhysical&) = delete;

    // Moves by the velocity; the old position is kept as the previous one.
    virtual void Update(float step);
    virtual void SetBoundingCircle(float radius);
    // Marks the object for deletion.
    virtual void Kill();
    virtual CStats* GetStats() { return nullptr; }
    virtual CAppliedEffectContainer* GetAppliedEffectContainer() { return nullptr; }
    virtual CBleeder* GetBleeder() { return nullptr; }
    virtual bool IsDead() { return mIsDead; }

    void MarkForDelete() { mIsDead = true; }
    // Marks it for a deletion that is no death (the world is cleared, the map
    // changes, a player is replaced): quests hear of it only when the object
    // had died already.
    void MarkForClearing();
    // Its deletion will tell the quests of a death.
    bool DiesForQuests() const { return !mCleared; }
    // The dead flag itself, whatever IsDead means for the kind.
    bool IsMarkedForDelete() const { return mIsDead; }

    const std::wstring& GetUniqueId() const { return mUniqueId; }
    const std::wstring& GetGenre() const { return mGenre; }
    void SetGenre(const std::wstring& genre) { mGenre = genre; }
    physCategory GetCategory() const { return mCategory; }
    void SetCategory(physCategory category) { mCategory = category; }
    // Only the kinds' own names; any other prints a warning and changes nothing.
    void SetCategory(const std::wstring& name);

    CPhysicalTemplate* GetTemplate() const { return mTemplate; }
    void SetTemplate(CPhysicalTemplate* tmpl) { mTemplate = tmpl; }

    const sf::Vector2f& GetOldPosition() const { return mOldPosition; }
    const sf::Vector2f& GetPosition() const { return mPosition; }
    // With jump set the previous position moves too, so collisions see no move.
    void SetPosition(const sf::Vector2f& position, bool jump = false);
    const sf::Vector2f& GetVelocity() const { return mVelocity; }
    void SetVelocity(const sf::Vector2f& velocity) { mVelocity = velocity; }
    int GetRotation() const { return mRotation; }
    void SetRotation(int degrees);

    int GetCollisionShape() const { return mCollisionShape; }
    float GetCircleRadius() const { return mCircleRadius; }
    const sf::Vector2f& GetRectSize() const { return mRectSize; }
    void SetBoundingRect(const sf::Vector2f& size);

    void GetColor(float* r, float* g, float* b, float* a) const;
    // The shadow keeps its own black.
    void SetColor(float r, float g, float b, float a);
    float GetShadowOffset() const { return mShadowOffset; }
    void SetShadowOffset(float offset) { mShadowOffset = offset; }
    int GetZIndex() const { return mZIndex; }
    // Stored in any case; moves an existing displayable (never the shadow).
    void SetZIndex(int z);

    const std::string& GetImage() const { return mImageName; }
    void SetImage(const std::string& name);
    SAnimation* GetAnimation() const { return mAnimation; }
    void SetAnimation(SAnimation* animation);
    void SetAnimation(const std::string& name);
    std::string GetAnimationName() const;
    // Makes the displayable and, when wanted, the shadow if they are missing.
    void CheckDisplayable();

    bool GetShadowWanted() const { return mShadowWanted; }
    void SetShadowWanted(bool wanted) { mShadowWanted = wanted; }
    bool GetDisplayableWanted() const { return mDisplayableWanted; }
    void SetDisplayableWanted(bool wanted) { mDisplayableWanted = wanted; }

    CSceneNode* GetSceneNode() const { return mSceneNode.get(); }
    CDisplayable* GetDisplayable() const { return mDisplayable; }
    CDisplayable* GetShadow() const { return mShadow; }
    CSummonContainer* GetSummonContainer() const { return mSummonContainer; }
    void SetSummonContainer(CSummonContainer* container) { mSummonContainer = container; }

    // The object manager's place for it in its list; -1 while in none.
    int GetManagerIndex() const { return mManagerIndex; }
    void SetManagerIndex(int index) { mManagerIndex = index; }

protected:
    bool mIsDead;
    bool mShadowWanted;
    bool mDisplayableWanted;
    CPhysicalTemplate* mTemplate;
    physCategory mCategory;
    std::wstring mUniqueId;
    std::wstring mGenre;
    sf::Vector2f mOldPosition;
    sf::Vector2f mPosition;
    sf::Vector2f mVelocity;
    std::string mImageName;
    SAnimation* mAnimation;
    int mRotation;
    int mCollisionShape;
    float mCircleRadius;
    sf::Vector2f mRectSize;
    float mColor[4];
    float mShadowOffset;
    int mZIndex;
    int mManagerIndex;
    CDisplayable* mDisplayable;
    CDisplayable* mShadow;
    std::unique_ptr<CSceneNode> mSceneNode;
    CSummonContainer* mSummonContainer;

private:
    void PlaceShadow();
    void NotifyDeathToQuests();

    bool mCleared = false;
};
