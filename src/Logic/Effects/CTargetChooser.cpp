/*
 * Finds the objects around a chooser that an effect should reach, and applies the effect to them.
 * A scene query by range and filter gives the candidates; ChooseFromList() drops those that fail
 * the dead-or-living and angle tests, sorts the rest by distance and cuts them to the count.
 * Perform() runs this selection, puts the chooser at the head of the source chain, applies the
 * effect to each target and may fill a shortfall with ground points. Range, angle and count are
 * computed values, evaluated anew with the context at each use.
 */
#include "Logic/Effects/CTargetChooser.h"

#include "Logic/CPhysical.h"
#include "Logic/Effects/CComputedValueFactory.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CFocusObject.h"
#include "Logic/PhysicalCategories.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CRand.h"
#include "Utils/CXml.h"
#include "Utils/Directions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The angle test's own constant, kept so the 45-degree edge falls where the data expects.
const float kChooserPi = 3.1415f;

sf::Vector2f Normalised(const sf::Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector stays zero, which avoids a division by zero.
    return length > 0.0f ? v / length : sf::Vector2f(0.0f, 0.0f);
}

float DistanceSquared(const sf::Vector2f& a, const sf::Vector2f& b)
{
    const sf::Vector2f d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

CTargetChooser::CTargetChooser()
    : mRange(0.0f, 0, 0.0f, 0.0f),
      mFilter(0),
      mAngle(0.0f, 0, 0.0f, 0.0f),
      mAimAtGround(0),
      mCount(1.0f, 0, 0.0f, 0.0f),
      mDeadBodies(0)
{
}

void CTargetChooser::Load(CXml& xml, rapidxml::xml_node<char>* node)
{
    // <filter value="hostiles,npc"/>: what may be chosen; nothing when absent.
    rapidxml::xml_node<char>* filter = xml.GetChild(node, "filter");
    mFilter = ParsePhysicalFilter(xml.GetString(filter, "value"), xml.Where(filter));
    // <range/>, <angle/>, <count/>: computed values; absent ones keep 0, 0 and 1.
    if (rapidxml::xml_node<char>* range = xml.GetChild(node, "range"))
        mRange = CComputedValueFactory::Parse(xml, range, 0.0f);
    if (rapidxml::xml_node<char>* angle = xml.GetChild(node, "angle"))
        mAngle = CComputedValueFactory::Parse(xml, angle, 0.0f);
    if (rapidxml::xml_node<char>* count = xml.GetChild(node, "count"))
        mCount = CComputedValueFactory::Parse(xml, count, 0.0f);
    // <aim-at-ground value/>: ground points make up for missing targets.
    if (rapidxml::xml_node<char>* ground = xml.GetChild(node, "aim-at-ground"))
        mAimAtGround = xml.GetInt(ground, "value", 0);
    // <dead-bodies value/>: choose the dead instead of the living.
    if (rapidxml::xml_node<char>* dead = xml.GetChild(node, "dead-bodies"))
        mDeadBodies = xml.GetInt(dead, "value", 0);
}

// A point exactly on the chooser has no direction: its dot product is 0, so it counts as about 90
// degrees off.
float CTargetChooser::AngleOff(CPhysical* chooser, const sf::Vector2f& point)
{
    const sf::Vector2f d = Normalised(point - chooser->GetPosition());
    const sf::Vector2f f = Normalised(RotationToVector(static_cast<float>(chooser->GetRotation())));
    // Rounding can push the product of two unit vectors slightly past 1, where acos gives NaN;
    // hence the clamp.
    const float dot = std::max(-1.0f, std::min(1.0f, d.x * f.x + d.y * f.y));
    // With this shortened pi a true 45 degrees comes out near 45.001, just over a limit of 45.
    return std::acos(dot) * 180.0f / kChooserPi;
}

void CTargetChooser::ChooseFromList(CPhysical* chooser, const std::vector<CPhysical*>& candidates,
                                    std::vector<CPhysical*>& chosen, CPhysical* excluded,
                                    ExecutionContextPtr context)
{
    // The output is cleared first, so it must not be the same vector as the candidates.
    chosen.clear();
    for (CPhysical* candidate : candidates) {
        if (candidate == excluded)
            continue;
        // Wants exactly one state: with mDeadBodies set the living are dropped, otherwise the
        // dead.
        if (candidate->IsDead() != (mDeadBodies != 0))
            continue;
        // The limit applies to each side of the facing, so 45 covers a cone of 90 degrees.
        // ChoosePos() instead treats the same value as the full width.
        if (AngleOff(chooser, candidate->GetPosition()) > mAngle.Evaluate(context))
            continue;
        chosen.push_back(candidate);
    }
    const sf::Vector2f centre = chooser->GetPosition();
    // Squared distances order the same way as distances and save the roots.
    std::sort(chosen.begin(), chosen.end(), [&centre](CPhysical* a, CPhysical* b) {
        return DistanceSquared(a->GetPosition(), centre) < DistanceSquared(b->GetPosition(), centre);
    });
    // A negative count, taken unsigned, keeps the whole list.
    const unsigned int count = static_cast<unsigned int>(static_cast<int>(mCount.Evaluate(context)));
    // The fraction is cut off, so 2.9 keeps two and 0.5 keeps none. A count of -1 turns into
    // 4294967295, which the list doesn't reach. The test also keeps resize() from padding a short
    // list with nulls.
    if (chosen.size() >= count)
        chosen.resize(count);
}

void CTargetChooser::Query(CPhysical* chooser, std::vector<CPhysical*>& out, ExecutionContextPtr context)
{
    out.clear();
    // Without a scene the result stays empty, which callers see as no targets.
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    if (scene)
        scene->GetPhysicalsInRadius(chooser->GetPosition(), mRange.Evaluate(context), mFilter, out);
}

void CTargetChooser::ChooseMultiple(CPhysical* chooser, std::vector<CPhysical*>& chosen,
                                    ExecutionContextPtr context)
{
    chosen.clear();
    if (!chooser)
        return;
    // mCandidates is scratch space, refilled on each call; nothing may rely on it afterwards.
    Query(chooser, mCandidates, context);
    ChooseFromList(chooser, mCandidates, chosen, chooser, context);
}

CPhysical* CTargetChooser::Choose(CPhysical* chooser, ExecutionContextPtr context)
{
    std::vector<CPhysical*> chosen;
    ChooseMultiple(chooser, chosen, context);
    // The list is already cut to the count, so a count of 0 gives null even with objects in range.
    return chosen.empty() ? nullptr : chosen.front();
}

sf::Vector2f CTargetChooser::ChoosePos(CPhysical* chooser, ExecutionContextPtr context, bool& found)
{
    found = false;
    if (!chooser)
        return sf::Vector2f(0.0f, 0.0f);
    const float r = CRand::GetSingleton()->Rndf(0.5f);
    fprintf(stderr, "rnd = %f", r);
    found = true;
    const float w = mAngle.Evaluate(context);
    // Facing 350 with w = 40 and r = 1 gives 350 + 40 - 20 = 370, wrapped below to 10. A single
    // correction is enough only while the sum lies between -360 and 719.
    int a = static_cast<int>(static_cast<float>(chooser->GetRotation()) + r * w - w * 0.5f);
    if (a >= 360)
        a -= 360;
    if (a < 0)
        a += 360;
    const double range = mRange.Evaluate(context);
    // A range of 100 with r = 0.5 gives 85 + 20 = 105. The same r sets angle and distance, so
    // points at one edge of the cone are nearer than those at the other.
    const float distance = static_cast<float>(0.85 * range + 0.4 * range * r);
    fprintf(stderr, "dist = %f\n", distance);
    return chooser->GetPosition() + distance * RotationToVector(static_cast<float>(a));
}

void CTargetChooser::Perform(CPhysical* chooser, int effect, Memory::RefCntPtr<CEffectSource> source,
                             ExecutionContextPtr context)
{
    std::vector<CPhysical*> targets;
    ChooseMultiple(chooser, targets, context);
    if (chooser && source) {
        // The chooser acts for the given source from here on.
        Memory::RefCntPtr<CEffectSource> acting(new CEffectSource());
        // Stored as skPhysical, not skActor, so DeterminePhysicalSource() passes over the chooser
        // and still finds the actor behind the given source, while a knockback pushes away from
        // the chooser.
        acting->mPrimary.SetPhysical(CEffectSource::skPhysical, chooser);
        acting->mSecondary.SetNext(source);
        source = acting;
    }
    // A separate evaluation from the one that cut the list. A negative count makes the shortfall
    // negative, so no ground points follow.
    const int wanted = static_cast<int>(mCount.Evaluate(context));
    if (effect == -1)
        return;
    for (CPhysical* target : targets)
        CEffectManager::GetSingleton()->Apply(target, effect, std::numeric_limits<float>::quiet_NaN(), source,
                                              context, Memory::RefCntPtr<CFocusObject>());
    if (mAimAtGround <= 0)
        return;
    // With 5 wanted and 2 targets found, three ground points are used.
    for (int missing = wanted - static_cast<int>(targets.size()); missing > 0; --missing) {
        bool found = false;
        const sf::Vector2f point = ChoosePos(chooser, context, found);
        // A null chooser leaves found false, so nothing is performed.
        if (found)
            CEffectManager::GetSingleton()->PerformAt(point, effect, source, context,
                                                      Memory::RefCntPtr<CFocusObject>());
    }
}
