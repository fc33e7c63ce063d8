// A trigger region: a player entering it switches the map (to a named map and
// region, or to the next random level) or performs an effect, at most once
// every half second and only while its condition holds. Owned by
// CPhysicalManager; made by the map's region descriptor, which owns the texts,
// the condition and the effect the region points to.
#pragma once

#include "Logic/CPhysical.h"

#include <string>

class CPlayer;
class CCondition;
class CEffectHandle;
class CPrimitiveClass;

class CDynamicRegion : public CPhysical
{
public:
    static constexpr float COOLDOWN = 0.5f;
    static constexpr float OUTLINE_LIFETIME = 0.05f;

    explicit CDynamicRegion(const std::wstring& uniqueId);
    ~CDynamicRegion() override;

    // Draws the outline when asked and runs the cooldown down; the region does
    // not move. A step without a player in it lets its switch be tried again.
    void Update(float step) override;
    // A player overlaps the region (and is not blocked). A map switch is tried
    // once per entry: one that fails leaves the hero standing in it.
    virtual void Trigger(CPlayer* player);
    // During the cooldown after a trigger, while the condition holds.
    bool IsTriggered();

    // The texts belong to the map's region descriptor, which outlives the region.
    void SetNextMap(const std::string* nextMap, const std::string* nextMapRegion);
    // Unregisters the old condition and registers the new one, both reset.
    void SetCondition(CCondition* condition);
    void SetEffectOnEnter(CEffectHandle* effect) { mEffectOnEnter = effect; }
    const std::string* GetNextMap() const { return mNextMap; }
    const std::string* GetNextMapRegion() const { return mNextMapRegion; }
    CCondition* GetCondition() const { return mCondition; }
    CEffectHandle* GetEffectOnEnter() const { return mEffectOnEnter; }
    float GetCooldown() const { return mCooldown; }
    void SetDebugDrawing(bool on) { mDebugDrawing = on; }
    bool GetDebugDrawing() const { return mDebugDrawing; }
    // The map editor's erase mark is on it.
    void SetHighlighted(bool on) { mHighlighted = on; }
    bool IsHighlighted() const { return mHighlighted; }

    // Degrees: the facing of players placed at the region.
    float GetEntryRotation() const { return mEntryRotation; }
    void SetEntryRotation(float degrees) { mEntryRotation = degrees; }

private:
    // Its next map is the current one and its next region is this region.
    bool LeadsToItself() const;

    const std::string* mNextMap = nullptr;
    const std::string* mNextMapRegion = nullptr;
    bool mDebugDrawing = false;
    bool mHighlighted = false;
    CCondition* mCondition = nullptr;
    float mCooldown = 0.0f;
    bool mSelfLinkReported = false;
    // A player touched it since the last step; its switch was tried during this stay.
    bool mTouched = false;
    bool mSwitchTried = false;
    CEffectHandle* mEffectOnEnter = nullptr;
    float mEntryRotation = 0.0f;
    CPrimitiveClass* mOutlineClass = nullptr;
};
