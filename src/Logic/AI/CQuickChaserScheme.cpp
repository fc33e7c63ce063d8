/*
 * Picks one of three ways to move for each step: straight at a near target, along a path field, or
 * idling when no field leads on. The fields are static and shared by all objects of the class; the
 * constructor fills those that are missing, and UpdateAI only reads way points from them. Init has
 * to find both helper schemes before the first UpdateAI, which calls them without a null test.
 */
#include "Logic/AI/CQuickChaserScheme.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAIData.h"
#include "Logic/AI/CShortestPaths.h"
#include "Logic/CActor.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/Assert.h"

#include <cmath>

std::unique_ptr<CShortestPaths> CQuickChaserScheme::mNarrowPathsToPlayer0;
std::unique_ptr<CShortestPaths> CQuickChaserScheme::mWidePathsToPlayer0;
std::unique_ptr<CShortestPaths> CQuickChaserScheme::mNarrowPathsToPlayer1;
std::unique_ptr<CShortestPaths> CQuickChaserScheme::mWidePathsToPlayer1;

namespace {

const float kStraightChase = 3.0f;
const float kFieldReach = 10.0f;

void MakeField(std::unique_ptr<CShortestPaths>& field, const wchar_t* target, float clearance)
{
    // A second scheme object finds the fields made and leaves them as they are, so the work is
    // done once.
    if (field)
        return;
    field = std::make_unique<CShortestPaths>();
    field->Initialize(target, kFieldReach, clearance);
    field->Update();
}

}  // namespace

CQuickChaserScheme::CQuickChaserScheme()
{
    MakeField(mNarrowPathsToPlayer0, L"player0", 0.99f);
    MakeField(mWidePathsToPlayer0, L"player0", 1.99f);
    MakeField(mNarrowPathsToPlayer1, L"player1", 0.99f);
    MakeField(mWidePathsToPlayer1, L"player1", 1.99f);
}

void CQuickChaserScheme::DropPathFields()
{
    // Until another scheme object is constructed the pointers stay null, and UpdateAI then idles
    // instead of following a path.
    for (std::unique_ptr<CShortestPaths>* field :
         {&mNarrowPathsToPlayer0, &mWidePathsToPlayer0, &mNarrowPathsToPlayer1, &mWidePathsToPlayer1})
        field->reset();
}

void CQuickChaserScheme::Init(CAISchemeManager& manager)
{
    mIdleMovement = manager.GetScheme(L"idle-movement");
    mStupidChaser = manager.GetScheme(L"stupidchaser");
}

void CQuickChaserScheme::UpdateAI(CActorAIData* ai, float dt)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CQuickChaserScheme");
    CActor* target = ai->mTarget;
    if (target) {
        const sf::Vector2f offset = target->GetPosition() - ai->GetPosition();
        // Within 3 units the path field is not asked at all, whoever the target is.
        if (std::sqrt(offset.x * offset.x + offset.y * offset.y) < kStraightChase) {
            mStupidChaser->UpdateAI(ai, dt);
            return;
        }
    }
    CActor* actor = ai->GetActor();
    // A block without actor, such as a flock's, takes the narrow field.
    const bool wide = actor && actor->GetCircleRadius() >= 0.5f;
    CPlayerManager* players = CPlayerManager::GetSingleton();
    CShortestPaths* field = nullptr;
    // The test of target comes first so that no target is not taken for a player number that is
    // not there. A target that is neither of the two players leaves field null.
    if (target && target == players->GetPlayerByNumber(0))
        field = (wide ? mWidePathsToPlayer0 : mNarrowPathsToPlayer0).get();
    else if (target && target == players->GetPlayerByNumber(1))
        field = (wide ? mWidePathsToPlayer1 : mNarrowPathsToPlayer1).get();
    sf::Vector2f waypoint;
    if (!field || !field->GetNextWayPoint(ai, &waypoint, false)) {
        // Run directly, without SetMovementScheme, so falling back to idling for a step neither
        // stops the actor nor changes the recorded scheme.
        mIdleMovement->UpdateAI(ai, dt);
        return;
    }
    ai->MoveTo(waypoint, actor ? -actor->GetCircleRadius() : 0.0f);
}
