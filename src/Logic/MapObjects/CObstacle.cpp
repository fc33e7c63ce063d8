/*
 * Breaks an obstacle in two stages and turns touches on a chest into an offer. Kill() starts the
 * breaking animation, and Update() adds up time until it may mark the object for deletion.
 * HandleCollisionWithPlayer() fills that player's chooser and hands it the chest's handler.
 */
#include "Logic/MapObjects/CObstacle.h"

#include "GUI/CInGameOptionChooser.h"
#include "Logic/MapObjects/CChestOptionHandler.h"
#include "Rendering/Animations/SAnimation.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CDisplayable.h"

namespace {

const char* const kChestTitle = "You have found a chest";
const char* const kChestOption = "Open it";

}  // namespace

CObstacle::CObstacle(const std::wstring& uniqueId)
    : CPhysical(uniqueId),
      mBreaking(false),
      mBreakingTime(0.0f),
      mStats(this),
      mBreakingAnimation(nullptr)
{
    SetZIndex(OBSTACLE_Z_INDEX);
}

CObstacle::~CObstacle()
{
    // The handler may outlive the chest in its chooser; its link to the chest reads null then.
    if (mChestHandler && mChestHandler->mChooser)
        mChestHandler->mChooser->Hide();
}

void CObstacle::Kill()
{
    mBreaking = true;
    if (!mBreakingAnimation) {
        MarkForDelete();
        return;
    }
    SetAnimation(mBreakingAnimation);
    if (mDisplayable && mDisplayable->GetAnimationState())
        mDisplayable->GetAnimationState()->loop = false;
}

void CObstacle::Update(float step)
{
    if (!mBreaking || !mBreakingAnimation)
        return;
    // The comparison is strict: with a length of 0.5 and steps of 0.25, the sums 0.25 and 0.5 keep
    // the obstacle, and 0.75 removes it.
    mBreakingTime += step;
    if (mBreakingTime > mBreakingAnimation->TotalLength())
        MarkForDelete();
}

void CObstacle::HandleCollisionWithPlayer(CPlayer* player)
{
    // The genre is tested only until a handler exists; later touches reuse that handler.
    if (!mChestHandler) {
        if (!IsChest())
            return;
        mChestHandler = new CChestOptionHandler(this);
    }
    CInGameOptionChooser* chooser = CInGameOptionChooser::ForPlayer(player);
    if (!chooser)
        return;
    chooser->SetTitle(kChestTitle);
    chooser->SetOption(kChestOption);
    chooser->SetOptionHandler(mChestHandler.Get());
    chooser->Show();
}

void CObstacle::ScaleSprites(float scale)
{
    if (mDisplayable)
        mDisplayable->SetScale(scale);
    if (mShadow)
        mShadow->SetScale(scale);
}
