/*
 * Finds overlapping pairs in the quad tree and settles each one. Every candidate goes through Test
 * to CheckCollision, which orders the two by category, measures the overlap, lets LogicalResponse
 * run the game's reaction and, if that allows it, has PhysicalResponse move them apart. Moving
 * objects meet each other in a first sweep over all nodes; static objects and the bounds follow in
 * a second, so the corrections by walls and map edges come after the pushes between movers.
 * Positions change during the pass, and later tests see the new ones.
 */
#include "Logic/Collisions.h"

#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/CDetector.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Map/CMapManager.h"
#include "Rendering/CCamera.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CSceneNode.h"
#include "Utils/Maths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Collisions {

namespace {

typedef CQuadTreeSceneManager::Nodes Nodes;
typedef CQuadTreeSceneNode::Entries Entries;

// A camera that does not exist yet trails nobody.
bool CameraPlayersView(Rect<float>& view)
{
    // On false the view is left unfilled, so callers may read it only after true.
    if (!CCamera::Exists() || CCamera::GetSingleton()->GetCameraTask() != CCamera::TASK_TRAIL_PLAYERS)
        return false;
    view = CCamera::GetSingleton()->GetViewRectInGame();
    return true;
}

// Never null: the setter puts the default back in place of a null source, so ApplyBounds calls it
// unchecked.
PlayersViewSource gPlayersView = CameraPlayersView;

bool Is(CPhysical* physical, int mask)
{
    return (physical->GetCategory() & mask) != 0;
}

// Only a real actor can be dying; another object of an actor category is not.
bool IsDying(CPhysical* physical)
{
    CActor* actor = dynamic_cast<CActor*>(physical);
    return actor && actor->GetActorState() == CActor::asDying;
}

// An object of the door category that is no real CDoor counts as closed.
bool LetsThrough(CPhysical* door)
{
    CDoor* real = dynamic_cast<CDoor*>(door);
    return real && real->LetThrough();
}

void BulletHits(CPhysical* bullet, CPhysical* other)
{
    if (CBullet* real = dynamic_cast<CBullet*>(bullet))
        real->HandleCollision(other);
}

// Gives the overlap as a vector from first into second, zero when the shapes do not meet. The four
// shape pairings come down to three helpers.
sf::Vector2f PushOf(CPhysical* first, CPhysical* second)
{
    const bool rect1 = first->GetCollisionShape() == CPhysical::SHAPE_RECT;
    const bool rect2 = second->GetCollisionShape() == CPhysical::SHAPE_RECT;
    if (!rect1 && !rect2)
        return Maths::SeparateCircles(first->GetPosition(), first->GetCircleRadius(), second->GetPosition(),
                                      second->GetCircleRadius());
    if (rect1 && !rect2)
        return Maths::SeparateRectCircle(first->GetPosition(), first->GetRectSize(), second->GetPosition(),
                                         second->GetOldPosition(), second->GetCircleRadius());
    // The helper wants the rectangle first, so the arguments are exchanged and the result negated
    // to keep the direction from first to second. The circle's old position goes along in both
    // mixed cases.
    if (!rect1)
        return -Maths::SeparateRectCircle(second->GetPosition(), second->GetRectSize(), first->GetPosition(),
                                          first->GetOldPosition(), first->GetCircleRadius());
    return Maths::SeparateRects(first->GetPosition(), first->GetRectSize(), second->GetPosition(),
                                second->GetRectSize());
}

sf::Vector2f HalfExtent(const CPhysical* p)
{
    if (p->GetCollisionShape() == CPhysical::SHAPE_RECT)
        return p->GetRectSize() * 0.5f;
    return sf::Vector2f(p->GetCircleRadius(), p->GetCircleRadius());
}

// Whether the boxes around the two shapes are apart, so no shape test can find
// an overlap; the cheap test that most pairs of a step end with.
bool ClearlyApart(const CPhysical* a, const CPhysical* b)
{
    // Two boxes overlap on an axis while the distance of their centres is at most the sum of their
    // half sizes. With halves 0.5 and 0.25 the reach is 0.75, so a distance of 0.8 on either axis
    // ends the test. Boxes that just touch go on to the exact one.
    const sf::Vector2f reach = HalfExtent(a) + HalfExtent(b);
    const sf::Vector2f d = a->GetPosition() - b->GetPosition();
    return std::fabs(d.x) > reach.x || std::fabs(d.y) > reach.y;
}

// Holds the whole box inside r, not just the centre. With r from 0 to 10 and a half width of 0.5,
// a centre at 0.2 moves to 0.5 and one at 9.8 to 9.5. The rectangle size is used for circles as
// well.
void ClampInto(CPhysical* physical, const Rect<float>& r)
{
    const sf::Vector2f half = physical->GetRectSize() * 0.5f;
    const sf::Vector2f& p = physical->GetPosition();
    const float x = r.left + half.x > p.x ? r.left + half.x : std::min(r.right - half.x, p.x);
    const float y = r.top + half.y > p.y ? r.top + half.y : std::min(r.bottom - half.y, p.y);
    physical->SetPosition(sf::Vector2f(x, y), false);
}

void ApplyBounds(CPhysical* physical, const Rect<float>& root)
{
    if (!physical)
        return;
    // Bullets are not held in: one whose centre leaves the map is told of a collision with null,
    // its sign for the map edge.
    if (Is(physical, PHYSICAL_BULLET)) {
        const sf::Vector2f& p = physical->GetPosition();
        if (p.x < root.left || p.x > root.right || p.y < root.top || p.y > root.bottom)
            BulletHits(physical, nullptr);
        return;
    }
    // Detectors may reach past the edge of the map.
    if (Is(physical, PHYSICAL_DETECTOR))
        return;
    // The map comes first and the camera's view second, so for players the view has the last word.
    ClampInto(physical, root);
    Rect<float> view;
    if (Is(physical, PHYSICAL_PLAYER) && gPlayersView(view))
        ClampInto(physical, view);
}

// One entry's object with its place and reach read once for a run of tests;
// read again after any test that may have moved it.
struct SProbe
{
    explicit SProbe(CSceneNode* entry) : physical(entry->GetPhysical()) { Refresh(); }
    void Refresh()
    {
        position = physical->GetPosition();
        half = HalfExtent(physical);
    }

