/*
 * Bends the move of each flock member by what its neighbours do. Update refreshes a flock's centre
 * and lets the chase scheme steer the flock as a block of its own, whose mTarget Chase reads as
 * the common prey. UpdateAI serves single members: it runs the same chase scheme for the member,
 * then Chase or Idle adds the rule shifts to a copy of mMoveTarget and hands it back through
 * MoveTo. No rule reads what another has added. mNeighbours and mObstacles are scratch lists,
 * filled anew for each member.
 */
#include "Logic/AI/CBoidChaserScheme.h"

#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAI.h"
#include "Logic/CActor.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Stats/EAspect.h"
#include "Map/CMapManager.h"
#include "Rendering/CPrimitivesDrawer.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/Assert.h"

#include <algorithm>
#include <cmath>

namespace {

const float kBoidPi = 3.14159265358979f;
// Neighbours heading apart by more than this are left out.
const float kHeadingSpread = 2.3561945f;
// Times the actor's circle radius, this is the rest distance of Rule3_KeepSafeDistance.
const float kSafeDistanceFactor = 2.5f;
const float kObstacleReach = 2.5f;

float BoidLength(const sf::Vector2f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Heading(const sf::Vector2f& x)
{
    // The quotient gives opposite vectors the same value: (1, 1) and (-1, -1) both yield pi / 4.
    if (x.x != 0.0f)
        return std::atan(x.y / x.x);
    // A vector of length zero ends here too, with 3 * pi / 2.
    return x.y > 0.0f ? kBoidPi / 2.0f : 3.0f * kBoidPi / 2.0f;
}

// Adds weight * (L - rest) * u for the offset d from the actor to another object.
void PullTowards(sf::Vector2f& p, const sf::Vector2f& d, float weight, float rest)
{
    const float length = BoidLength(d);
    // An object on the same spot has no direction, and d / length would divide by zero.
    if (length == 0.0f)
        return;
    // Pulls beyond the rest length and pushes within it: with weight 0.2 and rest 3, d = (4, 0)
    // adds (0.2, 0) and d = (1, 0) adds (-0.4, 0).
    p += weight * (length - rest) * (d / length);
}

}  // namespace

CBoidChaserScheme::CBoidChaserScheme()
{
    mFlocks.push_back(&mSchemeFlock);
    std::push_heap(mFlocks.begin(), mFlocks.end(), CActorFlockComparison());
}

void CBoidChaserScheme::Init(CAISchemeManager& manager)
{
    // Both may be null later on: without a chase scheme UpdateAI leaves the members alone, without
    // an idle scheme only the rules shift an idle member's old target.
    mChaseScheme = manager.GetScheme(L"melee-chaser");
    mIdleScheme = manager.GetScheme(L"idle-movement");
}

void CBoidChaserScheme::RegisterAI(Memory::CSafePtr<CActorAI> ai)
{
    if (!ai)
        return;
    // Given the scheme again, an AI is still one member.
    if (std::find(mMembers.begin(), mMembers.end(), static_cast<CActorAI*>(ai)) == mMembers.end())
        mMembers.push_back(ai);
    // AddActor makes its own check for duplicates: an AI that left the scheme and returns is new
    // to mMembers but may still hold its place in the flock.
    mSchemeFlock.AddActor(ai);
}

void CBoidChaserScheme::UnregisterAI(Memory::CSafePtr<CActorAI> ai)
{
    // It stays in the flock, a neighbour of the others, until it is destroyed.
    for (size_t i = 0; i < mMembers.size(); ++i)
        if (mMembers[i] == ai) {
            mMembers[i] = mMembers.back();
            mMembers.pop_back();
            return;
        }
}

void CBoidChaserScheme::Update(float dt)
{
    const std::vector<CActorFlock*> flocks = mFlocks;
    for (CActorFlock* flock : flocks)
        UpdateFlock(dt, flock);
    mMembers.erase(std::remove_if(mMembers.begin(), mMembers.end(),
                                  [](const Memory::CSafePtr<CActorAI>& ai) { return !ai; }),
                   mMembers.end());
}

void CBoidChaserScheme::UpdateFlock(float dt, CActorFlock* flock)
{
    // The centre has to be fresh first, since the chase scheme asks the flock for its position and
    // gets mCenter.
    flock->Update(dt);
    if (mChaseScheme)
        mChaseScheme->UpdateAI(flock, dt);
}

void CBoidChaserScheme::UpdateAI(CActorAIData* ai, float dt)
{
    QM_ASSERT(ai != nullptr, "src/Logic/AI/CBoidChaserScheme");
    CActor* actor = ai->GetActor();
    if (!actor || !mChaseScheme)
        return;
    // Cleared so that a move from an earlier step does not count. MoveTo sets it, and so does
    // SetMovementScheme on a change of scheme, so it tells that a move was given in this step, not
    // that there is prey.
    ai->mNewMoveTarget = false;
    mChaseScheme->UpdateAI(ai, dt);
    if (ai->mNewMoveTarget)
        Chase(ai, actor, dt);
    else
        Idle(ai, actor, dt);
}

void CBoidChaserScheme::Chase(CActorAIData* ai, CActor* actor, float dt)
{
    const sf::Vector2f p = actor->GetPosition();
    // Close to the prey the chase move stands as it is.
    CActor* prey = ai->mFlock ? static_cast<CActor*>(ai->mFlock->mTarget) : nullptr;
    // This is the flock's prey, which need not be the member's own mTarget.
    if (prey && BoidLength(prey->GetPosition() - p) < 1.0f) {
        DebugLine("red-line", ai, p, dt);
        return;
    }
    CollectNeighbours(ai, mNeighbours);
    if (!mNeighbours.empty()) {
        const float radius = actor->GetCircleRadius();
        // The sum is built in a copy because Rule0 still needs the unbent ai->mMoveTarget.
        sf::Vector2f target = ai->mMoveTarget;
        Rule0_EatThePlayer(ai, target, 0.4f);
        Rule1_MoveLikeOthers(ai, target, mNeighbours, 0.2f);
        Rule2_BeInCenter(ai, target, mNeighbours, 0.2f);
        Rule3_KeepSafeDistance(ai, target, mNeighbours, 0.2f, kSafeDistanceFactor * radius);
        Rule4_AvoidObstacles(ai, target, 0.2f, kObstacleReach);
        ai->MoveTo(target, radius);
    }
    DebugLine("blue-line", ai, p, dt);
}

void CBoidChaserScheme::Idle(CActorAIData* ai, CActor* actor, float dt)
{
    const sf::Vector2f p = actor->GetPosition();
    CollectNeighbours(ai, mNeighbours);
    if (mIdleScheme)
        mIdleScheme->UpdateAI(ai, dt);
    if (!mNeighbours.empty()) {
        const float radius = actor->GetCircleRadius();
        // If the idle scheme set no new point, this is the target already bent in an earlier step,
        // so the shifts add up from step to step.
        sf::Vector2f target = ai->mMoveTarget;
        Rule1_MoveLikeOthers(ai, target, mNeighbours, 0.2f);
        Rule2_BeInCenter(ai, target, mNeighbours, 0.2f);
        Rule3_KeepSafeDistance(ai, target, mNeighbours, 0.2f, kSafeDistanceFactor * radius);
        ai->MoveTo(target, radius);
    }
    DebugLine(nullptr, ai, p, dt);
}

void CBoidChaserScheme::DebugLine(const char* cls, const CActorAIData* ai, sf::Vector2f from, float dt) const
{
    if (!mDebug)
        return;
    CPrimitivesDrawer* drawer = CPrimitivesDrawer::GetSingleton();
    if (cls)
        drawer->DrawLine(drawer->GetClass(cls), from, ai->mMoveTarget, dt * 0.5f);
    else
        drawer->DrawLine(from, ai->mMoveTarget, dt * 0.5f);
}

bool CBoidChaserScheme::SameHeading(const sf::Vector2f& own, const sf::Vector2f& other)
{
    // Two standing actors yield 3 * pi / 2 on both sides, a difference of 0, and count as
    // neighbours.
    return std::fabs(Heading(own) - Heading(own - other)) < kHeadingSpread;
}

void CBoidChaserScheme::CollectNeighbours(const CActorAIData* ai, std::vector<CActor*>& out)
{
    out.clear();
    CActor* actor = ai->GetActor();
    if (!actor || !ai->mFlock)
        return;
    // A base aRadius of 1.5 gives a reach of 3, tested below as 9 against the squared distance to
    // save the root.
    const float reach = 2.0f * actor->GetStats()->GetBaseAspects()[aRadius];
    for (CActorAI* member : ai->mFlock->mMembers) {
        CActor* other = member ? member->GetActor() : nullptr;
        if (!other || other == actor || other->IsDead())
            continue;
        const sf::Vector2f d = other->GetPosition() - actor->GetPosition();
        if (d.x * d.x + d.y * d.y > reach * reach)
            continue;
        if (SameHeading(actor->GetVelocity(), other->GetVelocity()))
            out.push_back(other);
    }
}

// The rules take an ai with an actor for granted; UpdateAI has tested that. This one shifts p in
// the direction from the move target back to the actor: weight 0.4 and a current aSpeed of 2 make
// 0.8 units.
void CBoidChaserScheme::Rule0_EatThePlayer(const CActorAIData* ai, sf::Vector2f& p, float weight)
{
    CActor* actor = ai->GetActor();
    const sf::Vector2f back = actor->GetPosition() - ai->mMoveTarget;
    const float length = BoidLength(back);
    if (length == 0.0f)
        return;
    p += weight * actor->GetStats()->GetCurrAspects()[aSpeed] * (back / length);
}

void CBoidChaserScheme::Rule1_MoveLikeOthers(const CActorAIData* ai, sf::Vector2f& p,
                                             const std::vector<CActor*>& others, float weight)
{
    if (others.empty())
        return;
    sf::Vector2f mean;
    for (CActor* other : others)
        mean += other->GetVelocity();
    mean /= static_cast<float>(others.size());
    // A velocity difference is added to a point: mean (3, 0) against own (1, 0) at weight 0.2
    // shifts p by (0.4, 0).
    p += weight * (mean - ai->GetActor()->GetVelocity());
}

void CBoidChaserScheme::Rule2_BeInCenter(const CActorAIData* ai, sf::Vector2f& p, const std::vector<CActor*>& others,
                                         float weight)
{
    if (others.empty())
        return;
    const sf::Vector2f at = ai->GetActor()->GetPosition();
    float mean = 0.0f;
    for (CActor* other : others)
        mean += BoidLength(other->GetPosition() - at);
    mean /= static_cast<float>(others.size());
    // With the mean distance as rest length, farther neighbours pull and nearer ones push: at 2
    // and 4 units the mean is 3, and weight 0.2 gives a push and a pull of 0.2. A single neighbour
    // is at the mean itself and has no effect.
    for (CActor* other : others)
        PullTowards(p, other->GetPosition() - at, weight, mean);
}

// Neighbours beyond safe pull as well. With a circle radius of 0.4 safe is 1, so one at 0.5 units
// pushes p away by 0.2 * 0.5 = 0.1.
void CBoidChaserScheme::Rule3_KeepSafeDistance(const CActorAIData* ai, sf::Vector2f& p,
                                               const std::vector<CActor*>& others, float weight, float safe)
{
    const sf::Vector2f at = ai->GetActor()->GetPosition();
    for (CActor* other : others)
        PullTowards(p, other->GetPosition() - at, weight, safe);
}

void CBoidChaserScheme::Rule4_AvoidObstacles(const CActorAIData* ai, sf::Vector2f& p, float weight, float reach)
{
    CActor* actor = ai->GetActor();
    const sf::Vector2f at = actor->GetPosition();
    const float radius = actor->GetCircleRadius();
    mObstacles.clear();
    Map::CMapManager::GetSingleton()->GetSceneManager()->GetPhysicalsInRadius(at, reach * radius,
                                                                              PHYSICAL_PATHBLOCKER, mObstacles);
    for (CPhysical* obstacle : mObstacles) {
        if (obstacle == actor)
            continue;
        const sf::Vector2f d = obstacle->GetPosition() - at;
        // Obstacles in the inner half of the search circle weigh half as much again: with weight
        // 0.2, reach 2.5 and radius 1, one nearer than 1.25 counts with 0.3.
        const float f = BoidLength(d) < 0.5f * reach * radius ? weight * 1.5f : weight;
        PullTowards(p, d, f, reach);
    }
}
