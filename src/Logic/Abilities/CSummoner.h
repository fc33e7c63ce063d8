// The summoner of a "summon" effect: makes a group of actors from its template
// on free places of a small grid around the target, widening ring by ring, and
// records them with the target so its next group replaces this one. Owned by
// the effect manager, read from its element after the effect is compiled.
#pragma once

#include "Logic/Effects/CComputedValue.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/IDefferedLoadable.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/System/Vector2.hpp>
#include <vector>

class CActor;
class CActorTemplate;
class CEffectManager;
class CPhysical;

class CSummoner : public IDefferedLoadable
{
public:
    CSummoner();
    ~CSummoner() override = default;

    // Reads the children of the node; a null node stands for the root.
    void Load(CXml& xml, rapidxml::xml_node<char>* node) override;
    // The number of actors made around the target.
    int Summon(CPhysical* target, ExecutionContextPtr context);
    // One actor of the template at the position; null without a template.
    Memory::CSafePtr<CActor> CreateSummoned(sf::Vector2<float> position);

    CActorTemplate* GetTemplate() const { return mTemplate; }

    // Lets the effect manager make summoners for "summoner" elements and run
    // them for "summon" effects.
    static void RegisterWith(CEffectManager& effects);

private:
    float CellSize() const;

    CActorTemplate* mTemplate;
    CComputedValue mMinRadius;
    CComputedValue mCount;
    CComputedValue mTtl;
};
