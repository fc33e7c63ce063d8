/*
 * Keeps a list of AIs and, at each Update, drops the entries that became null and works out centre
 * and radius from the rest. AddActor points a member's mFlock here and the destructor clears it
 * again. The inherited data block has no AI, so GetPosition answers with mCenter, which is as old
 * as the last RecalculateParams.
 */
#include "Logic/AI/CActorFlock.h"

#include "Logic/AI/CActorAI.h"
#include "Logic/CActor.h"

#include <cmath>

CActorFlock::CActorFlock() : CActorAIData(nullptr)
{
    mFlock = this;
}

CActorFlock::~CActorFlock()
{
    // A living member must not keep a pointer to a flock that is gone.
    for (CActorAI* ai : mMembers)
        if (ai)
            ai->GetData()->mFlock = nullptr;
    mMembers.clear();
}

void CActorFlock::AddActor(Memory::CSafePtr<CActorAI> ai)
{
    if (!ai || HasActor(ai))
        return;
    mMembers.push_back(ai);
    ai->GetData()->mFlock = this;
}

void CActorFlock::RemoveActor(size_t index)
{
    if (index >= mMembers.size())
        return;
    mMembers[index] = mMembers.back();
    mMembers.pop_back();
}

bool CActorFlock::HasActor(const CActorAI* ai) const
{
    for (CActorAI* member : mMembers)
        if (member == ai)
            return true;
    return false;
}

void CActorFlock::Update(float dt)
{
    mTime += dt;
    // After a removal i stays, because the former last member now sits in that slot and has to be
    // tested too.
    for (size_t i = 0; i < mMembers.size();) {
        if (mMembers[i])
            ++i;
        else
            RemoveActor(i);
    }
    RecalculateParams();
}

void CActorFlock::RecalculateParams()
{
    std::vector<sf::Vector2f> positions;
    for (CActorAI* ai : mMembers)
        if (ai && ai->GetActor())
            positions.push_back(ai->GetActor()->GetPosition());
    // The mean of nothing: a fixed point, never chased by a member.
    if (positions.empty()) {
        mCenter = sf::Vector2f(0.0f, 0.0f);
        mRadius = 0.0f;
        return;
    }
    const float count = static_cast<float>(positions.size());
    sf::Vector2f sum;
    for (const sf::Vector2f& p : positions)
        sum += p;
    mCenter = sum / count;
    float distances = 0.0f;
    for (const sf::Vector2f& p : positions) {
        const sf::Vector2f d = p - mCenter;
        distances += std::sqrt(d.x * d.x + d.y * d.y);
    }
    // Half the mean distance to the centre: members at (0, 0) and (4, 0) have the centre (2, 0),
    // distances of 4 in sum and a radius of 4 / (2 * 2) = 1.
    mRadius = distances / (2.0f * count);
}
