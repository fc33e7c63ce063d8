// Base of the templates that make actors (monsters, lairs, NPCs, players).
// So far only its list of animation sets, which it owns: actors start with
// the first and switch to the second below half health. Filling actors from
// the file comes with the template subsystem.
#pragma once

#include "Logic/Factory/CPhysicalTemplate.h"

#include <vector>

class CAnimSet;

class CActorTemplate : public CPhysicalTemplate
{
public:
    CActorTemplate() = default;
    ~CActorTemplate() override;
    CActorTemplate(const CActorTemplate&) = delete;
    CActorTemplate& operator=(const CActorTemplate&) = delete;

    // Takes ownership.
    void AddAnimSet(CAnimSet* set) { mAnimSets.push_back(set); }
    const std::vector<CAnimSet*>& GetAnimSets() const { return mAnimSets; }

private:
    std::vector<CAnimSet*> mAnimSets;
};