    CPhysical* physical;
    sf::Vector2f position;
    sf::Vector2f half;
};

// Makes the box test with the probe's stored values, so the far pairs cost no full check. The
// refresh after a check is needed because the probe's object may have been pushed; with stale
// values the next tests would use its old place.
void Test(SProbe& a, CSceneNode* entry)
{
    CPhysical* b = entry->GetPhysical();
    const sf::Vector2f reach = a.half + HalfExtent(b);
    const sf::Vector2f d = a.position - b->GetPosition();
    if (std::fabs(d.x) > reach.x || std::fabs(d.y) > reach.y)
        return;
    CheckCollision(a.physical, b);
    a.Refresh();
}

// The probe against one list of every ancestor of the node, each from its last
// entry to its first; lists are read afresh after every test.
template <typename ListOf>
void AgainstAncestors(Nodes& nodes, int nodeId, SProbe& probe, ListOf list)
{
    // Climbs to the root, whose parent is negative. A handler may shorten a list during the walk,
    // hence the second size check: if testing entry 4 of 5 leaves only 3, index 3 is skipped and
    // the walk goes on at 2.
    for (int p = nodes[nodeId].GetParent(); p >= 0; p = nodes[p].GetParent())
        for (size_t k = list(nodes[p]).size(); k-- > 0;)
            if (k < list(nodes[p]).size())
                Test(probe, list(nodes[p])[k]);
}

Entries& MovingOf(CQuadTreeSceneNode& node)
{
    return node.GetMovingNodes();
}

Entries& StaticOf(CQuadTreeSceneNode& node)
{
    return node.GetStaticNodes();
}

// Within a node each entry meets only those before it, so a pair is tested once: three entries
// give (1,0), (2,1) and (2,0). Pairs across nodes are found from the deeper node, which looks up
// at its ancestors.
void MovingAgainstMoving(Nodes& nodes, int i)
{
    Entries& moving = nodes[i].GetMovingNodes();
    for (size_t j = 0; j < moving.size(); ++j) {
        SProbe probe(moving[j]);
        for (size_t k = j; k-- > 0;)
            Test(probe, moving[k]);
        AgainstAncestors(nodes, i, probe, MovingOf);
    }
}

void MovingAgainstStatic(Nodes& nodes, int i, const Rect<float>& root)
{
    Entries& moving = nodes[i].GetMovingNodes();
    Entries& statics = nodes[i].GetStaticNodes();
    for (size_t j = 0; j < moving.size(); ++j) {
        SProbe probe(moving[j]);
        for (size_t k = statics.size(); k-- > 0;)
            if (k < statics.size())
                Test(probe, statics[k]);
        AgainstAncestors(nodes, i, probe, StaticOf);
        // Bounds come after this object's static tests, since a push out of a wall could otherwise
        // leave it outside the map.
        ApplyBounds(moving[j]->GetPhysical(), root);
    }
}

// The counterpart of the ancestor walk above: a mover kept in a large node does not look down, so
// a static object in a child node has to look up to meet it.
void StaticAgainstAncestorsMoving(Nodes& nodes, int i)
{
    if (nodes[i].GetParent() < 0)
        return;
    Entries& statics = nodes[i].GetStaticNodes();
    for (size_t j = 0; j < statics.size(); ++j) {
        SProbe probe(statics[j]);
        AgainstAncestors(nodes, i, probe, MovingOf);
    }
}

}  // namespace

