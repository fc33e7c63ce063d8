// The monsters of one flock and their common centre. The flock is itself a
// data block without owner whose position is that centre, so a chase scheme
// can steer the whole flock like one monster. Owned by its scheme.
#pragma once

#include "Logic/AI/CActorAIData.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <vector>

class CActorAI;

class CActorFlock : public CActorAIData
{
public:
    CActorFlock();
    ~CActorFlock();

    // An AI that is in the flock already stays there once.
    void AddActor(Memory::CSafePtr<CActorAI> ai);
    // The last member takes the freed slot.
    void RemoveActor(size_t index);
    bool HasActor(const CActorAI* ai) const;
    void Update(float dt);
    void RecalculateParams();

    std::vector<Memory::CSafePtr<CActorAI>> mMembers;
    sf::Vector2f mCenter;
    float mRadius = 0.0f;
    float mTime = 0.0f;
};
