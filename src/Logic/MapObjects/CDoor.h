// A door: open or closed, set by command or following a condition, with an
// effect performed each time it opens and one animation per state. Owned by
// CPhysicalManager; made by CDoorTemplate, whose map parameters own the
// condition and the effect the door points to.
#pragma once

#include "Logic/CPhysical.h"

#include <memory>
#include <vector>

class CCondition;
class CEffectHandle;
struct SAnimation;

class CDoor : public CPhysical
{
public:
    enum DoorState
    {
        dsOpening = 0,
        dsOpen = 1,
        dsClosing = 2,
        dsClosed = 3
    };
    static constexpr int DOOR_Z_INDEX = 68;

    explicit CDoor(const std::wstring& uniqueId);

    ~CDoor() override;

    // Takes the state from the condition while following it, performs the
    // on-open effect on a change to open and shows the state's animation.
    void Update(float step) override;

    void SetAnimation(DoorState state, SAnimation* animation);
    SAnimation* GetStateAnimation(DoorState state) const { return mAnimations[state]; }
    using CPhysical::SetAnimation;

    // Open for passage.
    bool LetThrough() const { return mState == dsOpen; }
    bool GetOpened() const { return LetThrough(); }
    DoorState GetState() const { return mState; }
    // Fixes the state and stops following the condition until SetOpenedAuto.
    void SetOpened(bool opened);
    void SetOpenedAuto() { mFollowsCondition = true; }
    bool FollowsCondition() const { return mFollowsCondition; }

    // Not owned (a map's door shares its descriptor's). A door takes it with
    // its latches cleared: what held while it was away says nothing of now.
    void SetCondition(CCondition* condition);
    CCondition* GetCondition() const { return mCondition; }
    void SetOnOpened(CEffectHandle* effect) { mOnOpened = effect; }
    CEffectHandle* GetOnOpened() const { return mOnOpened; }
    // Owned from here on, and gone with the door (spawned doors); taken with
    // its latches as they are.
    void TakeCondition(std::unique_ptr<CCondition> condition);
    void TakeOnOpened(std::unique_ptr<CEffectHandle> effect);

private:
    DoorState mState;
    int mShownState;
    bool mFollowsCondition;
    CCondition* mCondition;
    CEffectHandle* mOnOpened;
    std::vector<SAnimation*> mAnimations;
    bool mRefreshAnimation;
    std::unique_ptr<CCondition> mOwnedCondition;
    std::unique_ptr<CEffectHandle> mOwnedOnOpened;
};