void SetPlayersViewSource(PlayersViewSource source)
{
    gPlayersView = source ? source : CameraPlayersView;
}

PlayersViewSource GetPlayersViewSource()
{
    return gPlayersView;
}

void CheckAllCollisions()
{
    Nodes& nodes = Map::CMapManager::GetSingleton()->GetSceneManager()->GetQuadTreeNodes();
    if (nodes.empty())
        return;
    // Handlers may ask for deletions; none happens before the pass is over.
    CPhysicalManager::CPassScope pass;
    // Taken once, so nodes added by handlers during the pass wait for the next step.
    const int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count; ++i)
        MovingAgainstMoving(nodes, i);
    // Node 0 is the root, and its rectangle serves as the edge of the map.
    const Rect<float> root = nodes[0].GetBoundingRect();
    for (int i = 0; i < count; ++i) {
        MovingAgainstStatic(nodes, i, root);
        StaticAgainstAncestorsMoving(nodes, i);
    }
}

// Can be called with the two in either order, and null is ignored. An overlap of exactly zero on
// both axes counts as no contact, so no reaction runs.
void CheckCollision(CPhysical* a, CPhysical* b)
{
    if (!a || !b || ClearlyApart(a, b))
        return;
    CPhysical* first = a;
    CPhysical* second = b;
    // The lower category goes first, and the reactions rely on it: they look for a player as first
    // and a door or loot as second, not the reverse. Equal categories keep their order.
    if (second->GetCategory() < first->GetCategory())
        std::swap(first, second);
    if (!NeedToCheckCollision(first, second))
        return;
    const sf::Vector2f push = PushOf(first, second);
    if (push.x == 0.0f && push.y == 0.0f)
        return;
    bool allow = true;
    LogicalResponse(first, second, allow);
    if (allow)
        PhysicalResponse(first, second, push);
}

bool NeedToCheckCollision(CPhysical* first, CPhysical* second)
{
    // With the first not moving there is nothing to react, so two static objects never do.
    if (!first || !second || !Is(first, PHYSICAL_MOVING))
        return false;
    if (Is(first, PHYSICAL_BULLET) && Is(second, PHYSICAL_BULLET | PHYSICAL_LOOT))
        return false;
    return !Is(second, PHYSICAL_HOOK);
}

