// A stand-in for the player's actor in controller and input handler tests: it
// moves by its velocity when stepped, and its inventory and performer are
// tables the test fills; every performed ability is recorded.
#pragma once

#include "Input/IControlledActor.h"

#include <map>
#include <vector>

class CFakeControlledActor : public IControlledActor
{
public:
    int GetActorState() const override { return mState; }
    sf::Vector2f GetPosition() const override { return mPosition; }
    void SetVelocity(const sf::Vector2f& velocity) override { mVelocity = velocity; }
    float GetSpeed() const override { return mSpeed; }
    float GetTurnSpeed() const override { return mTurnSpeed; }
    void SetRotation(int degrees) override { mRotation = degrees; }

    int GetItemInvPos(unsigned long slot) const override
    {
        auto found = mItems.find(slot);
        return found == mItems.end() ? -1 : found->second;
    }
    int GetCurrentItemInvPos() const override { return mCurrentItem; }
    void SwitchCurrentItem(bool backwards) override { mSwitches.push_back(backwards); }

    int FindAbilityIndexByInvPos(unsigned long invPos) override
    {
        auto found = mAbilityByInvPos.find(invPos);
        return found == mAbilityByInvPos.end() ? -1 : found->second;
    }
    CAbility* GetAbility(int index) override { return reinterpret_cast<CAbility*>(&mAbilityTokens[index]); }
    bool IsFocusAbility(int index) override { return mFocusAbilities.count(index) != 0; }
    void ClearReadyingAnimation() override { ++mReadyingCleared; }
    int PerformAbility(int index) override
    {
        mPerformed.push_back(index);
        return mPerformResult;
    }
    void BreakFocus() override { ++mFocusBreaks; }

    // The game objects' move after the controller's step.
    void Move(float dt) { mPosition += mVelocity * dt; }

    int mState = STATE_NORMAL;
    sf::Vector2f mPosition;
    sf::Vector2f mVelocity;
    float mSpeed = 4.0f;
    float mTurnSpeed = 240.0f;
    int mRotation = 0;
    std::map<unsigned long, int> mItems;  // item slot to the item's inventory slot
    int mCurrentItem = -1;
    std::vector<bool> mSwitches;
    std::map<unsigned long, int> mAbilityByInvPos;
    std::map<int, bool> mFocusAbilities;
    int mAbilityTokens[8] = {};
    int mReadyingCleared = 0;
    std::vector<int> mPerformed;
    int mPerformResult = 0;
    int mFocusBreaks = 0;
};
