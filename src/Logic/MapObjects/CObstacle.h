// A destructible obstacle with stats: it blocks, takes damage and breaks,
// playing its breaking animation once before it goes. One whose genre is
// "chest" offers a touching player to open it, which breaks it into loot.
// Owned by CPhysicalManager; made by CObstacleTemplate.
#pragma once

#include "Logic/CPhysical.h"
#include "Logic/Stats/CStats.h"
#include "Logic/Stats/IStatsOwner.h"
#include "Utils/Memory/RefCntPtr.h"

class CChestOptionHandler;
class CPlayer;
struct SAnimation;

class CObstacle : public CPhysical, public IStatsOwner
{
public:
    static constexpr int OBSTACLE_Z_INDEX = 49;

    explicit CObstacle(const std::wstring& uniqueId);
    ~CObstacle() override;

    // Counts the breaking time and goes once the animation has played.
    void Update(float step) override;
    // Breaks it: without a breaking animation it is marked for deletion at once.
    void Kill() override;
    CStats* GetStats() override { return &mStats; }
    bool IsDestroyed() const { return mBreaking; }
    // A player touches it (and is still blocked): a chest offers to be opened.
    virtual void HandleCollisionWithPlayer(CPlayer* player);

    void SetBreakingAnimation(SAnimation* animation) { mBreakingAnimation = animation; }
    SAnimation* GetBreakingAnimation() const { return mBreakingAnimation; }
    bool IsChest() const { return mGenre == L"chest"; }
    CChestOptionHandler* GetChestHandler() const { return mChestHandler.Get(); }

    // IStatsOwner
    void ScaleSprites(float scale) override;
    void SetBoundingCircle(float radius) override { CPhysical::SetBoundingCircle(radius); }
    sf::Vector2f GetOwnerVelocity() const override { return mVelocity; }
    void SetOwnerVelocity(const sf::Vector2f& velocity) override { mVelocity = velocity; }

private:
    bool mBreaking;
    float mBreakingTime;
    CStats mStats;
    SAnimation* mBreakingAnimation;
    // Made on the first touch; the chooser serving it holds it too.
    Memory::RefCntPtr<CChestOptionHandler> mChestHandler;
};