// The first matching case decides, so the order of the cases matters. The flag starts as false,
// and a case that returns without setting it lets the two pass through each other.
void LogicalResponse(CPhysical* first, CPhysical* second, bool& allow)
{
    allow = false;
    // A dying actor neither blocks nor takes hits from anything that moves; these checks must
    // stand before the bullet cases.
    if (Is(first, PHYSICAL_ACTORS) && Is(second, PHYSICAL_MOVING) && IsDying(first))
        return;
    if (Is(second, PHYSICAL_ACTORS) && Is(first, PHYSICAL_MOVING) && IsDying(second))
        return;
    if (Is(first, PHYSICAL_DETECTOR)) {
        if (CDetector* detector = dynamic_cast<CDetector*>(first))
            detector->HandleCollision(second);
        return;
    }
    // Here the category order puts the actor first, so the arguments are exchanged for the
    // bullet's handler.
    if (Is(first, PHYSICAL_ACTORS) && Is(second, PHYSICAL_BULLET)) {
        BulletHits(second, first);
        return;
    }
    if (Is(first, PHYSICAL_MONSTER) && Is(second, PHYSICAL_LAIR | PHYSICAL_LOOT))
        return;
    if (Is(first, PHYSICAL_BULLET) && Is(second, PHYSICAL_LAIR | PHYSICAL_WALL)) {
        BulletHits(first, second);
        return;
    }
    // Must precede the general door case below, which would push a bullet back instead of letting
    // it hit.
    if (Is(first, PHYSICAL_BULLET) && Is(second, PHYSICAL_DOOR)) {
        if (!LetsThrough(second))
            BulletHits(first, second);
        return;
    }
    if (Is(first, PHYSICAL_PLAYER) && Is(second, PHYSICAL_OBSTACLE)) {
        CObstacle* obstacle = dynamic_cast<CObstacle*>(second);
        CPlayer* player = dynamic_cast<CPlayer*>(first);
        if (obstacle && player)
            obstacle->HandleCollisionWithPlayer(player);
        // The obstacle's handler does not replace the push; the player is still held out.
        allow = true;
        return;
    }
    if (Is(first, PHYSICAL_PLAYER) && Is(second, PHYSICAL_LOOT)) {
        CLoot* loot = dynamic_cast<CLoot*>(second);
        CPlayer* player = dynamic_cast<CPlayer*>(first);
        if (loot && player)
            loot->HandleCollision(player);
        return;
    }
    if (Is(first, PHYSICAL_MOVING) && Is(second, PHYSICAL_DOOR)) {
        allow = !LetsThrough(second);
        return;
    }
    // Regions never push, and only players set them off.
    if (Is(second, PHYSICAL_REGION)) {
        CDynamicRegion* region = dynamic_cast<CDynamicRegion*>(second);
        CPlayer* player = Is(first, PHYSICAL_PLAYER) ? dynamic_cast<CPlayer*>(first) : nullptr;
        if (region && player)
            region->Trigger(player);
        return;
    }
    // Shots fly on through an obstacle that is already destroyed.
    if (Is(first, PHYSICAL_BULLET) && Is(second, PHYSICAL_OBSTACLE)) {
        CObstacle* obstacle = dynamic_cast<CObstacle*>(second);
        if (!obstacle || !obstacle->IsDestroyed())
            BulletHits(first, second);
        return;
    }
    allow = true;
}

void PhysicalResponse(CPhysical* first, CPhysical* second, const sf::Vector2f& push)
{
    const sf::Vector2f p1 = first->GetPosition();
    // Something that does not move stays put, so the first object takes the whole push.
    if (!Is(second, PHYSICAL_MOVING)) {
        first->SetPosition(p1 - push, false);
        return;
    }
    const sf::Vector2f p2 = second->GetPosition();
    const sf::Vector2f d = p2 - p1;
    const sf::Vector2f& v1 = first->GetVelocity();
    const sf::Vector2f& v2 = second->GetVelocity();
    // Each share grows with the speed towards the other object. With d = (1,0), v1 = (3,0) and v2
    // = (-1,0), s1 is 3 and s2 is 1: the first moves back by three quarters of the push, the
    // second by one quarter.
    float s1 = d.x * v1.x + d.y * v1.y;
    float s2 = -(d.x * v2.x + d.y * v2.y);
    // The small floor keeps the total above zero. Two objects at rest get 0.01 each and share the
    // push evenly; one at rest hit by a fast one hardly moves.
    if (!(s1 > 0.0f))
        s1 = 0.01f;
    if (!(s2 > 0.0f))
        s2 = 0.01f;
    const float total = s1 + s2;
    first->SetPosition(p1 - push * (s1 / total), false);
    second->SetPosition(p2 + push * (s2 / total), false);
}

}  // namespace Collisions
