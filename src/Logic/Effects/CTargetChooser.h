// Picks the objects around a chooser that an effect should reach or a homing
// bullet should chase: the nearest of some categories within a range and an
// angle of the chooser's facing, living or dead, up to a count; can aim at
// ground points for the missing ones. Owned by its retarget effect or emitter.
#pragma once

#include "Logic/Effects/CComputedValue.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Utils/Memory/RefCntPtr.h"

#include <SFML/System/Vector2.hpp>
#include <rapidxml/rapidxml.hpp>
#include <vector>

class CXml;
class CPhysical;
class CEffectSource;

class CTargetChooser
{
public:
    CTargetChooser();

    // Reads the children of the chooser element.
    void Load(CXml& xml, rapidxml::xml_node<char>* node);

    // Keeps the candidates that pass, nearest first, cut to the count.
    void ChooseFromList(CPhysical* chooser, const std::vector<CPhysical*>& candidates,
                        std::vector<CPhysical*>& chosen, CPhysical* excluded, ExecutionContextPtr context);
    // Queries the current map around the chooser, never choosing the chooser.
    void ChooseMultiple(CPhysical* chooser, std::vector<CPhysical*>& chosen, ExecutionContextPtr context);
    // The nearest chosen object, or null.
    CPhysical* Choose(CPhysical* chooser, ExecutionContextPtr context);
    // A ground point ahead of the chooser, 0.85 to 1.25 times the range away.
    sf::Vector2f ChoosePos(CPhysical* chooser, ExecutionContextPtr context, bool& found);
    // Applies the effect node to each chosen target, and performs it at ground
    // points for the missing ones when aiming at the ground. -1 applies nothing.
    void Perform(CPhysical* chooser, int effect, Memory::RefCntPtr<CEffectSource> source,
                 ExecutionContextPtr context);

    // Degrees between the chooser's facing and the direction to the point, 0 to 180.
    static float AngleOff(CPhysical* chooser, const sf::Vector2f& point);

    const CComputedValue& GetRange() const { return mRange; }
    int GetFilter() const { return mFilter; }
    const CComputedValue& GetAngle() const { return mAngle; }
    int GetAimAtGround() const { return mAimAtGround; }
    const CComputedValue& GetCount() const { return mCount; }
    int GetDeadBodies() const { return mDeadBodies; }

private:
    void Query(CPhysical* chooser, std::vector<CPhysical*>& out, ExecutionContextPtr context);

    CComputedValue mRange;
    int mFilter;
    CComputedValue mAngle;
    int mAimAtGround;
    CComputedValue mCount;
    int mDeadBodies;
    std::vector<CPhysical*> mCandidates;
};
